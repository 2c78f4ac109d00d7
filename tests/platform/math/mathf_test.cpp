/*
 * Pins down the scalar helpers of Mathf: angle wrapping, stepping, rounding, repeating,
 * interpolation, approximate comparison and damping. Several tests feed a table of inputs through
 * one or two functions and stream an input, so a failure points at its row. SmoothDamp keeps its
 * state in a velocity the caller passes back in, so its test runs whole sequences of frames and
 * resets value and velocity before each loop.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    // The result is b - a wrapped into (-180, 180]. From 350 to 10 the raw -340 gains 360 and
    // gives 20; a half turn must come out as +180, for 540 as well as for 180.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},   {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, 190, -170}, {0, -190, 170}, {720, 45, 45}, {0, 540, 180},  {-45, 45, 90},
    };
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(Mathf, MoveTowardsStepsWithoutOvershoot) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // maxDelta is a size, and the direction comes from the target: -2 towards -10 by 4 gives -6. A
    // step longer than the gap lands on the target, as with 20 from 0 to 10.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -10, 4, -6},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(Mathf, MoveTowardsAngleGoesTheShortWayAround) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // These are compared without wrapping, so 350 towards 10 by 30 must return 10 itself; 370
    // would fail although it is the same angle.
    const Case cases[] = {{350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 90, 10, 10}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    // Halfway from 350 to 10 may be written as 0 or 360, so DeltaAngle removes the difference
    // first.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 0.5f), 0), 0, 1e-4f);
}

TEST(Mathf, RoundingHalvesGoToEven) {
    struct Case {
        float f;
        int expected;
    };
    // 0.49999997f is the largest float below 0.5. Adding 0.5 to it rounds to 1.0 in float, so
    // rounding by floor(f + 0.5) would give 1 here, and would also send 2.5 to 3.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {-0.5f, 0},       {-1.5f, -2},
        {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {7.0f, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.expected) << c.f;
        // Float == treats -0 and 0 as equal, so either sign of zero passes for -0.5.
        EXPECT_EQ(Mathf::Round(c.f), static_cast<float>(c.expected)) << c.f;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

// Converting a float outside the range of int is undefined behaviour in C++, so the limits must be
// applied before the cast. NaN compares false with both limits and needs a result of its own, 0.
TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat has period length and stays below it, while PingPong has period 2 * length and folds
    // back. With length 2, t = 2.5 repeats to 0.5 but ping-pongs to 4 - 2.5 = 1.5.
    const Case cases[] = {
        {0, 2, 0, 0}, {1, 2, 1, 1},  {3, 2, 1, 1},           {4, 2, 0, 0},
        {5, 2, 1, 1}, {-1, 2, 1, 1}, {-0.5f, 2, 1.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t;
    }
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4f);
}

TEST(Mathf, InterpolationClampsWhereDocumented) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A descending range works too: (15 - 20) / (10 - 20) = 0.5.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // Equal ends would divide zero by zero; the defined result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 10), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);  // 10 * (3/16 - 2/64)
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Mathf, ApproximatelyIsRelativeWithTinyAbsoluteFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The allowed gap grows with the operands: 0.5 is accepted at 1e6, while 0.00001 is already
    // too much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    // Close to zero a relative tolerance shrinks to almost nothing, so a tiny absolute floor must
    // accept the denormal 1e-44 and still reject 1e-30.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-44f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    static_assert(Mathf::Sign(0.0f) == 1.0f && Mathf::Sign(-0.1f) == -1.0f);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershootAndHonoursMaxSpeed) {
    const float dt = 1.0f / 60.0f;
    float value = 0, velocity = 0;
    // 120 frames are two seconds, twenty times the smooth time of 0.1. The limit of 10 has no
    // tolerance, and ASSERT ends the test at the first frame beyond it.
    for (int i = 0; i < 120; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.1f, Mathf::Infinity, dt);
        ASSERT_LE(value, 10.0f) << "overshoot at frame " << i;
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);

    // Approaching from above mirrors it.
    value = 20, velocity = 0;
    for (int i = 0; i < 120; ++i) value = Mathf::SmoothDamp(value, 10, velocity, 0.1f, Mathf::Infinity, dt);
    EXPECT_NEAR(value, 10, 1e-3f);

    // A far target with a speed cap: travel over one second stays near the cap.
    value = 0, velocity = 0;
    // One second at a cap of 2 covers at most 2 units; the lower bound of 1 leaves room for
    // speeding up from rest.
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 100, velocity, 0.3f, 2.0f, dt);
    EXPECT_GT(value, 1.0f);
    EXPECT_LE(value, 2.0f);

    // No time passing changes nothing.
    velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(5, 10, velocity, 0.1f, 100, 0), 5);
    EXPECT_EQ(velocity, 3);
}

}  // namespace
}  // namespace engine
