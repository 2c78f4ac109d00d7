// The shipped guns: the 18 rig templates made from the gun table load as the player's full
// rig, carry the gun tag of their index, hold their gun at spawn, carry its record and the
// melee weapon's, and cover every kind of weapon the table promises.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/register_all_types.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/content_library.h"
#include "player/fp_controller.h"
#include "player/player_health.h"
#include "player/player_inventory.h"
#include "weapons/melee_weapon.h"
#include "weapons/ray_bullet.h"
#include "weapons_fixture.h"

#ifndef CRYPTSHOT_CONTENT_DIR
#error "the tests need the content folder"
#endif

namespace weapons_test {
namespace {

class GunContentTest : public WeaponsFixture {
protected:
    void SetUp() override {
        RegisterAllTypes(engine::TypeRegistry::Instance());
        std::vector<std::string> errors;
        ASSERT_TRUE(engine::ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors));
        for (const auto& e : errors) ADD_FAILURE() << e;
    }
    // A floor whose top is at y = 0.
    void Floor() {
        auto* floor = MakeWith<engine::BoxCollider>("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->SetSize({60, 1, 60});
    }
    // The rig of a gun standing on the floor (its capsule's middle is its root, 1 m up).
    engine::GameObject* SpawnRig(int gun) {
        Floor();
        engine::GameObject* rig = runtime().Instantiate(*runtime().FindTemplate("GunRig" + std::to_string(gun)),
                                                        {0, 1.0f, 0}, engine::Quaternion::identity());
        rig->SetName("GunRig" + std::to_string(gun));
        return rig;
    }
};

TEST_F(GunContentTest, EveryRigCarriesItsGunTagAndTheTableCoversEveryKindOfWeapon) {
    const char* tags[] = {"Player",  "Player2", "Player3",       "Player4",        "Player5",        "Player6",
                          "Player7", "Player8", "Player9",       "Player10",       "Snipers",        "Snipers",
                          "Snipers", "Snipers", "SpecialPlayer", "SpecialPlayer2", "SpecialPlayer3", "SpecialPlayer4"};
    std::set<Halberd::AttackType> attacks;
    std::set<Halberd::ReloadType> reloads;
    std::set<std::string> ids;
    bool multiPellet = false, melee = false;
    const std::regex idForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* rig = runtime().FindTemplate("GunRig" + std::to_string(i));
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->tag(), tags[i]);
        EXPECT_EQ(rig->layer(), engine::Layers::NameToLayer("Player"));
        auto* inventory = rig->GetComponent<Halberd::PlayerInventory>();
        auto* controller = rig->GetComponent<Halberd::FPController>();
        ASSERT_TRUE(inventory && controller && rig->GetComponent<Halberd::PlayerHealth>());
        ASSERT_EQ(inventory->fpsCamera.get(), controller->FPSCamera());
        // The gun is the one weapon shown, so it is held at spawn.
        engine::Transform* held = inventory->GetActiveWeapon();
        ASSERT_NE(held, nullptr);
        auto* attack = held->gameObject().GetComponent<Halberd::WeaponAttackSystem>();
        ASSERT_NE(attack, nullptr);
        const std::shared_ptr<Halberd::Weapon> record = Halberd::PlayerInventory::RecordOf(*held);
        ASSERT_TRUE(record);
        EXPECT_TRUE(std::regex_match(record->id, idForm)) << record->id;
        EXPECT_TRUE(record->drop) << "a dropped gun leaves its pickup";
        ids.insert(record->id);
        attacks.insert(attack->attackType);
        reloads.insert(held->gameObject().GetComponent<Halberd::WeaponReloadSystem>()->reloadType);
        if (attack->attackType == Halberd::AttackType::RayCast) {
            ASSERT_TRUE(attack->rayBullet);
            multiPellet = multiPellet || attack->rayBullet->numberbullet > 1;
            std::set<std::string> surfaces;
            for (const auto& entry : attack->rayBullet->bulletHitEffects) surfaces.insert(entry.SurfaceName);
            EXPECT_EQ(surfaces, (std::set<std::string>{"Bone", "Flesh", "Stone", "Wood"}));
        } else {
            EXPECT_TRUE(attack->bullet);
        }
        // The inventory carries the gun and the melee weapon, whose object waits hidden.
        bool carriesGun = false;
        for (const Halberd::InventoryGroup& group : inventory->GetGroups())
            for (const Halberd::WeaponCompartment& compartment : group.weaponCompartment) {
                if (!compartment.weapon) continue;
                if (compartment.weapon == record) {
                    carriesGun = true;
                    EXPECT_EQ(group.name, record->group);
                    continue;
                }
                engine::Transform* other = inventory->GetWeapon(compartment.weapon->id);
                ASSERT_NE(other, nullptr);
                EXPECT_FALSE(other->gameObject().activeSelf());
                EXPECT_TRUE(compartment.weapon->drop);
                melee = melee || other->gameObject().GetComponent<Halberd::MeleeWeapon>();
                ids.insert(compartment.weapon->id);
            }
        EXPECT_TRUE(carriesGun);
        for (const char* part : {"HUD/Crosshair", "HUD/LevelFailed", "HUD/BulletCount", "FPSBody", "KillCamera"})
            EXPECT_NE(rig->transform().Find(part), nullptr) << part;
    }
    EXPECT_EQ(attacks.size(), 3u);
    EXPECT_EQ(reloads.size(), 2u);
    EXPECT_TRUE(multiPellet);
    EXPECT_TRUE(melee);
    EXPECT_EQ(ids.size(), 19u);  // 18 guns and the machete, each its own record
}

