// The first-person controller moving the rig on a floor with the shipped bindings.
#include <gtest/gtest.h>

#include "platform/core/user_settings.h"
#include "player_fixture.h"

namespace player_test {

// Gives each test a rig already at rest on a floor and facing +Z, so forward movement shows in z
// and yaw is measured from zero.
class FPControllerTest : public PlayerFixture {
protected:
    void SetUp() override {
        Floor();
        MakeRig();
        Step(30);  // settle on the floor
    }
};

TEST_F(FPControllerTest, StandsOnTheFloorAndWalksForwardAtWalkSpeed) {
    EXPECT_TRUE(capsule->isGrounded());
    // The capsule is 2 m tall, so its middle is 1 m above its feet; the other 0.08 m is the gap
    // left to the floor.
    EXPECT_NEAR(position().y, 1.08f, 0.02f);
    const Vector3 start = position();
    Hold(KeyCode::W);
    StepSeconds(2.0f);  // the digital axis ramps up within a third of a second
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_TRUE(controller->IsWalking());
    EXPECT_FLOAT_EQ(controller->fpSpeed, 5);
    // Distance is measured only after the axis has reached full value, so one second at speed 5
    // covers 5 m. Measuring from the start would include the ramp and come out short.
    const float before = position().z;
    StepSeconds(1.0f);
    EXPECT_NEAR(position().z - before, 5.0f, 0.1f);
    EXPECT_NEAR(position().x, start.x, 1e-3f);
    EXPECT_TRUE(capsule->isGrounded());
}

TEST_F(FPControllerTest, RunsOnlyStraightAheadUnaimedAndStanding) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        float speed;
    };
    // Shift is held in each row, but only the plain forward one reaches the running speed of 10.
    // The others stay at the walking speed of 5, or 2 when crouched.
    const Case cases[] = {
        {"forward", {KeyCode::W, KeyCode::LeftShift}, 10},
        {"strafing", {KeyCode::W, KeyCode::D, KeyCode::LeftShift}, 5},
        {"backward", {KeyCode::S, KeyCode::LeftShift}, 5},
        {"aiming", {KeyCode::W, KeyCode::Mouse1, KeyCode::LeftShift}, 5},
        {"crouching", {KeyCode::W, KeyCode::C, KeyCode::LeftShift}, 2},
    };
    for (const Case& c : cases) {
        for (KeyCode key : c.keys) Hold(key);
        StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(controller->fpSpeed, c.speed) << c.what;
        for (KeyCode key : c.keys) Release(key);
        // The pause lets the axes, the aim and the crouch return to rest, so one row does not leak
        // into the next.
        StepSeconds(0.5f);
    }
}

TEST_F(FPControllerTest, JumpRisesToTheHeightOfItsSpeedAndLandsWithTheLandingSound) {
    const float ground = position().y;
    feeder().Tap(KeyCode::Space);
    float highest = ground;
    bool left = false;
    // The rig still stands on the floor when the loop begins, so landing counts only after it has
    // been seen off the ground. At 10 m/s against 19.62 m/s² the flight lasts about 1.02 s; the
    // limit of 120 steps keeps a jump that never lands from looping forever.
    for (int i = 0; i < 120; ++i) {
        Step();
        highest = std::max(highest, position().y);
        left = left || !capsule->isGrounded();
        if (left && capsule->isGrounded()) break;
    }
    // v^2 / 2g with g = 9.81 x 2: about 2.55 m, less what the first step's stick force took.
    EXPECT_TRUE(left);
    EXPECT_NEAR(highest - ground, 100.0f / (2 * 9.81f * 2), 0.3f);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_FALSE(controller->m_Jumping);
    // One more step runs before the sound and the resting height are read.
    Step();
    EXPECT_EQ(audio->lastPlayed(), "Land");
    EXPECT_NEAR(position().y, ground, 0.02f);
}

TEST_F(FPControllerTest, CrouchLowersTheCapsuleAndKeepsTheFeetDown) {
    Hold(KeyCode::C);
    StepSeconds(1.5f);
    EXPECT_TRUE(controller->m_FPCrouch.IsCrouch());
    EXPECT_NEAR(capsule->height(), 1.0f, 0.01f);
    // The middle sinks by half of the 1 m lost in height: 1.08 - 0.5 = 0.58.
    EXPECT_NEAR(position().y, 0.58f, 0.03f);  // half a metre lower, the feet on the floor
    Release(KeyCode::C);
    StepSeconds(1.5f);
    EXPECT_NEAR(capsule->height(), 2.0f, 0.01f);
}

