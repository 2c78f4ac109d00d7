// Rigid bodies through the engine: free fall, the force modes, the explosion force,
// constraints, kinematic moves and sleep, each with exact physics steps of 0.02 s.

#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

using RigidbodyTest = PhysicsTest;

// The first loop compares every step with the closed formula and the second runs on to the
// landing. After 30 steps the ball has fallen 9.81 * 0.0004 * 465, about 1.82, so it is still well
// clear of the floor 4.9 below.
TEST_F(RigidbodyTest, ADroppedBodyFallsAsFreeFallPredictsAndLandsOnTime) {
    Floor();
    const float height = 4.9f;  // between the ball's lowest point and the floor
    GameObject* ball = Ball("Ball", {0, 0.5f + height, 0}, 0.5f);
    Body(ball);
    auto* recorder = ball->AddComponent<Recorder>();
    const float g = 9.81f;

    // One simulation step per engine step: after n steps the ball has fallen
    // g dt^2 n (n + 1) / 2 (velocity first, then position).
    for (int n = 1; n <= 30; ++n) {
        Step();
        // Velocity is updated first, so step k moves the ball by g dt^2 k and the sum gives n (n +
        // 1) / 2. After one step that is 0.0039, twice what the continuous g t^2 / 2 gives.
        const float fallen = g * kStep * kStep * static_cast<float>(n * (n + 1)) / 2;
        ASSERT_NEAR(ball->transform().position().y, 0.5f + height - fallen, 1e-4f) << "after step " << n;
        ASSERT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -g * kStep * static_cast<float>(n), 1e-4f);
    }
    while (recorder->Count("collision enter") == 0 && runtime().time().fixedTime() < 3) Step();
    const float landed = runtime().time().fixedTime();
    EXPECT_NEAR(landed, std::sqrt(2 * height / g), 2 * kStep) << "lands when free fall says it does";
    ASSERT_EQ(recorder->enters.size(), 1u);
    EXPECT_EQ(recorder->enters[0].collider->name(), "Floor");
    // The relative velocity is that of the other side as seen from the ball, so it is positive:
    // the floor at rest minus a ball falling at about 9.8.
    EXPECT_NEAR(recorder->enters[0].relativeVelocity.y, g * landed, 0.5f) << "the floor comes up at it";

    StepSeconds(1);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "and rests on the floor";
}

TEST_F(RigidbodyTest, EachForceModeChangesTheVelocityAsItSays) {
    struct Case {
        ForceMode mode;
        float atOnce;      // velocity change before the next step
        float afterAStep;  // after it
    };
    // Mass 2, push of 10 along x, steps of 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, 0, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 0, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2, 10.0f / 2},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Body(Ball("Ball", {0, 0, 0}, 0.5f), 2, false);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.atOnce, 1e-5f);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.afterAStep, 1e-5f);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.afterAStep, 1e-5f) << "a force acts for one step only";
        // The next case puts its ball at the same spot. The step after the destruction lets the
        // old one leave first, so the two never touch.
        runtime().Destroy(&rb->gameObject());
        Step();
    }
}

// The push fades linearly from the blast to the radius, measured to the nearest point of the
// collider: 1 - 0.5 / 5 = 0.9 and 1 - 2.5 / 5 = 0.5. The default mode is a force, hence the factor
// of one step. The far ball's centre and surface are both out of range, and with gravity off its
// velocity stays exactly zero.
TEST_F(RigidbodyTest, TheExplosionPushesNearBodiesHarderAndFarOnesNotAtAll) {
    // Balls of radius 0.5 whose centres lie 1, 3 and 6 from the blast: their nearest
    // points lie 0.5, 2.5 and 5.5 from it, against a radius of 5.
    Rigidbody* near = Body(Ball("Near", {1, 0, 0}, 0.5f), 1, false);
    Rigidbody* middle = Body(Ball("Middle", {0, 0, -3}, 0.5f), 1, false);
    Rigidbody* far = Body(Ball("Far", {6, 0, 0}, 0.5f), 1, false);
    for (Rigidbody* rb : {near, middle, far}) rb->AddExplosionForce(100, {0, 0, 0}, 5);
    Step();
    EXPECT_NEAR(near->velocity().x, 100 * 0.9f * kStep, 1e-4f);
    EXPECT_NEAR(middle->velocity().z, -100 * 0.5f * kStep, 1e-4f);
    EXPECT_EQ(far->velocity(), Vector3::zero());
    EXPECT_NEAR(near->velocity().y, 0, 1e-6f);

    // Lowering the centre by the upward modifier throws upwards as well.
    Rigidbody* lifted = Body(Ball("Lifted", {1, 10, 0}, 0.5f), 1, false);
    // From the lowered centre (0, 9, 0) to the ball at (1, 10, 0) the direction is equal in x and
    // y. An impulse shows at once, so no step is needed.
    lifted->AddExplosionForce(100, {0, 10, 0}, 5, 1, ForceMode::Impulse);
    EXPECT_GT(lifted->velocity().y, 0);
    EXPECT_NEAR(lifted->velocity().x, lifted->velocity().y, 1e-4f) << "pushed away from (0, 9, 0)";
}

