/*
 * Checks a keyframe curve: how Evaluate picks a segment and interpolates in it, what it returns
 * outside the keys, and how editing keeps the keys sorted by time. A key is written as time,
 * value, in tangent, out tangent. The last test uses CountAllocations to show that evaluation
 * stays off the heap.
 */
#include "platform/math/animation_curve.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/math/mathf.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteSegmentsMatchHandComputedValues) {
    // dt = 2, out0 = 2, in1 = -1. At s = 0.25: h00 = 0.84375, h10 = 0.140625,
    // h01 = 0.15625, h11 = -0.046875 -> 0.140625*2*2 + 0.15625 + 0.046875*2 = 0.8125.
    const AnimationCurve curve{{0, 0, 0, 2}, {2, 1, -1, 0}};
    struct Case {
        float t, expected;
    };
    const Case cases[] = {{0, 0}, {0.5f, 0.8125f}, {1, 1.25f}, {1.5f, 1.3125f}, {2, 1}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6f) << "t = " << c.t;

    // Flat tangents: the smoothstep shape.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat tangents the curve is s * s * (3 - 2 * s): 0.0625 * 2.5 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

    // Matching slope tangents reproduce the straight line.
    const AnimationCurve line = AnimationCurve::Linear(0, 1, 4, 9);
    // From (0, 1) to (4, 9) the slope is 8 / 4 = 2, hence 1 + 2 * t.
    for (float t : {0.5f, 1.0f, 2.7f}) EXPECT_NEAR(line.Evaluate(t), 1 + 2 * t, 1e-5f) << t;
}

TEST(AnimationCurve, PicksTheRightSegmentAndClampsOutside) {
    // Rising linear segment, then a flat one.
    const AnimationCurve curve{{1, 10, 10, 0}, {0, 0, 0, 10}, {3, 10, 0, 0}};  // given out of order
    struct Case {
        float t, expected;
    };
    // Times before the first key or after the last take the value of that key.
    const Case cases[] = {{-5, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 10}, {3, 10}, {7, 10}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;

    EXPECT_EQ(AnimationCurve{}.Evaluate(3), 0);
    // A single key gives its value at any time and its tangents play no part. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((AnimationCurve{{2, 7, 1, 1}}).Evaluate(-1), 7);
    EXPECT_EQ((AnimationCurve{{2, 7, 1, 1}}).Evaluate(9), 7);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4);
}

TEST(AnimationCurve, InfiniteTangentMakesASteppedSegment) {
    const float inf = Mathf::Infinity;
    // One infinite tangent on either side of the segment is enough: the left value holds until the
    // time of the right key is reached.
    const AnimationCurve outStep{{0, 0, 0, inf}, {1, 10, 0, 0}};
    const AnimationCurve inStep{{0, 0, 0, 0}, {1, 10, -inf, 0}};
    for (const AnimationCurve* c : {&outStep, &inStep}) {
        EXPECT_EQ(c->Evaluate(0.5f), 0);
        EXPECT_EQ(c->Evaluate(0.999f), 0);
        EXPECT_EQ(c->Evaluate(1), 10);
    }
}

TEST(AnimationCurve, KeyEditingKeepsKeysSorted) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // time already taken
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 10);
    EXPECT_EQ(curve[1].inTangent, 0);
    EXPECT_EQ(curve[1].outTangent, 0);

    // The moved key is put back in time order, leaving keys at 1, 2 and 5, and the return value is
    // its new index.
    EXPECT_EQ(curve.MoveKey(0, {5, 50, 0, 0}), 2);  // moved past the others
    EXPECT_EQ(curve[0].time, 1);
    EXPECT_EQ(curve[2].value, 50);
    EXPECT_EQ(curve.MoveKey(0, {2, 0, 0, 0}), -1);  // collides with the key at 2
    EXPECT_EQ(curve.MoveKey(7, {9, 0, 0, 0}), -1);
    // The key's own old time must not count as a collision.
    EXPECT_EQ(curve.MoveKey(1, {2, 21, 0, 0}), 1);  // same time, new value
    EXPECT_EQ(curve[1].value, 21);

    curve.RemoveKey(0);
    curve.RemoveKey(10);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 2);
    EXPECT_EQ(curve[1].time, 5);
}

TEST(AnimationCurve, EvaluateDoesNotAllocate) {
    AnimationCurve curve;
    for (int i = 0; i < 64; ++i) curve.AddKey(static_cast<float>(i), static_cast<float>(i % 7));
    {
        // The counter must notice heap use, or the check below proves nothing.
        test::CountAllocations counter;
        auto* probe = new std::vector<int>(8);
        // The empty asm makes the pointer visible outside the optimizer's view; otherwise the
        // compiler may drop the new and delete pair and nothing would be counted.
        asm volatile("" : : "g"(probe) : "memory");
        delete probe;
        ASSERT_GE(counter.count(), 1);
    }
    float sum = 0;
    test::CountAllocations counter;
    // Times run from -2 to about 67.9, past both ends of the keys at 0 to 63. Checking the sum
    // afterwards keeps the loop from being optimized away.
    for (int i = 0; i < 1000; ++i) sum += curve.Evaluate(static_cast<float>(i) * 0.07f - 2.0f);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace engine
