// The shipped guns: the 18 rig templates made from the gun table load, carry the gun tag
// of their index and a weapon of every kind the table promises.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/register_game_types.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/content_library.h"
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
        RegisterGameTypes(engine::TypeRegistry::Instance());
        std::vector<std::string> errors;
        ASSERT_TRUE(engine::ContentLibrary::Mount(runtime(), CRYPTSHOT_CONTENT_DIR, errors));
        for (const auto& e : errors) ADD_FAILURE() << e;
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
        auto* stand = rig->GetComponent<Halberd::StandInRig>();
        ASSERT_NE(stand, nullptr);
        ASSERT_NE(stand->FPSCamera(), nullptr);
        int weapons = 0;
        for (engine::Transform* child : stand->FPSCamera()->children()) {
            ASSERT_TRUE(child->gameObject().CompareTag("Weapon"));
            auto* id = child->gameObject().GetComponent<Halberd::WeaponIdentifier>();
            ASSERT_TRUE(id && id->weapon);
            EXPECT_TRUE(std::regex_match(id->weapon->id, idForm)) << id->weapon->id;
            ids.insert(id->weapon->id);
            melee = melee || child->gameObject().GetComponent<Halberd::MeleeWeapon>();
            if (auto* attack = child->gameObject().GetComponent<Halberd::WeaponAttackSystem>()) {
                ++weapons;
                EXPECT_TRUE(child->gameObject().activeSelf());
                attacks.insert(attack->attackType);
                reloads.insert(child->gameObject().GetComponent<Halberd::WeaponReloadSystem>()->reloadType);
                if (attack->attackType == Halberd::AttackType::RayCast) {
                    ASSERT_TRUE(attack->rayBullet);
                    multiPellet = multiPellet || attack->rayBullet->numberbullet > 1;
                    std::set<std::string> surfaces;
                    for (const auto& entry : attack->rayBullet->bulletHitEffects) surfaces.insert(entry.SurfaceName);
                    EXPECT_EQ(surfaces, (std::set<std::string>{"Bone", "Flesh", "Stone", "Wood"}));
                } else {
                    EXPECT_TRUE(attack->bullet);
                }
            }
        }
        EXPECT_EQ(weapons, 1);
    }
    EXPECT_EQ(attacks.size(), 3u);
    EXPECT_EQ(reloads.size(), 2u);
    EXPECT_TRUE(multiPellet);
    EXPECT_TRUE(melee);
    EXPECT_EQ(ids.size(), 19u);  // 18 guns and the machete, each its own record
}

TEST_F(GunContentTest, ASpawnedRigShootsASkullOfTheShippedTemplate) {
    StartInput();
    runtime().Instantiate(*runtime().FindTemplate("GunRig0"), {0, 0, 0}, engine::Quaternion::identity());
    engine::GameObject* skull =
        runtime().Instantiate(*runtime().FindTemplate("Skull"), {0, 1.6f, 6}, engine::Quaternion::identity());
    auto* d = skull->GetComponent<Destructable>();
    const float before = d->Enemyhealth;
    Step();
    feeder().KeyDown(engine::KeyCode::Mouse0);
    Step();
    EXPECT_LT(d->Enemyhealth, before);
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

TEST_F(GunContentTest, TheWeaponControllerFollowsMovementFireReloadAndTakeOut) {
    StartInput();
    engine::GameObject* rig =
        runtime().Instantiate(*runtime().FindTemplate("GunRig3"), {0, 0, 0}, engine::Quaternion::identity());
    auto* animator = rig->GetComponentInChildren<engine::Animator>();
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
    rig->GetComponent<Halberd::StandInRig>()->isSelect = true;
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("TakeOut"));
}

}  // namespace
}  // namespace weapons_test