TEST_F(RigidbodyTest, ConstraintsHoldTheFrozenAxes) {
    Rigidbody* rb = Body(Ball("Ball", {0, 5, 0}, 0.5f));
    // The height and the rotation are compared exactly below: a frozen axis must not drift at all,
    // even with gravity and a torque acting on it.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rb->position().y, 5) << "gravity cannot pull it down";
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-3f);
    EXPECT_EQ(rb->rotation(), Quaternion::identity());
}

// The pusher is driven through its transform and its velocity is derived from the move: 0.04 in a
// step of 0.02 s is 2 m/s. Fifty moves take it from x = -2 to 0, where its front face is at 0.5,
// so a crate pushed ahead has its centre near 1 or beyond.
TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesOthers) {
    Floor();
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kinematic = Body(pusher);
    kinematic->SetIsKinematic(true);
    Rigidbody* crate = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}), 0.5f);
    Step();
    for (int i = 0; i < 50; ++i) {
        pusher->transform().Translate({0.04f, 0, 0}, Space::World);  // 2 m/s
        Step();
    }
    EXPECT_NEAR(kinematic->velocity().x, 2, 1e-3f) << "what its moves make it";
    EXPECT_NEAR(pusher->transform().position().x, 0, 1e-4f) << "the simulation never moves it";
    EXPECT_GT(crate->position().x, 0.9f) << "the crate was shoved ahead";
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 3, 0}, 0.5f);
    Rigidbody* rb = Body(ball);
    StepSeconds(0.2f);
    ball->transform().SetPosition({10, 3, 0});
    // Read after the move and before the step, so the only change left to explain is one step of
    // gravity, about 0.196. Treating the jump as motion would instead add 10 / 0.02 = 500 m/s
    // along x.
    const float before = rb->velocity().y;
    Step();
    EXPECT_NEAR(ball->transform().position().x, 10, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, before - 9.81f * kStep, 1e-4f) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTest, ABodyAtRestSleepsAndAPushWakesIt) {
    Floor();
    Rigidbody* rb = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
    // Sleep needs some time at rest, so the box starts exactly on the floor and is left alone for
    // 4 s.
    StepSeconds(4);
    EXPECT_TRUE(rb->isSleeping());
    rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // The push wakes the body within the call, before any step; otherwise the next step could
    // leave it where it is.
    EXPECT_FALSE(rb->isSleeping());
    Step();
    EXPECT_GT(rb->position().z, 0.01f);
    // Sleep can also be forced on a moving body, and it drops the speed that body still had.
    rb->Sleep();
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(rb->velocity(), Vector3::zero());
}

// The dumbbell has no collider of its own, and its balls are added after the body, so the body
// must pick up child colliders that arrive late.
TEST_F(RigidbodyTest, CollidersOnChildrenMakeOneBodyWithItsMassInTheirMiddle) {
    Floor();
    GameObject* dumbbell = Placed("Dumbbell", {0, 3, 0});
    Rigidbody* rb = Body(dumbbell);
    Ball("Left", {-1, 3, 0}, 0.5f, dumbbell);
    Ball("Right", {1, 3, 0}, 0.5f, dumbbell);
    dumbbell->transform().SetPosition({0, 3, 0.5f});  // the children go along
    Step();
    // The centre of mass has to follow the parent's move to z = 0.5. In x the two equal balls at
    // -1 and 1 cancel out.
    EXPECT_NEAR(rb->worldCenterOfMass().z, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-4f);
    StepSeconds(2);
    EXPECT_NEAR(dumbbell->transform().position().y, 0.5f, 0.03f) << "both balls rest on the floor";
    EXPECT_EQ(dumbbell->transform().Find("Left")->GetComponentInParent<Rigidbody>(), rb);
    EXPECT_EQ(dumbbell->transform().Find("Left")->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace engine::test
