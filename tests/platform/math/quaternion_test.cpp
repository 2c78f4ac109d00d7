#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include "math_expect.h"

namespace engine {
namespace {

const float kHalfSqrt2 = 0.70710678f;

TEST(Quaternion, EulerAppliesZThenXThenYWithLeftHandedSigns) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Vector3 f = Vector3::forward(), u = Vector3::up(), r = Vector3::right();
    const Case cases[] = {
        {{0, 90, 0}, f, {1, 0, 0}},  // yaw: forward turns right
        {{0, -90, 0}, f, {-1, 0, 0}},
        {{0, 180, 0}, f, {0, 0, -1}},
        {{90, 0, 0}, f, {0, -1, 0}},  // pitch: forward turns down
        {{90, 0, 0}, u, {0, 0, 1}},
        {{0, 0, 90}, r, {0, 1, 0}},  // roll: right turns up
        {{45, 0, 0}, f, {0, -kHalfSqrt2, kHalfSqrt2}},
        // Combined cases, each chosen so another application order gives a
        // different answer.
        {{90, 90, 0}, f, {0, -1, 0}},
        {{90, 90, 0}, u, {1, 0, 0}},  // X then Y (Y then X would give up -> forward)
        {{0, 90, 90}, r, {0, 1, 0}},  // Z then Y (Y then Z would give back)
        {{90, 0, 90}, r, {0, 0, 1}},  // Z then X (X then Z would give up)
        {{90, 90, 90}, r, {1, 0, 0}},
        {{90, 90, 90}, u, {0, 0, 1}},
        {{90, 90, 90}, f, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * c.input, c.expected)) << "Euler" << c.euler << " * " << c.input;
        // Must match the explicit composition Ry * Rx * Rz.
        const Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                                    Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                                    Quaternion::AngleAxis(c.euler.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(q, composed)) << "Euler" << c.euler;
    }
}

TEST(Quaternion, EulerAnglesRoundTripIncludingGimbalLock) {
    struct Case {
        Vector3 input, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 300}, {10, 200, 300}},
        {{-60, 120, 250}, {300, 120, 250}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89.5f, 350, 5}, {270.5f, 350, 5}},
        {{0, 0, 180}, {0, 0, 180}},
        // x beyond 90 comes back as the equivalent triple with x in range.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: x = +90 only fixes y - z, x = -90 only y + z.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
        {{270, 0, 90}, {270, 90, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            EXPECT_TRUE(SameAngle(e[i], c.expected[i], 2e-3f)) << "axis " << i << " of Euler" << c.input << " -> " << e;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "Euler" << c.input << " -> " << e;
    }
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, Quaternion::identity()},        {{1, 0, 0}, {0, 1, 0}, Quaternion::Euler(0, 90, 0)},
        {{-1, 0, 0}, {0, 1, 0}, Quaternion::Euler(0, 270, 0)}, {{0, 0, -1}, {0, 1, 0}, Quaternion::Euler(0, 180, 0)},
        {{0, -1, 0}, {0, 0, 1}, Quaternion::Euler(90, 0, 0)},  // look down, top towards forward
        {{0, 0, 1}, {1, 0, 0}, Quaternion::Euler(0, 0, -90)},  // rolled onto the right side
        {{0, 0, 5}, {0, 3, 3}, Quaternion::identity()},        // up need not be perpendicular or unit
        {{1, -1, 0}, {0, 1, 0}, Quaternion::Euler(45, 90, 0)}, {{0, 0, 0}, {0, 1, 0}, Quaternion::identity()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected))
            << "forward " << c.forward << " up " << c.up;

    // Forward parallel to up still looks the right way.
    const Quaternion q = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::up()));
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
}

TEST(Quaternion, LookRotationKeepsUpAsCloseAsPossible) {
    const Vector3 forwards[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0.1f, -3, 0.2f}};
    for (const Vector3& f : forwards) {
        const Quaternion q = Quaternion::LookRotation(f);
        const Vector3 up = q * Vector3::up();
        EXPECT_TRUE(Near(q * Vector3::forward(), f.normalized())) << f;
        // Rotated up lies in the plane of forward and world up, on world up's side.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(f, Vector3::up()).normalized()), 0.0f, 1e-5f) << f;
        EXPECT_GT(up.y, 0.0f) << f;
    }
}

TEST(Quaternion, FromToRotationIncludingOppositeVectors) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 5}, {3, 0, 0}},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 1, 0}, {0, 1, 0}},
        // Opposite pairs have no unique axis but must still be a 180 degree turn.
        {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{1, 2, 3}, {-1, -2, -3}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation({0, 0, 1}, {1, 0, 0}), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}), Quaternion::Euler(0, 0, 90)));
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float expected;
    };
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        {Quaternion::identity(), yaw90, 90},
        {Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90},
        {Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 20},
        {yaw90, Quaternion{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w}, 0},
        {Quaternion::identity(), Quaternion::Euler(0.01f, 0, 0), 0.01f},  // small angles stay precise
        {Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 90, 0), 120},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-3f) << c.a << " " << c.b;
}

TEST(Quaternion, SlerpLerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // The same target written as -q must not send us the long way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 120), b));
}

TEST(Quaternion, CompositionInverseAndAngleAxis) {
    const Quaternion p = Quaternion::Euler(30, -50, 10);
    const Quaternion q = Quaternion::Euler(-15, 100, 75);
    const Vector3 v{0.3f, -2, 5};

    EXPECT_TRUE(Near((p * q) * v, p * (q * v), 1e-4f));
    EXPECT_TRUE(SameRotation(p * Quaternion::Inverse(p), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
    // Inverse also undoes a non-unit quaternion's rotation part.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(scaled) * q, Quaternion::identity()));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(120, {2, 2, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3{1, 1, 1}.normalized()));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0);
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));

    EXPECT_TRUE(SameRotation(Quaternion{0, 0, 0, 5}.normalized(), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity()));
    EXPECT_EQ(p, (Quaternion{-p.x, -p.y, -p.z, -p.w}));
    EXPECT_NE(p, q);
    EXPECT_EQ(p[0], p.x);
    EXPECT_EQ(p[3], p.w);
}

}  // namespace
}  // namespace engine
