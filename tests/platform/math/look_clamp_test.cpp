#include "platform/math/look_clamp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math_expect.h"

namespace engine {
namespace {

// The angle about `axis` that a clamped (w = 1) rotation holds.
float AngleAbout(Quaternion r, int axis) { return 2.0f * Mathf::Rad2Deg * Mathf::Atan(r[axis] / r.w); }

TEST(LookClamp, HoldsTheAngleAboutOneAxisWithinItsLimits) {
    struct Case {
        Quaternion q;
        int axis;
        float expected;
    };
    const Case cases[] = {
        {Quaternion::AngleAxis(45, Vector3::right()), 0, 45},     // inside: kept
        {Quaternion::AngleAxis(120, Vector3::right()), 0, 90},    // above: the maximum
        {Quaternion::AngleAxis(-120, Vector3::right()), 0, -90},  // below: the minimum
        {Quaternion::AngleAxis(-170, Vector3::up()), 1, -90},
        {Quaternion{0, 1, 0, 0}, 1, 90},        // a half turn: w read as a hair above 0
        {Quaternion{0, 1, 0, -1e-9f}, 1, -90},  // a half turn from the other side
        {Quaternion{1, 0, 0, 0}, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.q << " about axis " << c.axis);
        const Quaternion r = LookClamp::Around(c.q, c.axis, -90, 90);
        ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
        EXPECT_EQ(r.w, 1.0f);
        EXPECT_NEAR(AngleAbout(r, c.axis), c.expected, 0.01f);
    }
}

TEST(LookClamp, LeavesTheOtherComponentsDividedByW) {
    const Quaternion r = LookClamp::Around({0.1f, 0.2f, 0.3f, 0.5f}, 0, -90, 90);
    EXPECT_FLOAT_EQ(r.y, 0.4f);
    EXPECT_FLOAT_EQ(r.z, 0.6f);
}

}  // namespace
}  // namespace engine