TEST_F(GunContentTest, ASpawnedRigShootsASkullOfTheShippedTemplate) {
    StartInput();
    SpawnRig(0);
    engine::GameObject* skull =
        runtime().Instantiate(*runtime().FindTemplate("Skull"), {0, 1.8f, 6}, engine::Quaternion::identity());
    auto* d = skull->GetComponent<Destructable>();
    const float before = d->Enemyhealth;
    Step();
    feeder().KeyDown(engine::KeyCode::Mouse0);
    Step();
    EXPECT_LT(d->Enemyhealth, before);
}

// The launcher's rocket and the grenadier's grenade answer to health components only: the
// ghoul beside the skull takes the blast, the skull keeps all its health.
TEST_F(GunContentTest, TheLauncherAndTheGrenadierBlastsDamageHealthButNotSkulls) {
    StartInput();
    for (int gun : {7, 9}) {
        SCOPED_TRACE(gun);
        engine::GameObject* rig = SpawnRig(gun);
        engine::GameObject* skull =
            runtime().Instantiate(*runtime().FindTemplate("Skull"), {0, 1.0f, 5}, engine::Quaternion::identity());
        skull->SetName("Target");
        auto* d = skull->GetComponent<Destructable>();
        const float before = d->Enemyhealth;
        auto* ghoul = Make("Ghoul");
        ghoul->transform().SetPosition({1.2f, 0.5f, 5});
        ghoul->AddComponent<engine::BoxCollider>();
        auto* health = ghoul->AddComponent<TestHealth>();
        Step(10);
        // Aimed a little down, so the rocket meets the skull and the grenade lands by it.
        rig->GetComponent<Halberd::FPController>()->SetCameraTargetRot(engine::Quaternion::Euler(8, 0, 0));
        feeder().KeyDown(engine::KeyCode::Mouse0);
        StepSeconds(0.5f);
        feeder().KeyUp(engine::KeyCode::Mouse0);
        StepSeconds(3.5f);
        EXPECT_LT(health->health, 100);
        ASSERT_EQ(runtime().Find("Target"), skull);
        EXPECT_FLOAT_EQ(d->Enemyhealth, before);
        runtime().DestroyImmediate(skull);
        runtime().DestroyImmediate(ghoul);
        runtime().DestroyImmediate(rig);
        runtime().DestroyImmediate(runtime().Find("Floor"));
    }
}

// A dropped gun leaves its own pickup ahead of the camera, and walking over it takes it back.
TEST_F(GunContentTest, ADroppedGunLeavesItsPickupThatTakesItBack) {
    StartInput();
    engine::GameObject* rig = SpawnRig(7);
    auto* inventory = rig->GetComponent<Halberd::PlayerInventory>();
    Step(10);
    engine::Transform* held = inventory->GetActiveWeapon();
    ASSERT_NE(held, nullptr);
    const std::shared_ptr<Halberd::Weapon> record = Halberd::PlayerInventory::RecordOf(*held);
    feeder().Tap(engine::KeyCode::X);
    StepSeconds(0.5f);
    EXPECT_EQ(inventory->GetActiveWeapon(), nullptr);
    engine::GameObject* pickup = runtime().Find("HexfireLauncherPickup");
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->CompareTag("Weapon"));
    EXPECT_EQ(pickup->GetComponent<Halberd::WeaponIdentifier>()->weapon, record);
    StepSeconds(1.0f);  // it falls to the floor within reach
    feeder().Tap(engine::KeyCode::F);
    StepSeconds(0.5f);
    EXPECT_EQ(inventory->GetActiveWeapon(), held);
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

TEST_F(GunContentTest, TheWeaponControllerFollowsMovementFireReloadAndTakeOut) {
    StartInput();
    engine::GameObject* rig = SpawnRig(3);
    auto* animator = rig->transform().Find("FPSCamera/OssuaryRifle")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    feeder().KeyDown(engine::KeyCode::W);
    StepSeconds(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    feeder().KeyUp(engine::KeyCode::W);
    StepSeconds(1.0f);  // the stick's axis falls back at its gravity
    feeder().Tap(engine::KeyCode::Mouse0);
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fire"));
    StepSeconds(0.5f);
    feeder().Tap(engine::KeyCode::R);
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Reload"));
    rig->GetComponent<Halberd::PlayerInventory>()->DeactivateActiveWeapon();
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("TakeOut"));
}

}  // namespace
}  // namespace weapons_test
