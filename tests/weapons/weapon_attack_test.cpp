// The road of one shot: "Fire" held through the input facade, the ray from the muzzle,
// the skull's damage by the gun tag, the magazine, the interval and the level's rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/save_keys.h"
#include "level/witch_hit.h"
#include "platform/render/debug_draw.h"
#include "platform/render/render_world.h"
#include "platform/store/prefs_store.h"
#include "weapons/grenade.h"
#include "weapons/physics_bullet.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

// Follows a shot from the held or pressed key to its consequences: damage, ammunition, sounds,
// logs and the level's outcome. Most tests build the world, adjust a gun through the callback
// given to MakeGun, step once and only then send input. Shots are largely judged by the magazine
// count, which starts at 30 unless the test sets it.
class WeaponAttackTest : public WeaponsFixture {};

TEST_F(WeaponAttackTest, RayShotsBreakASkullInTheGunTagsNumberOfHitsAndCompleteTheLevel) {
    BuildWorld("Player3");
    Destructable* skull = ShootableSkull("Skull", 100, 25);
    Gun gun = MakeGun();
    Step();
    HoldFire();
    // "Player3" removes 40 a hit: 60, 20, then -20 breaks it on the third shot.
    Step();
    EXPECT_FLOAT_EQ(skull->Enemyhealth, 60);
    EXPECT_EQ(gun.reload->bulletCount, 29);
    // At 0.1 s between shots this leaves room for two more, taking the magazine from 29 to 27 and
    // the skull from 60 to -20.
    StepSeconds(0.25f);
    EXPECT_EQ(tally->targetValue, 1);
    EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::LevelComplete), 1);
    EXPECT_EQ(gun.reload->bulletCount, 27);
    EXPECT_EQ(Count("Skull"), 0);
}

TEST_F(WeaponAttackTest, WithDebugDrawingOnAShotShowsItsRayFromTheMuzzleToTheHit) {
    BuildWorld();
    ShootableSkull("Skull", 100, 25);
    Gun gun = MakeGun();
    engine::RenderWorld& world = engine::RenderWorld::Of(runtime());
    world.SetDebugDraw(true);
    Step();
    HoldFire();
    Step();
    // The start of the line is compared exactly with the muzzle's position, while the end is
    // allowed a small tolerance.
    const engine::Vector3 muzzle = gun.muzzle->position();
    const auto& lines = world.debugLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::DebugLine& l) {
        return l.color == engine::DebugDraw::kShotHit && l.from == muzzle &&
               engine::Vector3::Distance(l.to, {0, 1, 4.5f}) < 1e-3f;  // the near side of the skull's sphere
    }));
}

TEST_F(WeaponAttackTest, TheFireIntervalIsCountedInWholeFrames) {
    // Set before the world is built, so that all the frames of this test last 0.02 s.
    frameTime = 0.02f;
    BuildWorld();
    Gun gun = MakeGun();
    Step();
    HoldFire();
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 16; ++frame) {
        const int before = gun.reload->bulletCount;
        Step();
        // A fall in the bullet count marks the frame of a shot. With an interval of 0.1 / 0.02 = 5
        // frames, sixteen frames hold shots at 1, 6, 11 and 16.
        if (gun.reload->bulletCount < before) shotFrames.push_back(frame);
    }
    // 0.1 s at 50 frames a second: every fifth frame, automatic for every weapon.
    EXPECT_EQ(shotFrames, (std::vector<int>{1, 6, 11, 16}));
    EXPECT_EQ(gun.audio->plays(), 0);  // no shot sound set
}

TEST_F(WeaponAttackTest, AnEmptyMagazineClicksOncePerPressNoSoonerThanTheInterval) {
    frameTime = 0.02f;
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        g.reload->bulletCount = 0;
        g.attack->emptySound = level_test::Clip("Click", 0.1f);
        g.attack->delay = 0.2f;
    });
    Step();
    HoldFire();
    Step(5);
    EXPECT_EQ(gun.audio->plays(), 1);  // held: one click
    ReleaseFire();
    Step();
    Press(KeyCode::Mouse0);  // 0.14 s after the click: still cooling
    Step(2);
    EXPECT_EQ(gun.audio->plays(), 1);
    // Outlasts the 0.2 s delay, so the next press may click again and bring the total to two.
    StepSeconds(0.2f);
    Press(KeyCode::Mouse0);
    Step(2);
    EXPECT_EQ(gun.audio->plays(), 2);
}

TEST_F(WeaponAttackTest, FireDuringAReloadShootsNothingAndDoesNotClick) {
    BuildWorld();
    Gun gun = MakeGun([](Gun& g) {
        // Ten bullets remain, so an unchanged count shows that the reload held the shot back and
        // not an empty magazine.
        g.reload->bulletCount = 10;
        g.reload->reloadTime = 1.5f;
        g.attack->emptySound = level_test::Clip("Click", 0.1f);
    });
    Step();
    Press(KeyCode::R);
    Step();
    ASSERT_TRUE(gun.reload->isReloading);
    Press(KeyCode::Mouse0);
    Step(3);
    EXPECT_EQ(gun.reload->bulletCount, 10);
    EXPECT_EQ(gun.audio->plays(), 0);
}