TEST_F(FPControllerTest, LookPitchIsClampedAndTheYawLimitIsOnByDefault) {
    feeder().Axis("mouse_axis_1", 10, 10);  // 20 degrees up per frame
    feeder().Axis("mouse_axis_0", 10, 10);  // 20 degrees right per frame
    Step(10);
    const Vector3 forward = cameraObject->transform().forward();
    // Ten frames of 20 degrees ask for 200 in each direction. Pitch stops at 90, where the forward
    // vector is (0, 1, 0), and yaw stops at its own limit of 90.
    EXPECT_NEAR(forward.y, 1.0f, 1e-3f);  // straight up, no further
    EXPECT_NEAR(rig->transform().eulerAngles().y, 90.0f, 0.1f);
    EXPECT_TRUE(std::isfinite(controller->m_MouseLook.m_CharacterTargetRot.w));
}

TEST_F(FPControllerTest, AHalfTurnYawStaysFiniteWithTheClampOn) {
    // This is a half turn about Y with w = 0, the value at which a clamp that divides by w would
    // produce infinities or NaN. The result should be the 90-degree limit.
    controller->m_MouseLook.m_CharacterTargetRot = engine::Quaternion{0, 1, 0, 0};
    Step();  // no look input: the target is clamped as it stands
    const engine::Quaternion q = rig->transform().localRotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_NEAR(rig->transform().eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(FPControllerTest, TheViewTurnsWhileTheGameIsPaused) {
    runtime().time().SetTimeScale(0);
    feeder().Axis("mouse_axis_0", 10, 10);
    Step();
    // With the time scale at zero, a look scaled by game time would not move at all. One frame
    // still gives 10 x 2 x 1 = 20 degrees.
    EXPECT_NEAR(rig->transform().eulerAngles().y, 10 * 2.0f * 1.0f, 0.5f);  // sensitivity 2 x mouse 1
}

TEST_F(FPControllerTest, ThePlayersSensitivityAndInvertSettingsShapeTheLook) {
    engine::UserSettings& settings = engine::UserSettings::Of(runtime());
    settings.SetLookSensitivity(0.5f);
    settings.SetInvertLook(true);
    feeder().Axis("mouse_axis_0", 10, 10);
    feeder().Axis("mouse_axis_1", 10, 10);  // the mouse goes up
    Step();
    EXPECT_NEAR(rig->transform().eulerAngles().y, 10 * 2.0f * 0.5f, 0.5f);  // yaw is never inverted
    // Pitch moves 10 degrees down as well, which puts forward.y near -0.17, clear of the -0.1
    // bound.
    EXPECT_LT(cameraObject->transform().forward().y, -0.1f) << "inverted: the view goes down";
}

TEST_F(FPControllerTest, LockedMovementIgnoresLookMovementAndCrouch) {
    controller->SetLockMovement(true);
    const Vector3 start = position();
    Hold(KeyCode::W);
    Hold(KeyCode::C);
    feeder().Axis("mouse_axis_0", 10, 10);
    StepSeconds(1.0f);
    // Walk, crouch and look input all stay on for a whole second, so position, capsule height and
    // yaw would each show a leak through the lock.
    EXPECT_NEAR((position() - start).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(capsule->height(), 2.0f, 1e-4f);
    EXPECT_FALSE(controller->m_FPCrouch.IsCrouch());
    EXPECT_NEAR(rig->transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(FPControllerTest, WalkingOffALedgeFallsUnderGravity) {
    // A second floor 3 m lower, beyond the edge of a short one.
    runtime().DestroyImmediate(runtime().Find("Floor"));
    // Read as centre and size, the short floor has its top at 0 and ends at z = 2, while the lower
    // one has its top at -3 and begins at z = 5.
    Floor({0, -0.5f, 0}, {4, 1, 4});
    Floor({0, -3.5f, 10}, {10, 1, 10});
    Step(10);
    Hold(KeyCode::W);
    StepSeconds(3.0f);
    EXPECT_NEAR(position().y, 1.08f - 3.0f, 0.05f);
    EXPECT_TRUE(capsule->isGrounded());
}

TEST_F(FPControllerTest, ALandingDipsTheCameraAndBringsItBack) {
    controller->m_UseHeadBob = true;
    rig->transform().SetPosition({0, 3, 0});
    // Starts above any height the camera reaches, so the first step replaces it. The local height
    // is tracked, which keeps the fall of the rig itself out of the result.
    float lowest = 10;
    for (int i = 0; i < 90; ++i) {
        Step();
        lowest = std::min(lowest, cameraObject->transform().localPosition().y);
    }
    // The camera rests at 0.8 and dips by 0.1. The fall of about 1.9 m takes some 0.44 s, so the
    // 90 steps leave about a second for the dip and the return.
    EXPECT_NEAR(lowest, 0.8f - 0.1f, 0.02f);
    EXPECT_NEAR(cameraObject->transform().localPosition().y, 0.8f, 1e-4f);
}

}  // namespace player_test
