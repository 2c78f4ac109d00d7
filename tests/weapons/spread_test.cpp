// Spread by movement state, recoil on the camera and the aim target, and the crosshair
// following the held weapon.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "weapons/crosshair.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

using Halberd::BulletSpreadParam;

// Covers what a shot does to aim. Tests fire through the input feeder, then read the muzzle's
// rotation for spread, and the camera and the stand's aim target for recoil. The crosshair fixture
// further down derives from this one and watches the held weapon's movement state instead.
class SpreadTest : public WeaponsFixture {
protected:
    // Pitch and yaw of the muzzle, in degrees within -180..180.
    static engine::Vector3 Angles(const engine::Transform& t) {
        engine::Vector3 e = t.localEulerAngles();
        // Euler angles come back as 0 to 360, so a small negative turn reads as a large one: 358
        // becomes 358 - 360 = -2. Without this the limit checks on the absolute value would fail.
        for (float* a : {&e.x, &e.y, &e.z})
            if (*a > 180) *a -= 360;
        return e;
    }
};

TEST_F(SpreadTest, TheMuzzleTurnsWithinTheLimitsOfTheMovementStateAndKeepsItWithoutAnEntry) {
    frameTime = 0.02f;
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        // Shorter than the 0.02 s frame, so the interval does not space the shots out and the loop
        // sees many different rotations.
        g.attack->delay = 0.01f;
        // Each wrong choice of entry would show. The first "Walk" entry would never turn the
        // muzzle, and "Run" would pitch it by 8 to 10 degrees, beyond the limit of 2.
        g.attack->spreadSystem.bulletSpreadParams = {
            BulletSpreadParam{"Walk", 0, 0, 0, 0},  // overridden: the last entry wins
            BulletSpreadParam{"Walk", 2, -2, 1, -1},
            BulletSpreadParam{"Run", 10, 8, 0, 0},
        };
    });
    Step();
    feeder().KeyDown(KeyCode::D);  // walking sideways
    HoldFire();
    bool turned = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        // The limits checked below belong to "Walk" only, so the test stops if the state is
        // another.
        ASSERT_EQ(gun.anim->ActiveState(), "Walk");
        const engine::Vector3 e = Angles(*gun.muzzle);
        // The extra 0.001 allows for rounding in the conversion from quaternion to Euler angles.
        EXPECT_LE(std::abs(e.x), 2.001f);
        EXPECT_LE(std::abs(e.y), 1.001f);
        // A muzzle that never moves would also keep within the limits, so at least one real turn
        // is required.
        turned = turned || std::abs(e.x) > 0.01f;
    }
    EXPECT_TRUE(turned);

    // Standing still has no entry: the last shot's rotation stays on the muzzle.
    feeder().KeyUp(KeyCode::D);
    ReleaseFire();
    // Gives the state time to return to "Idle" before the reference rotation is taken.
    Step(30);
    const engine::Quaternion kept = gun.muzzle->localRotation();
    ASSERT_EQ(gun.anim->ActiveState(), "Idle");
    HoldFire();
    Step(5);
    EXPECT_EQ(gun.muzzle->localRotation(), kept);
}

TEST_F(SpreadTest, RecoilKicksTheCameraAndRaisesTheAimTargetUnlessLocked) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        runtime().LoadEmptyScene("Level");
        // The input classes keep state for the whole process, which loading a scene does not
        // clear. Without the resets, the second pass could start with input left from the first.
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
        BuildWorld();
        Gun gun = MakeGun([&](Gun& g) {
            g.attack->spreadSystem.amplitudeX = 0.2f;
            // Equal bounds leave the Z amplitude no range to vary in, so both passes get the same
            // one.
            g.attack->spreadSystem.amplitudeZmin = 0.05f;
            g.attack->spreadSystem.amplitudeZmax = 0.05f;
            g.attack->spreadSystem.force = 6;
            g.attack->spreadSystem.speed = 3;
            g.attack->spreadSystem.lockCamera = locked;
        });
        Step();
        HoldFire();
        Step();
        const engine::Quaternion cam = camera->transform().localRotation();
        EXPECT_LT(cam.x, 0);  // kicked up: x taken off
        // Changing a single component breaks the unit length, so the result has to be normalised
        // again. The dot product of a quaternion with itself is its squared length.
        EXPECT_NEAR(engine::Quaternion::Dot(cam, cam), 1, 1e-5f);
        const engine::Quaternion target = stand->m_CameraTargetRot;
        EXPECT_NEAR(engine::Quaternion::Dot(target, target), 1, 1e-5f);
        // The lock spares only the aim target. The camera kick above is expected in both passes.
        if (locked)
            EXPECT_EQ(target, engine::Quaternion::identity());
        else
            EXPECT_LT(target.x, 0);
        ReleaseFire();
        (void)gun;
    }
}