TEST_F(WeaponAttackTest, OutOfAmmunitionFailsTheLevelHalfASecondLaterUnlessItWasCompleted) {
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "not completed");
        // Both rounds share one runtime, so the scene, the input state held by the process and the
        // saved completion flag are reset. Otherwise the second round would start with the first
        // one's fire key held.
        runtime().LoadEmptyScene("Level");
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
        SaveKeys::SetInt(prefs(), SaveKeys::LevelComplete, 0);
        BuildWorld();
        engine::GameObject* failed = Make("LevelFailed");
        Gun gun = MakeGun([&](Gun& g) {
            g.reload->bulletCount = 1;
            g.reload->clipCount = 0;
            g.reload->LevelFailed = failed;
        });
        Step();
        EXPECT_FALSE(failed->activeSelf());  // hidden by the reload system at start
        EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::Timer), 0);
        HoldFire();
        Step();
        EXPECT_EQ(gun.reload->bulletCount, 0);
        // Set after the last bullet has gone but before the half second is up, so the flag has to
        // be read when the delay ends, not when the magazine runs dry.
        if (completed) SaveKeys::SetInt(prefs(), SaveKeys::LevelComplete, 1);
        runtime().time().SetTimeScale(0.5f);
        // The delay runs on scaled time. At half speed, 0.9 s of frames is 0.45 s of game time,
        // still too early, and the next 0.2 s brings it to 0.55.
        StepSeconds(0.45f / 0.5f);
        EXPECT_FALSE(failed->activeSelf());
        StepSeconds(0.1f / 0.5f);
        EXPECT_EQ(failed->activeSelf(), !completed);
        EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::Timer), completed ? 0 : 1);
        // Failing puts the time scale back to 1; a completed level leaves it at the 0.5 set above.
        EXPECT_FLOAT_EQ(runtime().time().timeScale(), completed ? 0.5f : 1.0f);
    }
}

TEST_F(WeaponAttackTest, EveryPelletOfAVolleyIsAHitAndZeroPelletsStillSpendABullet) {
    BuildWorld("Player");
    Destructable* skull = ShootableSkull("Skull", 1000, 10);
    Gun volley = MakeGun([](Gun& g) {
        g.attack->rayBullet->numberbullet = 3;
        // Without variance all three pellets fly straight at the skull, so the damage is exactly 3
        // x 10 from 1000.
        g.attack->rayBullet->variance = 0;
        g.attack->attackSound = level_test::Clip("Shot", 0.2f);
    });
    Step();
    HoldFire();
    Step();
    EXPECT_FLOAT_EQ(skull->Enemyhealth, 970);  // three hits of the first gun's 10
    // Aiming the pellets must not leave the muzzle turned, or later shots would start from a wrong
    // direction.
    EXPECT_EQ(volley.muzzle->localRotation(), engine::Quaternion::identity());

    ReleaseFire();
    // A volley of no pellets hurts nothing but still counts as a shot: the magazine goes from 29
    // to 28 and the sound plays a second time.
    volley.attack->rayBullet->numberbullet = 0;
    StepSeconds(0.2f);
    HoldFire();
    Step();
    EXPECT_FLOAT_EQ(skull->Enemyhealth, 970);
    EXPECT_EQ(volley.reload->bulletCount, 28);
    EXPECT_EQ(volley.audio->plays(), 2);
}

// The collider and body are on the "Chest" child and the health is on its parent, so the ray has
// to look up the hierarchy for health while it pushes the part it struck.
TEST_F(WeaponAttackTest, ARayDamagesTheHealthOnTheRootPushesBodiesAndProvokesTheWitch) {
    BuildWorld();
    auto* soldier = Make("Soldier");
    auto* health = soldier->AddComponent<TestHealth>();
    auto* part = Make("Chest", soldier);
    part->transform().SetPosition({0, 1, 4});
    part->AddComponent<engine::BoxCollider>();
    auto* body = part->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    witch->gameObject().transform().SetPosition({0, 1, 12});
    witch->gameObject().AddComponent<engine::CapsuleCollider>();
    MakeGun([](Gun& g) { g.attack->attackImpulse = 50; });
    Step();
    HoldFire();
    Step();
    EXPECT_EQ(health->health, 90);
    Step();  // the push acts in the next physics step
    EXPECT_GT(body->velocity().z, 0);

    // Copied now because the health component is destroyed with the soldier on the next line and
    // can't be read afterwards.
    const int hitsBefore = health->hits;
    // The chest at z = 4 stands in front of the witch at z = 12, and removing it opens the line
    // for the second shot.
    runtime().DestroyImmediate(soldier);
    ReleaseFire();
    StepSeconds(0.2f);
    HoldFire();
    Step();
    EXPECT_TRUE(witch->shield->activeSelf());
    EXPECT_EQ(hitsBefore, 1);
}

