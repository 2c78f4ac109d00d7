// The shipped rig template, spawned from the content folder the way a level spawns it:
// it stands, walks, carries, takes damage, dies into the kill camera and comes back.
#include <gtest/gtest.h>

#include "app/register_all_types.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/text.h"
#include "player/fps_body.h"
#include "player_fixture.h"

#ifndef CRYPTSHOT_CONTENT_DIR
#error "the tests need the content folder"
#endif

namespace player_test {

// Works on a copied template in place of MakeRig, so references and settings come from content and
// not from this code.
class PlayerRigTemplateTest : public PlayerFixture {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        // Mounting comes first, because FindTemplate has nothing to find before it. A fatal
        // failure in SetUp also makes the test framework skip the test body, so no test runs with
        // a missing rig.
        ASSERT_TRUE(engine::ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors))
            << (errors.empty() ? "" : errors.front());
        Floor();
        engine::GameObject* rigTemplate = runtime().FindTemplate("PlayerRig");
        ASSERT_NE(rigTemplate, nullptr);
        rig = runtime().Instantiate(*rigTemplate, {0, 1.1f, 0}, engine::Quaternion::identity());
        rig->SetName("PlayerRig");
        // Just these five of the inherited pointers are filled, counting the rig itself. The
        // camera, audio and body pointers stay null, so WeaponObject, which needs cameraObject,
        // cannot be used here.
        controller = rig->GetComponent<Halberd::FPController>();
        health = rig->GetComponent<Halberd::PlayerHealth>();
        inventory = rig->GetComponent<Halberd::PlayerInventory>();
        capsule = rig->GetComponent<engine::CharacterController>();
        // Half a second of frames lets the components start and the capsule reach the floor.
        Step(30);
    }
    // The path is relative to the rig, with slashes between levels, and an unknown path gives
    // null.
    engine::GameObject* Child(const char* path) {
        engine::Transform* t = rig->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(PlayerRigTemplateTest, CopiesPointIntoTheSpawnedRigAndItWalks) {
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(health, nullptr);
    // Addresses are compared, not names. The copy's references must lead to its own children; one
    // still pointing into the template would name an object with the same name and fail here.
    EXPECT_EQ(controller->Camera(), &Child("FPSCamera")->transform());
    EXPECT_EQ(inventory->fpsCamera.get(), &Child("FPSCamera")->transform());
    EXPECT_EQ(health->killCam.killCamera.get(), &Child("KillCamera")->transform());
    EXPECT_EQ(inventory->GetGroups().size(), 6u);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_EQ(health->Health(), 100);

    // The start is taken after the rig has settled. The 3.5 m limit leaves room for the axis to
    // ease in during the first part of the second.
    const float z = rig->transform().position().z;
    feeder().KeyDown(KeyCode::W);
    StepSeconds(1.0f);
    EXPECT_GT(rig->transform().position().z - z, 3.5f);
}

TEST_F(PlayerRigTemplateTest, DiesIntoTheKillCameraAndTheSpawnManagerBringsItBack) {
    // The walk takes the rig well away from here before it dies. Ending within 1.05 m of this
    // point therefore shows that the respawn moved it, and not just that it was revived in place.
    const Vector3 start = rig->transform().position();
    feeder().KeyDown(KeyCode::W);
    StepSeconds(1.0f);
    feeder().KeyUp(KeyCode::W);
    // Takes 100 health to -50, so death has to work below zero and not just at exactly zero.
    health->TakeDamage(150);
    Step(2);
    EXPECT_TRUE(controller->LockMovement());
    EXPECT_TRUE(Child("KillCamera")->activeSelf());
    EXPECT_TRUE(Child("Ragdoll")->activeSelf());
    EXPECT_FALSE(Child("FPSCamera")->activeSelf());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(runtime().Find("Respawn") != nullptr);  // it left the rig at start
    EXPECT_TRUE(Child("HUD/RespawnPanel")->activeSelf());

    // Long enough for the respawn delay to run out, with no call from the test to bring the rig
    // back.
    StepSeconds(3.2f);
    EXPECT_EQ(health->Health(), 100);
    EXPECT_FALSE(controller->LockMovement());
    EXPECT_FALSE(Child("KillCamera")->activeSelf());
    EXPECT_TRUE(Child("FPSCamera")->activeSelf());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_LE((rig->transform().position() - start).magnitude(), 1.05f);  // around where it started
}

TEST_F(PlayerRigTemplateTest, TheBodysFeetStandOnASlopeBelowTheirPivots) {
    // The floor tilted 15 degrees sideways under the standing rig: the feet meet it at two heights.
    runtime().DestroyImmediate(runtime().Find("Floor"));
    auto* slope = MakeWith<engine::BoxCollider>("Slope");
    slope->SetSize({20, 1, 20});
    slope->transform().SetPositionAndRotation({0, -0.5f, 0}, engine::Quaternion::Euler(0, 0, 15));
    rig->transform().SetPosition({0, 1.6f, 0});
    StepSeconds(1.0f);
    ASSERT_TRUE(capsule->isGrounded());

    auto* body = Child("FPSBody")->GetComponent<Halberd::FPSBody>();
    ASSERT_NE(body, nullptr);
    auto* animator = body->animator.get();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(body->inverseKinematics.leftFoot.get(), nullptr);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftFoot), 1);  // the idle clip's curve
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(runtime());
    float ground[2];
    const engine::AvatarIKGoal goals[2] = {engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot};
    const char* pivots[2] = {"FPSBody/LeftFootPivot", "FPSBody/RightFootPivot"};
    for (int i = 0; i < 2; ++i) {
        engine::RaycastHit hit;
        ASSERT_TRUE(world.Raycast(Child(pivots[i])->transform().position(), Vector3::down(), hit, 2, ~(1 << 8),
                                  engine::QueryTriggerInteraction::Ignore));
        ground[i] = hit.point.y;
        EXPECT_NEAR(animator->GetIKPosition(goals[i]).y, hit.point.y + 0.05f, 1e-3f) << pivots[i];
    }
    EXPECT_GT(std::abs(ground[0] - ground[1]), 0.04f);  // the slope shows between the feet
}

