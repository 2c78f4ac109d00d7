// Surface traces by physic material for rays and contacts, grenades, melee weapons and
// physical bullets that bounce.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physic_material.h"
#include "weapons/grenade.h"
#include "weapons/melee_weapon.h"
#include "weapons/physics_bullet.h"
#include "weapons/weapon_hit.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

using Halberd::WeaponHitParams;

// Fires guns, swings blades, sets off grenades and bounces bullets in small built scenes, then
// checks what each hit leaves: decals, sounds, damage and pushes. The base fixture supplies the
// templates, walls and surface table, and the grenade and melee fixtures derive from it to share
// them. A scene is set up first and then stepped, because the results can be read only after the
// frames that cause them. Decals are counted as children of the object struck, so a wall must
// start without children.
class HitEffectsTest : public WeaponsFixture {
protected:
    // Builds a template from a temporary scene object and destroys that object at once, so no
    // stray copy stands in the scene under the same name.
    engine::GameObject* DecalTemplate(const std::string& name) {
        auto* source = Make(name);
        auto* t = runtime().AddTemplate(name, *source);
        runtime().DestroyImmediate(source);
        return t;
    }
    // A null surface leaves the collider without a shared material, which is the case of an object
    // with no surface at all. The box is 0.2 deep and centred on the position, so a wall at z = 5
    // has its near face at 4.9. It gets no Rigidbody.
    engine::GameObject* Wall(const std::string& name, engine::Vector3 at, const char* surface) {
        auto* wall = Make(name);
        wall->transform().SetPosition(at);
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 4, 0.2f});
        if (surface) box->SetSharedMaterial(std::make_shared<engine::PhysicMaterial>(surface));
        return wall;
    }
    // Two "Stone" rows stand on either side of a "Wood" row, so a lookup that stopped at the first
    // match would give one decal and one sound where the tests expect two. Both rows share one
    // chip but have different clips.
    std::vector<WeaponHitParams> StoneTable() {
        engine::GameObject* chip = DecalTemplate("StoneChip");
        return {
            {"Stone", {chip}, {level_test::Clip("StoneHit", 0.2f)}},
            {"Wood", {DecalTemplate("Splinter")}, {}},
            {"Stone", {chip}, {level_test::Clip("StoneEcho", 0.3f)}},
        };
    }
};

TEST_F(HitEffectsTest, EveryMatchingSurfaceEntryPlacesADecalAndPlaysASound) {
    BuildWorld();
    engine::GameObject* wall = Wall("Wall", {0, 1, 5}, "Stone");
    Gun gun = MakeGun([&](Gun& g) { g.attack->rayBullet->bulletHitEffects = StoneTable(); });
    Step();
    HoldFire();
    Step();
    EXPECT_EQ(wall->transform().childCount(), 2);  // two decals, children of what was hit
    EXPECT_EQ(gun.audio->oneShots().size(), 2u);
    const engine::Transform* decal = wall->transform().GetChild(0);
    EXPECT_NEAR(decal->position().z, 4.9f, 1e-3f);
    EXPECT_NEAR(decal->forward().z, -1, 1e-4f);  // along the normal, facing the shooter
}

// One gun fires at two walls in turn: the first has no material, the second has "Metal", which the
// table doesn't list. Only the first carries health, and it still loses 10 from its 100.
TEST_F(HitEffectsTest, NoMaterialOrNoEntryLeavesNothingAndDamageIsUnaffected) {
    BuildWorld();
    engine::GameObject* plain = Wall("Plain", {0, 1, 5}, nullptr);
    auto* health = plain->AddComponent<TestHealth>();
    Gun gun = MakeGun([&](Gun& g) { g.attack->rayBullet->bulletHitEffects = StoneTable(); });
    Step();
    HoldFire();
    Step();
    EXPECT_EQ(plain->transform().childCount(), 0);
    EXPECT_EQ(health->health, 90);
    // Both walls use the same position, so the first has to go before the second is built or the
    // next ray could meet it instead.
    runtime().DestroyImmediate(plain);
    engine::GameObject* metal = Wall("Metal", {0, 1, 5}, "Metal");
    ReleaseFire();
    StepSeconds(0.2f);
    HoldFire();
    Step();
    EXPECT_EQ(metal->transform().childCount(), 0);
    // Counted over both shots, so neither wall may have caused a sound.
    EXPECT_EQ(gun.audio->oneShots().size(), 0u);
}

