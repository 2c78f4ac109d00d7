/*
 * Covers the arithmetic and geometry of Vector2, Vector3 and Vector4, with extra weight on sign
 * conventions and on inputs of zero length. Vector3 equality has a small tolerance of its own,
 * pinned by ApproximateEqualityAndIndexing, so EXPECT_EQ on a Vector3 is not a bitwise comparison;
 * Near is used where a visible tolerance is wanted. SmoothDamp is the stateful case, since
 * position and velocity go from one call into the next.
 */
#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {
namespace {

TEST(Vector3, CrossFollowsTheLeftHandedBasis) {
    // Taken in the cycle right, up, forward, two neighbours give the third, and swapping the
    // operands flips the sign. As static_assert, these lines also require Cross, the basis vectors
    // and == to stay constexpr.
    static_assert(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    static_assert(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    static_assert(Vector3::Cross(Vector3::forward(), Vector3::right()) == Vector3::up());
    static_assert(Vector3::Cross(Vector3::up(), Vector3::right()) == Vector3::back());
    EXPECT_TRUE(Near(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
}

TEST(Vector3, AnglesUnsignedAndSigned) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The 0.001 row guards precision. The cosine there is about 0.9999995, where one float step
    // can shift an acos result by roughly 0.003 degrees, far beyond the 1e-4 allowed. Opposite
    // vectors have a zero cross product and so no side, and count as +180; a zero vector gives 0.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90, 90},  // turning right about up is positive
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 90, -90},
        {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}, 90, 90},  // pitching down about right is positive
        {{0, 0, 2}, {0, 0, -3}, {0, 1, 0}, 180, 180},
        {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}, 45, 45},
        {{1, 0, 0}, {1, 0.001f, 0}, {0, 0, 1}, 0.0572958f, 0.0572958f},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f) << c.from << " " << c.to;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4f) << c.from << " " << c.to;
    }
}

TEST(Vector3, ProjectionAndReflection) {
    const Vector3 v{3, 4, 5};
    // The dot product 8 over the squared length 4 gives a factor of 2, so {0, 2, 0} becomes {0, 4,
    // 0}. The axis need not be a unit vector, but a zero axis would divide by zero and has to
    // yield zero.
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
}

TEST(Vector3, NormalizationAndMagnitudeHelpers) {
    EXPECT_TRUE(Near(Vector3{0, 3, 4}.normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ((Vector3{0, 0, 1e-6f}.normalized()), Vector3::zero());  // too short to have a direction
    Vector3 v{10, 0, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::right());
    // Length 10 is cut to 5, which halves each component. The next line has length 1 and must not
    // be stretched up to the limit.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5), {0, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    // t = 1.5 is clamped to 1 and ends on the target, whereas LerpUnclamped goes on past it to 1.5
    // times the way.
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), {10, 20, 30}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), {15, 30, 45}));
}

TEST(Vector3, MoveTowardsTable) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // The step is measured along the line, not per axis: {0, 3, 4} is 5 away, so 2.5 covers half
    // of it. The row with current equal to target has no direction to normalise and must simply
    // stay.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 3, {0, 0, 3}},
        {{0, 0, 0}, {0, 3, 4}, 10, {0, 3, 4}},
        {{1, 1, 1}, {1, 1, 1}, 2, {1, 1, 1}},
        {{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected)) << c.current;
}

TEST(Vector3, SmoothDampArrivesWithoutOvershoot) {
    Vector3 pos{0, 0, 0}, vel;
    const Vector3 target{3, -4, 0};
    for (int i = 0; i < 180; ++i) {
        pos = Vector3::SmoothDamp(pos, target, vel, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The target is 5 units from the start, so this dot product is the progress along the
        // straight line, and more than 5 means overshoot.
        ASSERT_LE(Vector3::Dot(pos, target.normalized()), 5.0f + 1e-4f) << "frame " << i;
    }
    EXPECT_TRUE(Near(pos, target, 1e-3f));
    EXPECT_LT(vel.magnitude(), 1e-2f);
}

TEST(Vector3, ApproximateEqualityAndIndexing) {
    // A difference of 1e-6 still counts as equal, while 1e-3 does not.
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1, 2, 3.000001f}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1, 2, 3.001f}));
    Vector3 v{1, 2, 3};
    v[2] = 7;
    EXPECT_EQ(v.z, 7);
    // Indexing checks its range and throws. The cast to void marks the unused result as
    // deliberate.
    EXPECT_THROW((void)v[3], std::out_of_range);
    // Going up to Vector3 fills z with 0, and going down drops z.
    EXPECT_EQ(ToVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ(ToVector2(Vector3{1, 2, 3}), (Vector2{1, 2}));
    EXPECT_EQ(-v + v * 2.0f, v);
    EXPECT_EQ(2.0f * v / 2.0f, v);
}

TEST(Vector2, AnglesPerpendicularAndReflect) {
    struct Case {
        Vector2 from, to;
        float signedAngle;
    };
    // Counterclockwise is positive, so {0, 1} to {1, 1} is -45. A half turn counts as +180 and a
    // zero vector as 0.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90},  {{1, 0}, {0, -1}, -90}, {{1, 0}, {-1, 0}, 180},
        {{0, 1}, {1, 1}, -45}, {{0, 0}, {1, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f) << c.from << " " << c.to;
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), Mathf::Abs(c.signedAngle), 1e-4f);
    }
    // A quarter turn counterclockwise takes {x, y} to {-y, x}, so {2, 1} becomes {-1, 2}.
    EXPECT_EQ(Vector2::Perpendicular({2, 1}), (Vector2{-1, 2}));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), (Vector2{1, 1}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), (Vector2{3, 4}));
}

TEST(Vector4, BasicsMatchTheOtherVectors) {
    const Vector4 a{1, 2, 3, 4};
    EXPECT_FLOAT_EQ(Vector4::Dot(a, a), 30);
    EXPECT_EQ(Vector4::Scale(a, {2, 2, 2, 2}), a * 2.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::zero(), a, 0.5f), (Vector4{0.5f, 1, 1.5f, 2}));
    // w counts towards the length like the other components: {0, 0, 0, 5} has length 5.
    EXPECT_EQ((Vector4{0, 0, 0, 5}).normalized(), (Vector4{0, 0, 0, 1}));
    EXPECT_NEAR(Vector4::Angle({1, 0, 0, 0}, {0, 0, 0, 1}), 90, 1e-4f);
    EXPECT_EQ(ToVector3(ToVector4(Vector3{1, 2, 3}, 1)), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