// A NaN amplitude and an infinite speed spoil any product they enter. Neither the camera nor the
// aim target may take over such a result, so all eight components are checked.
TEST_F(SpreadTest, RecoilNeverAssignsANonFiniteRotation) {
    BuildWorld();
    MakeGun([](Gun& g) {
        g.attack->spreadSystem.amplitudeX = std::nanf("");
        g.attack->spreadSystem.force = 6;
        g.attack->spreadSystem.speed = std::numeric_limits<float>::infinity();
    });
    Step();
    HoldFire();
    Step();
    const engine::Quaternion cam = camera->transform().localRotation();
    const engine::Quaternion target = stand->m_CameraTargetRot;
    for (float c : {cam.x, cam.y, cam.z, cam.w, target.x, target.y, target.z, target.w}) EXPECT_TRUE(std::isfinite(c));
}

class CrosshairTest : public SpreadTest {
protected:
    // Needs BuildWorld first, because the stand serves as the inventory. Activation is held while
    // the component is added and wired, so that it does not start with null arms or an empty
    // table. Each arm rests 50 units from the centre.
    void MakeCrosshair(std::vector<Halberd::UI::CrosshairParam> params) {
        runtime().HoldActivation();
        auto* hud = Make("Crosshair");
        crosshair = hud->AddComponent<Halberd::UI::Crosshair>();
        crosshair->inventory = static_cast<Halberd::IInventory*>(stand);
        auto arm = [&](const char* name, engine::Vector3 at) {
            auto* image = MakeWith<engine::Image>(name, hud);
            image->transform().SetLocalPosition(at);
            return image;
        };
        crosshair->up = arm("Up", {0, 50, 0});
        crosshair->down = arm("Down", {0, -50, 0});
        crosshair->left = arm("Left", {-50, 0, 0});
        crosshair->right = arm("Right", {50, 0, 0});
        crosshair->crosshairParam = std::move(params);
        runtime().ReleaseActivation();
    }
    // Set by MakeCrosshair and null before it. The object belongs to the runtime.
    Halberd::UI::Crosshair* crosshair = nullptr;
};

TEST_F(CrosshairTest, ArmsSpreadToTheRunSpacingAtTheirSpeedAndHideWhileSighting) {
    BuildWorld();
    MakeGun();
    // Each entry holds a state, a factor on the resting distance and a speed. For "Run" the arms
    // go to 50 * 2 = 100 at 100 units a second.
    MakeCrosshair({{"Idle", 1, 100}, {"Run", 2, 100}});
    Step();
    feeder().KeyDown(KeyCode::W);
    feeder().KeyDown(KeyCode::LeftShift);
    Step();
    // 50 units further at 100 a second: half a second.
    StepSeconds(0.25f);
    // About 25 of the 50 units are covered by now, so the arm is near 75. The wide bounds leave
    // room for the extra frames.
    const float halfway = crosshair->up->transform().localPosition().y;
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 90);
    StepSeconds(0.3f);
    // More time has passed than the move needs, so an exact 100 shows that the arm stops at its
    // target and does not overshoot.
    EXPECT_FLOAT_EQ(crosshair->up->transform().localPosition().y, 100);
    EXPECT_FLOAT_EQ(crosshair->right->transform().localPosition().x, 100);
    EXPECT_EQ(crosshair->lastState, "Run");

    feeder().KeyDown(KeyCode::Mouse1);
    Step(2);
    EXPECT_FALSE(crosshair->up->enabled());
    feeder().KeyUp(KeyCode::Mouse1);
    Step();
    EXPECT_TRUE(crosshair->up->enabled());
}

TEST_F(CrosshairTest, TheCrosshairFollowsTheNewWeaponAsSoonAsItIsShown) {
    BuildWorld();
    Gun first = MakeGun([](Gun&) {}, "First");
    Gun second = MakeGun([](Gun&) {}, "Second");
    // Only one weapon may be shown at a time, so the second waits inactive until the swap.
    second.object->SetActive(false);
    MakeCrosshair({{"Idle", 1, 100}, {"Walk", 2, 1000}});
    Step(2);
    EXPECT_EQ(crosshair->weaponAnimationSystem.get(), first.anim);
    first.object->SetActive(false);
    second.object->SetActive(true);
    Step();
    EXPECT_EQ(crosshair->weaponAnimationSystem.get(), second.anim);
    // The switching flag makes it let go of the weapon too.
    stand->isSelect = true;
    Step();
    EXPECT_EQ(crosshair->weaponAnimationSystem.get(), second.anim);  // re-read at once from the held one
}

}  // namespace
}  // namespace weapons_test
