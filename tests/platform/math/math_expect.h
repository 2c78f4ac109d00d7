/*
 * Shared helpers that let the math tests compare floats with a tolerance and still show the values
 * when a check fails. The stream operators sit in namespace engine so argument-dependent lookup
 * finds them, both from GoogleTest's printer and from the chains in the checks below. Those checks
 * return an AssertionResult, so they go inside EXPECT_TRUE and bring both operands into the
 * failure text.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// Printers so failed expectations show components instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The tolerance holds per component, not for the distance, so a diagonal error may reach about
// 1.73 * tol.
inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-5f) {
    if (Mathf::Abs(a.x - b.x) <= tol && Mathf::Abs(a.y - b.y) <= tol && Mathf::Abs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// Same rotation (q and -q both count).
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolDeg = 1e-3f) {
    const float angle = Quaternion::Angle(a, b);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << angle << " deg";
}

// Angles equal modulo 360.
inline ::testing::AssertionResult SameAngle(float a, float b, float tolDeg = 1e-3f) {
    // DeltaAngle wraps the difference before the comparison: 359.9995 and 0 are 0.0005 apart here,
    // not 359.9995.
    if (Mathf::Abs(Mathf::DeltaAngle(a, b)) <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace engine