TEST_F(HitEffectsTest, ADecalOnAFloorGetsAnUprightRotationAndEmptyTableEntriesAreLogged) {
    // A floor's normal is parallel to world up, where a look rotation that takes up as its second
    // axis has no unique answer. The decal must still face along the normal, here +Y, with its own
    // up turned to +Z and no component infinite or NaN.
    const engine::Quaternion floor = Halberd::WeaponHit::DecalRotation({0, 1, 0});
    const engine::Vector3 forward = floor * engine::Vector3::forward();
    const engine::Vector3 up = floor * engine::Vector3::up();
    EXPECT_NEAR(forward.y, 1, 1e-5f);
    EXPECT_NEAR(up.z, 1, 1e-5f);
    for (float c : {floor.x, floor.y, floor.z, floor.w}) EXPECT_TRUE(std::isfinite(c));

    BuildWorld();
    engine::GameObject* wall = Wall("Wall", {0, 1, 5}, "Stone");
    // The row matches the wall's surface, but its only decal and only clip are null. The shot must
    // place nothing and log the gap.
    MakeGun([&](Gun& g) { g.attack->rayBullet->bulletHitEffects = {{"Stone", {nullptr}, {nullptr}}}; });
    Step();
    HoldFire();
    Step();
    EXPECT_EQ(wall->transform().childCount(), 0);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, "has an empty entry"));
}

class GrenadeTest : public HitEffectsTest {};

// The soldier stands 3 from the grenade and the crate 2, both within the radius of 5. "Legs" has
// two colliders and so takes 2 x 25, going from 100 to 50. The soldier's root has health but no
// collider, and a blast doesn't climb to it as a ray does.
TEST_F(GrenadeTest, ExplodesAfterItsFuseDamagingEachColliderOnceAndNotTheRoot) {
    BuildWorld();
    EffectTemplate("Boom");
    auto* soldier = Make("Soldier");
    soldier->transform().SetPosition({3, 0, 3});
    auto* rootHealth = soldier->AddComponent<TestHealth>();
    auto* twoColliders = Make("Legs", soldier);
    twoColliders->AddComponent<engine::BoxCollider>();
    twoColliders->AddComponent<engine::SphereCollider>();
    auto* legs = twoColliders->AddComponent<TestHealth>();
    auto* crate = Make("Crate");
    crate->transform().SetPosition({-2, 0, 3});
    crate->AddComponent<engine::BoxCollider>();
    auto* crateBody = crate->AddComponent<engine::Rigidbody>();
    crateBody->SetUseGravity(false);

    auto* thrown = Make("Grenade");
    thrown->transform().SetPosition({0, 0, 3});
    thrown->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    thrown->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* grenade = thrown->AddComponent<Halberd::Grenade>();
    grenade->time = 1;
    grenade->radius = 5;
    grenade->power = 100;
    grenade->damage = 25;
    grenade->effect = runtime().FindTemplate("Boom");
    Step();
    // Together with the step before it this stays just short of the 1 s fuse; the next 0.15 s
    // carries the time past it.
    StepSeconds(0.9f);
    EXPECT_EQ(legs->hits, 0);
    StepSeconds(0.15f);
    EXPECT_EQ(legs->health, 50);  // once per collider in the sphere
    EXPECT_EQ(rootHealth->hits, 0);
    EXPECT_EQ(Count("Boom"), 1);
    EXPECT_EQ(Count("Grenade"), 0);
    // The push shows in the velocity only after a further physics step.
    Step();
    EXPECT_LT(crateBody->velocity().x, 0);  // pushed away from the blast
}

// Skulls break and witches shield only under rays; a blast damages health components alone.
TEST_F(GrenadeTest, ABlastLeavesSkullsAndWitchesAloneAndStillDamagesHealthAndPushesBodies) {
    BuildWorld("Player", 2);
    EffectTemplate("Boom");
    // Skull, witch and soldier lie 2.2, 1.5 and 1.5 from the blast, all inside its radius of 4.
    // What spares the first two is therefore the kind of target, not the distance.
    Destructable* skull = ShootableSkull("Skull", 100, 25, {2.2f, 0, 3});
    witch->gameObject().transform().SetPosition({-1.5f, 0, 3});
    witch->gameObject().AddComponent<engine::CapsuleCollider>();
    auto* soldier = Make("Soldier");
    soldier->transform().SetPosition({0, 0, 4.5f});
    soldier->AddComponent<engine::BoxCollider>();
    auto* health = soldier->AddComponent<TestHealth>();
    auto* body = soldier->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);

    auto* thrown = Make("Grenade");
    thrown->transform().SetPosition({0, 0, 3});
    thrown->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    thrown->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* grenade = thrown->AddComponent<Halberd::Grenade>();
    grenade->time = 0.5f;
    grenade->radius = 4;
    grenade->power = 100;
    grenade->damage = 40;
    grenade->effect = runtime().FindTemplate("Boom");
    Step();
    StepSeconds(0.6f);
    ASSERT_EQ(Count("Grenade"), 0);
    Step();
    EXPECT_FLOAT_EQ(skull->Enemyhealth, 100);
    EXPECT_EQ(Count("Skull"), 1);
    EXPECT_FALSE(witch->shield->activeSelf());
    EXPECT_EQ(health->health, 60);
    EXPECT_GT(body->velocity().z, 0);
}

