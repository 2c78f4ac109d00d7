// The head bob, the landing dip and the running field-of-view kick, on their own.
#include <gtest/gtest.h>

#include "player/arc_curve_controlled_bob.h"
#include "player/arc_fov_kick.h"
#include "player/arc_lerp_controlled_bob.h"
#include "player_fixture.h"

namespace player_test {

class CameraMotionTest : public PlayerFixture {
protected:
    // Runs the camera-motion objects' sequences on a component of its own.
    struct Host : engine::Component {};
    void SetUp() override {
        cameraObject = Make("Camera");
        cameraObject->transform().SetLocalPosition({0, 1.5f, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60);
        host = cameraObject->AddComponent<Host>();
        Step();
    }
    Host* host = nullptr;
};

TEST_F(CameraMotionTest, HeadBobAtSpeedZeroHoldsAndACycleWraps) {
    Halberd::ArcCurveControlledBob bob;
    bob.Setup(cameraObject->transform(), 1.0f);
    Step();
    const Vector3 rest = bob.DoHeadBob(0);
    EXPECT_EQ(rest, Vector3(0, 1.5f, 0));
    EXPECT_EQ(bob.cyclePositionX(), 0);
    for (int i = 0; i < 150; ++i) bob.DoHeadBob(1);  // 2.5 cycle units at 1/60 s a call
    EXPECT_NEAR(bob.cyclePositionX(), 0.5f, 1e-3f);
    const Vector3 peak = bob.DoHeadBob(0);
    EXPECT_NEAR(peak.x, 0.33f, 1e-3f);  // the curve's top at 0.5
    EXPECT_NEAR(peak.y, 1.5f + 0.33f, 1e-3f);
    EXPECT_EQ(peak.z, 0);
}

TEST_F(CameraMotionTest, AZeroIntervalOrAnEmptyCurveHoldsTheBob) {
    Halberd::ArcCurveControlledBob bob;
    bob.Setup(cameraObject->transform(), 0.0f);
    for (int i = 0; i < 10; ++i) bob.DoHeadBob(5);
    EXPECT_EQ(bob.cyclePositionX(), 0);
    Halberd::ArcCurveControlledBob flat;
    flat.Bobcurve = engine::AnimationCurve();
    flat.Setup(cameraObject->transform(), 1.0f);
    EXPECT_EQ(flat.DoHeadBob(5), Vector3(0, 1.5f, 0));
}

TEST_F(CameraMotionTest, TheLandingDipGoesDownAndBackWithinTwiceItsDuration) {
    Halberd::ArcLerpControlledBob dip;
    dip.BobDuration = 0.2f;
    dip.BobAmount = 0.1f;
    host->StartRoutine(dip.DoBobCycle());
    float deepest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        deepest = std::max(deepest, dip.Offset());
    }
    EXPECT_NEAR(deepest, 0.1f, 0.011f);
    EXPECT_EQ(dip.Offset(), 0);
}

TEST_F(CameraMotionTest, TheKickFollowsItsCurveUpAndBack) {
    Halberd::ArcFOVKick kick;
    kick.IncreaseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    kick.TimeToIncrease = 0.5f;
    kick.TimeToDecrease = 0.5f;
    ASSERT_TRUE(kick.Setup(camera));
    host->StartRoutine(kick.FOVKickUp());
    StepSeconds(0.25f);
    EXPECT_NEAR(camera->fieldOfView(), 60 + 1.5f, 0.1f);
    StepSeconds(0.3f);
    EXPECT_NEAR(camera->fieldOfView(), 63, 0.1f);
    // The way back starts from the stretch of the whole increase, so it holds at the top
    // until its time has counted down into the curve's range.
    host->StartRoutine(kick.FOVKickDown());
    StepSeconds(0.6f);
    EXPECT_NEAR(camera->fieldOfView(), 62.2f, 0.1f);
    StepSeconds(0.5f);
    EXPECT_EQ(camera->fieldOfView(), 60);
    host->StartRoutine(kick.FOVKickDown());  // already at rest: ends at once, unchanged
    Step();
    EXPECT_EQ(camera->fieldOfView(), 60);
}

TEST_F(CameraMotionTest, AMissingCurveOrCameraIsReportedAndTheKickDoesNothing) {
    Halberd::ArcFOVKick kick;
    EXPECT_FALSE(kick.Setup(camera));
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Error, "FOVKick Increase curve is null"));
    kick.IncreaseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FALSE(kick.Setup(nullptr));
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Error, "FOVKick camera is null"));
    host->StartRoutine(kick.FOVKickUp());
    StepSeconds(0.5f);
    EXPECT_EQ(camera->fieldOfView(), 60);
    kick.FOVIncrease = 0;
    kick.TimeToDecrease = 0;
    ASSERT_TRUE(kick.Setup(camera));
    host->StartRoutine(kick.FOVKickDown());
    Step();
    EXPECT_EQ(camera->fieldOfView(), 60);
}

}  // namespace player_test