// The body walks with the stick, runs at 2 whatever the stick says, keeps its last values
// when the stick is let go, and sinks to its crouch height at 7 m/s.
TEST_F(PlayerRigTemplateTest, TheBodyFollowsTheStickTheRunAndTheCrouch) {
    auto* body = Child("FPSBody")->GetComponent<Halberd::FPSBody>();
    ASSERT_NE(body, nullptr);
    engine::Animator* animator = body->animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, body->default_Y);

    feeder().KeyDown(KeyCode::S);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), -1);
    feeder().KeyUp(KeyCode::S);
    feeder().KeyDown(KeyCode::D);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Direction"), 1);
    feeder().KeyUp(KeyCode::D);
    StepSeconds(1.0f);  // the stick back at rest: the last values stay
    EXPECT_GT(animator->GetFloat("Direction"), 0);

    feeder().KeyDown(KeyCode::LeftShift);
    feeder().KeyDown(KeyCode::W);
    Step(2);  // the vertical axis is still ramping up, and the body already runs
    EXPECT_LT(UInput::GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    feeder().KeyUp(KeyCode::W);
    feeder().KeyUp(KeyCode::LeftShift);
    StepSeconds(0.5f);

    feeder().KeyDown(KeyCode::C);
    Step();
    EXPECT_TRUE(animator->GetBool("IsCrouching"));
    EXPECT_NEAR(body->transform().localPosition().y, body->default_Y - 7.0f / 60, 1e-4f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, body->crouch_Y);
    feeder().KeyUp(KeyCode::C);
    StepSeconds(0.1f);
    EXPECT_FALSE(animator->GetBool("IsCrouching"));
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, body->default_Y);
}

// A lean rolls the view toward its side by the rig's angle and slides the camera out
// toward its range; letting go rights the view and brings the camera back.
TEST_F(PlayerRigTemplateTest, ALeanRollsAndSlidesTheCameraAndLettingGoBringsItBack) {
    engine::Transform& camera = Child("FPSCamera")->transform();
    const Vector3 rest = camera.localPosition();
    const Halberd::FPTilts& tilts = controller->m_FPTilts;
    const float& roll = controller->m_MouseLook.m_CameraRoll;
    struct Case {
        KeyCode key;
        float side;  // +1 right, -1 left
    } cases[] = {{KeyCode::E, 1}, {KeyCode::Q, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        feeder().KeyDown(c.key);
        StepSeconds(1.0f);
        EXPECT_NEAR(camera.localPosition().x, c.side * tilts.outputRange, 1e-3f);
        EXPECT_NEAR(camera.localPosition().y, rest.y, 1e-4f);
        EXPECT_NEAR(roll, -c.side * tilts.angle, 0.05f);  // a right lean rolls clockwise
        EXPECT_NEAR(camera.localEulerAngles().z, engine::Mathf::Repeat(-c.side * tilts.angle, 360), 0.5f);
        feeder().KeyUp(c.key);
        StepSeconds(1.0f);
        EXPECT_NEAR(camera.localPosition().x, rest.x, 1e-3f);
        EXPECT_NEAR(roll, 0, 0.05f);
    }
}

}  // namespace player_test
