// The rigid-body controller and its head bob: the target speed from the stick and the
// run key, the push up to it on level ground, jumps while "Jump" is held, the look held
// while the game is paused, the camera bobbing with the body's speed and dipping on a
// landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/capsule_collider.h"
#include "player/arc_head_bob.h"
#include "player/rigidbody_first_person_controller.h"
#include "player_fixture.h"

namespace player_test {
namespace {

TEST(MovementSettingsTest, TheTargetSpeedComesFromTheLastStickAndTheRunKey) {
    struct Case {
        engine::Vector2 stick;
        bool run;
        float target;
        bool running;
    } cases[] = {
        {{0, 1}, false, 8, false},  {{0, 1}, true, 16, true},   {{1, 1}, false, 8, false},
        {{0, -1}, false, 4, false}, {{-1, 0}, false, 4, false}, {{1, -1}, true, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y << (c.run ? " running" : ""));
        Halberd::MovementSettings settings;
        settings.UpdateDesiredTargetSpeed(c.stick, c.run);
        EXPECT_FLOAT_EQ(settings.CurrentTargetSpeed, c.target);
        EXPECT_EQ(settings.Running(), c.running);
        // The stick let go: the target and the run state stay, run key or not.
        settings.UpdateDesiredTargetSpeed({0, 0}, !c.run);
        EXPECT_FLOAT_EQ(settings.CurrentTargetSpeed, c.target);
        EXPECT_EQ(settings.Running(), c.running);
    }
}

class RigidbodyControllerTest : public PlayerFixture {
protected:
    void SetUp() override {
        Floor({0, -0.5f, 0}, {400, 1, 400});
        runtime().HoldActivation();
        rig = Make("Player");
        rig->transform().SetPosition({0, 1.02f, 0});
        auto* shape = rig->AddComponent<engine::CapsuleCollider>();
        shape->SetRadius(0.5f);
        shape->SetHeight(2);
        body = rig->AddComponent<engine::Rigidbody>();
        body->SetMass(10);  // a jump's impulse of 30 lifts it about half a metre
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        cameraObject = Make("Camera", rig);
        cameraObject->transform().SetLocalPosition({0, 0.6f, 0});
        mover = rig->AddComponent<Halberd::RigidbodyFirstPersonController>();
        mover->cam = &cameraObject->transform();
        bob = rig->AddComponent<Halberd::ArcHeadBob>();
        bob->Camera = &cameraObject->transform();
        bob->rigidbodyFirstPersonController = mover;
        bob->StrideInterval = 4;
        bob->RunningStrideLengthen = 0.7f;
        bob->jumpAndLandingBob.BobDuration = 0.2f;
        bob->jumpAndLandingBob.BobAmount = 0.1f;
        runtime().ReleaseActivation();
        StepSeconds(0.5f);
    }
    float Speed() const {
        Vector3 v = body->velocity();
        v.y = 0;
        return v.magnitude();
    }
    Halberd::RigidbodyFirstPersonController* mover = nullptr;
    Halberd::ArcHeadBob* bob = nullptr;
};

TEST_F(RigidbodyControllerTest, PushesUpToTheTargetSpeedWhileTheCameraBobsAndComesToRestWhenLetGo) {
    ASSERT_TRUE(mover->Grounded());
    const Vector3 rest = cameraObject->transform().localPosition();
    struct Case {
        bool run;
        float target;
    } cases[] = {{false, 8}, {true, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        if (c.run) Hold(KeyCode::LeftShift);
        Hold(KeyCode::W);
        float sideways = 0, fastest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            sideways = std::max(sideways, std::abs(cameraObject->transform().localPosition().x));
            fastest = std::max(fastest, Speed());
        }
        EXPECT_TRUE(mover->Grounded());
        EXPECT_EQ(mover->Running(), c.run);
        // Pushed while slower than the target, so it never passes it by more than one push
        // (target / mass), and the ground's drag holds it a little below.
        EXPECT_LE(fastest, c.target * 1.1f + 1e-3f);
        EXPECT_GT(Speed(), c.target * 0.75f);
        EXPECT_GT(body->velocity().z, 0);
        EXPECT_GT(sideways, 0.1f) << "the camera bobs while the body moves";
        Release(KeyCode::W);
        Release(KeyCode::LeftShift);
        StepSeconds(2.0f);
        EXPECT_LT(Speed(), 0.5f) << "the ground's drag slows it and it sleeps";
        EXPECT_NEAR(cameraObject->transform().localPosition().y, rest.y, 1e-3f);
    }
}

TEST_F(RigidbodyControllerTest, HoldingJumpJumpsAgainAfterEveryLandingAndEachLandingDipsTheCamera) {
    const float restY = cameraObject->transform().localPosition().y;
    const float startY = rig->transform().position().y;
    Hold(KeyCode::Space);
    // A landing and the next jump fall in one physics step, so landings are counted.
    int landings = 0;
    bool wasGrounded = true;
    float highest = startY, deepestDip = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        if (mover->Grounded() && !wasGrounded) ++landings;
        wasGrounded = mover->Grounded();
        highest = std::max(highest, rig->transform().position().y);
        deepestDip = std::max(deepestDip, restY - cameraObject->transform().localPosition().y);
    }
    EXPECT_GE(landings, 2);
    EXPECT_GT(highest - startY, 0.3f);
    EXPECT_GT(deepestDip, 0.03f);
    EXPECT_LE(deepestDip, 0.1f + 1e-4f);  // never deeper than the dip's amount
}

TEST_F(RigidbodyControllerTest, TheViewHoldsWhileTheGameIsPaused) {
    runtime().time().SetTimeScale(0);
    feeder().Axis("mouse_axis_0", 10, 10);
    Step();
    EXPECT_NEAR(rig->transform().eulerAngles().y, 0, 1e-3f);
    runtime().time().SetTimeScale(1);
    feeder().Axis("mouse_axis_0", 10, 10);
    Step();
    EXPECT_NEAR(rig->transform().eulerAngles().y, 20, 0.5f);  // sensitivity 2
}

}  // namespace
}  // namespace player_test
