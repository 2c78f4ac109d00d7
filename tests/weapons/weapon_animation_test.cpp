// The weapon's state-machine parameters and movement flags from the player's input, and
// the rise while airborne.
#include <gtest/gtest.h>

#include "weapons_fixture.h"

namespace weapons_test {
namespace {

// Keys are fed in, frames are stepped, and the outcome is read in two places: the integers, bools
// and triggers on the animator, and the named flags behind ActiveState and StateValue. Both have
// to agree, since other weapon code goes by the state name.
class WeaponAnimationTest : public WeaponsFixture {};

TEST_F(WeaponAnimationTest, MovementRunAndWalkFromTheSticksAndFireKeepsTheLastState) {
    BuildWorld();
    Gun gun = MakeGun();
    EXPECT_EQ(gun.anim->ActiveState(), "No active state");
    Step();
    EXPECT_EQ(gun.animator->GetInteger("Movement"), 0);
    EXPECT_EQ(gun.anim->ActiveState(), "Idle");

    feeder().KeyDown(KeyCode::W);
    feeder().KeyDown(KeyCode::LeftShift);
    Step(2);
    EXPECT_EQ(gun.animator->GetInteger("Movement"), 2);
    EXPECT_EQ(gun.anim->ActiveState(), "Run");
    // Running needs forward input alone. Adding a sideways key drops 2 to 1 although Shift is
    // still held.
    feeder().KeyDown(KeyCode::D);
    Step(2);
    EXPECT_EQ(gun.animator->GetInteger("Movement"), 1);
    EXPECT_EQ(gun.anim->ActiveState(), "Walk");

    // Let go of the sticks while firing: the movement flags stay as they were.
    HoldFire();
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::LeftShift}) feeder().KeyUp(k);
    StepSeconds(1);
    EXPECT_EQ(gun.animator->GetInteger("Movement"), 1);
    EXPECT_EQ(gun.anim->ActiveState(), "Walk");
    EXPECT_TRUE(gun.anim->StateValue("Fire"));  // set every frame
}

TEST_F(WeaponAnimationTest, FireReloadSightAndTakeOutParameters) {
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        g.reload->bulletCount = 12;
        // Long enough that holding fire gives one shot in this test and does not drain the
        // magazine.
        g.attack->delay = 10;
    });
    Step();
    EXPECT_EQ(gun.animator->GetInteger("Fire"), -1);
    HoldFire();
    Step();
    // The value is 1 in the frame of the press, 2 while the button stays down and -1 when it is
    // not held.
    EXPECT_EQ(gun.animator->GetInteger("Fire"), 1);
    Step();
    EXPECT_EQ(gun.animator->GetInteger("Fire"), 2);
    ReleaseFire();

    struct Case {
        int bullets;
        int reload;
    };
    // An empty magazine asks for reload 0, a partly filled one for 1, and a full one of 30 refuses
    // with -1.
    for (Case c : {Case{0, 0}, Case{12, 1}, Case{30, -1}}) {
        SCOPED_TRACE(c.bullets);
        Step(3);  // the last case's reload (of no time) is over
        gun.reload->bulletCount = c.bullets;
        // Clears what the previous case left behind, so that each press of R meets an idle weapon.
        gun.reload->isReloading = false;
        Step();
        Press(KeyCode::R);
        Step();
        EXPECT_EQ(gun.animator->GetInteger("Reload"), c.reload);
        EXPECT_EQ(gun.anim->StateValue("Reload"), c.reload != -1);
    }

    feeder().KeyDown(KeyCode::Mouse1);
    Step(2);
    EXPECT_TRUE(gun.animator->GetBool("Sight"));
    feeder().KeyUp(KeyCode::Mouse1);
    Step();
    EXPECT_FALSE(gun.animator->GetBool("Sight"));

    EXPECT_FALSE(gun.animator->GetTrigger("TakeOut"));
    stand->isSelect = true;
    Step();
    EXPECT_TRUE(gun.animator->GetTrigger("TakeOut"));
}

// The rise is linear: 0.05 * 5 * 0.02 = 0.005 a frame, so 0.010 after two. Easing towards the
// maximum would give 0.0095 on the second frame, which the tolerance rejects.
TEST_F(WeaponAnimationTest, TheWeaponRisesWhileAirborneAndSettlesOnLanding) {
    frameTime = 0.02f;
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        g.anim->maxYPosJump = 0.05f;
        g.anim->smoothJump = 5;
        g.anim->smoothLand = 5;
    });
    // The rig's controller has never moved onto ground: it is in the air.
    const float rest = gun.object->transform().localPosition().y;
    Step();
    EXPECT_NEAR(gun.object->transform().localPosition().y - rest, 0.005f, 1e-6f);
    Step();
    EXPECT_NEAR(gun.object->transform().localPosition().y - rest, 0.010f, 1e-6f);

    auto* floor = Make("Floor");
    floor->transform().SetPosition({0, -1.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    // Lets physics take in the new floor, whose top is at -1.5 + 0.5 = -1, before the controller
    // is moved against it.
    Step();
    // The grounded flag is renewed by a move, so the controller is pushed down once to find the
    // floor.
    rig->GetComponent<engine::CharacterController>()->Move({0, -1, 0});
    ASSERT_TRUE(rig->GetComponent<engine::CharacterController>()->isGrounded());
    StepSeconds(2);
    ASSERT_TRUE(rig->GetComponent<engine::CharacterController>()->isGrounded());
    EXPECT_NEAR(gun.object->transform().localPosition().y, rest, 1e-3f);
}

}  // namespace
}  // namespace weapons_test