// A weapon missing its audio source or its animator says so once and still fires.
TEST_F(WeaponAttackTest, AWeaponWithoutItsSoundOrAnimatorIsLoggedAndStillFires) {
    BuildWorld();
    Gun gun = MakeGun([&](Gun& g) {
        runtime().DestroyImmediate(g.audio);
        runtime().DestroyImmediate(g.animator);
        // The components are already destroyed, so the pointers are cleared to keep the Gun from
        // holding dangling ones.
        g.audio = nullptr;
        g.animator = nullptr;
    });
    Step();
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, "WeaponAttackSystem: no audio source on the weapon"));
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, "WeaponAnimationSystem: no Animator on the weapon"));
    HoldFire();
    Step();
    EXPECT_EQ(gun.reload->bulletCount, 29);
}

TEST_F(WeaponAttackTest, AThrowSpendsItsBulletAtThePressAndPuttingTheWeaponAwayCancelsIt) {
    BuildWorld();
    auto* grenadeSource = Make("Grenade");
    grenadeSource->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    grenadeSource->AddComponent<engine::Rigidbody>();
    // A fuse of 3 s keeps the first grenade in the scene until the final count, little more than a
    // second after its release.
    grenadeSource->AddComponent<Halberd::Grenade>()->time = 3;
    engine::GameObject* grenade = runtime().AddTemplate("Grenade", *grenadeSource);
    runtime().DestroyImmediate(grenadeSource);
    Gun gun = MakeGun([&](Gun& g) {
        g.attack->attackType = Halberd::AttackType::Throw;
        g.attack->bullet = &grenade->transform();
        g.attack->attackRange = 0.5f;  // seconds from press to release
        g.attack->attackImpulse = 2;
    });
    Step();
    Press(KeyCode::Mouse0);
    Step();
    EXPECT_EQ(gun.reload->bulletCount, 29);
    // 0.4 s is short of the 0.5 s release time and the next 0.15 s passes it, so the bullet is
    // spent well before the grenade appears.
    StepSeconds(0.4f);
    EXPECT_EQ(Count("Grenade"), 0);
    StepSeconds(0.15f);
    EXPECT_EQ(Count("Grenade"), 1);

    Press(KeyCode::Mouse0);
    Step();
    EXPECT_EQ(gun.reload->bulletCount, 28);
    // Put away during the second throw's wind-up and kept so for longer than the wind-up lasts.
    // Taking the gun out again must neither finish that throw nor give its bullet back.
    gun.object->SetActive(false);
    StepSeconds(1);
    gun.object->SetActive(true);
    Step();
    EXPECT_EQ(Count("Grenade"), 1);
    EXPECT_EQ(gun.reload->bulletCount, 28);
}

TEST_F(WeaponAttackTest, APhysicalBulletHitsWithItsBlastAndAMissingTemplateIsOnlyLogged) {
    BuildWorld();
    auto* bulletSource = Make("Rocket");
    bulletSource->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    bulletSource->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* rocket = bulletSource->AddComponent<Halberd::PhysicsBullet>();
    rocket->damage = 30;
    rocket->radius = 2;
    rocket->lifetime = 5;
    // With a lifetime of 5 s, only this can explain the rocket being gone one second after the
    // shot.
    rocket->destroyOnHit = true;
    engine::GameObject* rocketTemplate = runtime().AddTemplate("Rocket", *bulletSource);
    runtime().DestroyImmediate(bulletSource);

    auto* soldier = Make("Soldier");
    soldier->transform().SetPosition({0, 1, 6});
    soldier->AddComponent<engine::BoxCollider>();
    auto* health = soldier->AddComponent<TestHealth>();
    Gun gun = MakeGun([&](Gun& g) {
        g.attack->attackType = Halberd::AttackType::Physics;
        g.attack->bullet = &rocketTemplate->transform();
        g.attack->attackImpulse = 20;
    });
    Step();
    Press(KeyCode::Mouse0);
    Step();
    EXPECT_EQ(Count("Rocket"), 1);
    StepSeconds(1);
    // 30 by the impact and 30 by the blast its one collider lies in.
    EXPECT_EQ(health->health, 40);
    EXPECT_EQ(Count("Rocket"), 0);

    gun.attack->bullet = nullptr;
    // Cleared along with bullet, although the test never set it, so that no reference to the
    // template is left to launch from.
    gun.attack->physicsBullet = nullptr;
    StepSeconds(0.2f);
    Press(KeyCode::Mouse0);
    Step(2);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, "without its bullet template"));
    // The second press spends a bullet, 29 to 28, even though there was nothing to launch.
    EXPECT_EQ(gun.reload->bulletCount, 28);
}

}  // namespace
}  // namespace weapons_test