class MeleeTest : public HitEffectsTest {
protected:
    // A swinging blade: a dynamic body without gravity moving along +Z.
    Halberd::MeleeWeapon* Blade(engine::Vector3 at, float speed) {
        auto* blade = Make("Blade");
        blade->transform().SetPosition(at);
        blade->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.6f});
        auto* body = blade->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, speed});
        // Keeps the source silent at the start, so that its play count holds nothing but the
        // sounds of contacts.
        blade->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* melee = blade->AddComponent<Halberd::MeleeWeapon>();
        melee->damage = 15;
        melee->force = 4;
        melee->weaponHitSurface = StoneTable();
        return melee;
    }
};

TEST_F(MeleeTest, AContactDamagesTheObjectTouchedAndPushesItBackAlongItsOwnFacing) {
    BuildWorld();
    for (float facing : {0.0f, 180.0f}) {
        SCOPED_TRACE(facing);
        auto* crate = Make("Crate");
        // The two rounds run at x = 10 and x = 28, far enough apart that the crate and blade left
        // over from the first can't touch the second pair.
        crate->transform().SetPosition({10 + facing / 10, 0, 2});
        crate->transform().SetRotation(engine::Quaternion::Euler(0, facing, 0));
        crate->AddComponent<engine::BoxCollider>();
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* health = crate->AddComponent<TestHealth>();
        Blade({10 + facing / 10, 0, 0}, 5);
        StepSeconds(0.5f);
        EXPECT_EQ(health->hits, 1);
        // Facing away (+Z) it is pushed back towards the blade's side; facing the blade, away.
        if (facing == 0)
            EXPECT_LT(body->velocity().z, 5);
        else
            EXPECT_GT(body->velocity().z, 0);
    }
}

// The blade's tip starts at z = 0.3 and the wall's face is at 1.9, so at speed 5 they meet after
// about 0.32 s, within the half second stepped. The two "Stone" rows give two decals and two
// plays.
TEST_F(MeleeTest, AStaticWallOnlyTakesTheDecalAndTheSound) {
    BuildWorld();
    engine::GameObject* wall = Wall("Wall", {0, 0, 2}, "Stone");
    Halberd::MeleeWeapon* melee = Blade({0, 0, 0}, 5);
    StepSeconds(0.5f);
    EXPECT_EQ(wall->transform().childCount(), 2);
    // The Blade helper never assigns audioSource, so this also relies on the component having
    // found the source on its own object.
    EXPECT_EQ(melee->audioSource->plays(), 2);
}

// The ball's centre starts at y = 2 above a floor whose top is at 0. One impact counts as two
// hits, so at least four hits need two impacts or more, which shows that the bullet outlives its
// first contact.
TEST_F(HitEffectsTest, ABouncingBulletHitsAtEveryImpactAndGoesAtTheEndOfItsLifetime) {
    BuildWorld();
    auto* ball = Make("Ball");
    ball->transform().SetPosition({5, 2, 0});  // clear of the rig
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<engine::Rigidbody>();
    auto* bullet = ball->AddComponent<Halberd::PhysicsBullet>();
    bullet->damage = 5;
    bullet->radius = 0.2f;
    bullet->lifetime = 5;
    auto* floor = Make("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    floor->GetComponent<engine::BoxCollider>()->SetSharedMaterial(
        std::make_shared<engine::PhysicMaterial>("Bouncy", 0.6f, 1.0f));
    ball->GetComponent<engine::SphereCollider>()->SetSharedMaterial(
        std::make_shared<engine::PhysicMaterial>("Bouncy", 0.6f, 1.0f));
    auto* health = floor->AddComponent<TestHealth>();
    // Stops just short of the 5 s lifetime, so the ball must still exist; the later 0.3 s passes
    // the limit.
    StepSeconds(4.8f);
    EXPECT_GE(health->hits, 4);  // each impact: the floor struck, then in the blast
    EXPECT_EQ(Count("Ball"), 1);
    StepSeconds(0.3f);
    EXPECT_EQ(Count("Ball"), 0);
}

// A bullet of our own that lingers twice its lifetime: the lifetime sequence is a slot.
class LingeringBullet : public Halberd::PhysicsBullet {
public:
    // Hands the base sequence a doubled time, so a lifetime of 1 lasts 2 s.
    engine::Routine LifeTime(float time) override { return PhysicsBullet::LifeTime(2 * time); }
};

TEST_F(HitEffectsTest, ABulletTypeCanReplaceTheLifetimeSequence) {
    BuildWorld();
    auto* ball = Make("Ball");
    ball->transform().SetPosition({5, 2, 0});
    ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    ball->AddComponent<LingeringBullet>()->lifetime = 1;
    // At 1.9 s the unmodified sequence would have removed the ball long ago, and by 2.1 s the
    // doubled one must have done so.
    StepSeconds(1.9f);
    EXPECT_EQ(Count("Ball"), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Count("Ball"), 0);
}

}  // namespace
}  // namespace weapons_test
