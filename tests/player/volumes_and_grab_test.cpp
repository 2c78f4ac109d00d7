// Ladders, water, grabbing, footsteps by surface and the feet on a slope.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/avatar.h"
#include "platform/audio/audio_service.h"
#include "player/fps_body.h"
#include "player/marking.h"
#include "player_fixture.h"

namespace player_test {

// Each test begins with the rig standing on a plain floor after 20 frames, then adds its own
// volumes or bodies and drives the rig with fed keys.
class VolumesAndGrabTest : public PlayerFixture {
protected:
    void SetUp() override {
        Floor();
        MakeRig();
        Step(20);
    }
    // Activation is held until the box has its size, trigger flag and mark, so nothing wakes on a
    // half-built volume. The collider is returned so that a test can reach the object behind it,
    // as the ladder test does to set a tag.
    engine::BoxCollider* Trigger(const char* name, Vector3 center, Vector3 size, Halberd::MarkItem mark) {
        runtime().HoldActivation();
        auto* object = Make(name);
        object->transform().SetPosition(center);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        object->AddComponent<Halberd::Marking>()->markItem = mark;
        runtime().ReleaseActivation();
        return box;
    }
};

// The ladder box spans y 0 to 6 and one unit to each side of the origin, so the rig is inside it
// from the start and takes hold without walking there.
TEST_F(VolumesAndGrabTest, ALadderClimbsWithVerticalPutsTheWeaponAwayAndJumpLetsGo) {
    auto rifle = Record("rifle", "Primary");
    auto* rifleObject = WeaponObject(rifle);
    inventory->ActivateWeapon("rifle");
    auto* ladder = Trigger("Ladder", {0, 3, 0}, {2, 6, 2}, Halberd::MarkItem::Ladder);
    ladder->gameObject().SetTag("Ladder");
    auto* wall = MakeWith<engine::BoxCollider>("Wall");  // the rungs' wall stops the forward push
    // The wall's near face is at z 1.1 (centre 1.2 less half of 0.2), just beyond the ladder box
    // that ends at z 1. The rig can therefore press W for a whole second and stay within the
    // ladder.
    wall->transform().SetPosition({0, 3, 1.2f});
    wall->SetSize({2, 6, 0.2f});
    Step(2);
    EXPECT_TRUE(controller->m_FPClimb.onLadder);
    feeder().Tap(KeyCode::Space);  // a jump request is ignored on a ladder ... and lets go
    Step(2);
    EXPECT_FALSE(controller->m_FPClimb.onLadder);
    EXPECT_FALSE(controller->m_FPClimb.useLadder);
    EXPECT_FALSE(controller->m_Jumping);
    // Leaving and coming back takes hold again.
    rig->transform().SetPosition({5, 1.08f, 0});
    // At x 5 the rig is well outside the box, whose edge is at x 1. The wait lets the exit
    // register before the rig is put back, which is what allows a new hold after the jump let go.
    StepSeconds(0.2f);
    rig->transform().SetPosition({0, 1.08f, 0});
    StepSeconds(0.2f);
    EXPECT_TRUE(controller->m_FPClimb.onLadder);
    const float y = position().y;
    Hold(KeyCode::W);
    StepSeconds(1.0f);
    EXPECT_GT(position().y, y + 1.0f);
    EXPECT_FALSE(rifleObject->activeSelf());
}

TEST_F(VolumesAndGrabTest, WaterEntryFloatsTheRigAndOnlyAFullPushSwims) {
    Trigger("Pool", {0, 1, 0}, {8, 4, 8}, Halberd::MarkItem::Water);
    Trigger("Surface", {0, 1.88f, 0}, {8, 0.1f, 8}, Halberd::MarkItem::EnterWater);
    controller->m_FPSwimming.landWaterSound = Clip("Splash");
    Step(3);
    EXPECT_TRUE(controller->m_FPSwimming.isSwim);
    EXPECT_EQ(controller->m_FPSwimming.waterState, Halberd::WaterState::In);
    feeder().Tap(KeyCode::Space);
    Step(2);
    EXPECT_FALSE(controller->m_Jump);  // no jump requests while swimming

    // The digital axis eases in: short of 1 the rig floats where it is.
    const float z = position().z;
    Hold(KeyCode::W);
    Step(12);  // about 0.2 s: the axis is near 0.6
    EXPECT_NEAR(position().z, z, 1e-3f);
    // The axis gains about 0.6 in 0.2 s, so it reaches 1 roughly 0.13 s into this second. The
    // remaining 0.87 s or so has to carry the rig more than 1.5 units.
    StepSeconds(1.0f);
    EXPECT_GT(position().z, z + 1.5f);
}

// Two marked boxes stand at equal distances, the crate ahead of the rig and the stone behind it.
// Only the crate has a Rigidbody, and that is what decides whether a grab takes hold.
TEST_F(VolumesAndGrabTest, GrabCarriesAMarkedBodyAndFireThrowsIt) {
    runtime().HoldActivation();
    auto* crate = Make("Crate");
    crate->transform().SetPosition({0, 1.88f, 2});
    crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* crateBody = crate->AddComponent<engine::Rigidbody>();
    // Without gravity the crate hangs level with the view until the grab. The throw later turns
    // gravity on, so a released body does not return to the setting it had before.
    crateBody->SetUseGravity(false);
    crate->AddComponent<Halberd::Marking>()->markItem = Halberd::MarkItem::Grab;
    auto* stone = Make("Stone");
    stone->transform().SetPosition({0, 1.88f, -2});
    stone->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    stone->AddComponent<Halberd::Marking>()->markItem = Halberd::MarkItem::Grab;  // no body: stays put
    runtime().ReleaseActivation();
    Step(3);

    feeder().Tap(KeyCode::G);
    Step(2);
    ASSERT_TRUE(controller->m_FPGrab.isGrab);
    EXPECT_FALSE(crateBody->useGravity());
    // The hold point is 1.5 units ahead of the rig. Comparing the distance to it before and after
    // one frame tests the easing whatever the distance is: at a factor of 1 - 7/60, or 0.883, a
    // gap of 0.40 shrinks to about 0.353.
    const float before = (crate->transform().position() - Vector3(0, 1.88f, 1.5f)).magnitude();
    Step();
    const float after = (crate->transform().position() - Vector3(0, 1.88f, 1.5f)).magnitude();
    EXPECT_NEAR(after / before, 1 - 7.0f / 60, 0.01f);  // about 12 % of the way each frame

    feeder().Tap(KeyCode::Mouse0);
    Step(2);
    EXPECT_FALSE(controller->m_FPGrab.isGrab);
    EXPECT_TRUE(crateBody->useGravity());
    EXPECT_GT(crateBody->velocity().z, 1.0f);

    // Half a turn about y faces the rig toward -z, where the stone is. The look is reset after the
    // turn so that the controller's view starts from the new rotation.
    rig->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    controller->ResetLook();
    Step(2);
    feeder().Tap(KeyCode::G);
    Step(2);
    EXPECT_FALSE(controller->m_FPGrab.isGrab);
}

TEST_F(VolumesAndGrabTest, FootstepsSoundForTheFloorsMaterialEveryMatchingEntry) {
    // The floor from SetUp was made without a material, so it must go before a wooden one takes
    // its place.
    runtime().DestroyImmediate(runtime().Find("Floor"));
    Floor({0, -0.5f, 0}, {60, 1, 60}, std::make_shared<engine::PhysicMaterial>("Wood"));
    // The Stone entry sits between the two Wood ones, so the lookup has to skip it and still go on
    // to the last entry.
    controller->surfaceList = {{"Wood", {Clip("WoodA")}}, {"Stone", {Clip("StoneA")}}, {"Wood", {Clip("WoodB")}}};
    Step(5);
    Hold(KeyCode::W);
    StepSeconds(3.0f);
    int wood = 0, stone = 0;
    for (const auto& record : engine::AudioService::Of(runtime()).Records()) {
        if (record.clip == "WoodA" || record.clip == "WoodB") ++wood;
        if (record.clip == "StoneA") ++stone;
    }
    // Each step adds two records, one for each wood entry, so four records mean at least two steps
    // in the three seconds.
    EXPECT_GE(wood, 4);
    EXPECT_EQ(wood % 2, 0);  // both wood entries sound at every step
    EXPECT_EQ(stone, 0);
}

}  // namespace player_test
