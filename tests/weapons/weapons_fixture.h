#pragma once
// Weapons are tested in a small level built in code: the level rules and skulls of the
// level tests, the shipped keyboard-and-mouse bindings behind the input facade, and a
// plain rig (a stand-in root with a character controller, a camera, weapon objects under
// it tagged "Weapon") whose keys the scripted feeder presses.

#include <memory>
#include <string>

#include "input/input_config_startup.h"
#include "input/input_manager.h"
#include "input/register_input_types.h"
#include "input/standalone_controller.h"
#include "input/u_input.h"
#include "kit/i_health.h"
#include "level/level_fixture.h"
#include "platform/anim/animator.h"
#include "platform/devices/key_code.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics_types.h"
#include "weapons/register_weapons_types.h"
#include "weapons/stand_in_rig.h"
#include "weapons/weapon_animation_system.h"
#include "weapons/weapon_attack_system.h"
#include "weapons/weapon_identifier.h"
#include "weapons/weapon_reload_system.h"

namespace weapons_test {

using engine::KeyCode;

// Something with health, as the player's and the soldiers' health components are.
class TestHealth : public engine::Component, public Halberd::IHealth {
public:
    int health = 100;
    int maxHealth = 100;
    int hits = 0;
    int Health() const override { return health; }
    void SetHealth(int v) override { health = v; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int v) override { maxHealth = v; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int damage) override {
        health -= damage;
        ++hits;
    }
};

struct Gun {
    engine::GameObject* object = nullptr;
    Halberd::WeaponAttackSystem* attack = nullptr;
    Halberd::WeaponReloadSystem* reload = nullptr;
    Halberd::WeaponAnimationSystem* anim = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* muzzle = nullptr;
};

class WeaponsFixture : public level_test::LevelFixture {
protected:
    WeaponsFixture() {
        auto& r = engine::TypeRegistry::Instance();
        engine::RegisterPhysicsTypes(r);
        RegisterInputTypes(r);
        RegisterWeaponsTypes(r);
        UInput::ResetProcessState();
    }
    void TearDown() override {
        level_test::LevelFixture::TearDown();
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
    }

    // The bindings players have on a desktop: "Fire" is Mouse0, "Reload" R, "Sight" Mouse1.
    void StartInput() {
        MakeWith<InputManager>("InputManager");
        ASSERT_TRUE(LoadStartupInputConfig(runtime()));
        MakeWith<StandaloneController>("Controller");
    }

    // A level with its rules and a rig at the origin looking along +Z, tagged by gun.
    void BuildWorld(const std::string& gunTag = "Player", int totalTargets = 1) {
        StartInput();
        BuildLevel(totalTargets, 10, gunTag);
        rig->AddComponent<engine::CharacterController>();
        stand = rig->AddComponent<Halberd::StandInRig>();
        camera = Make("Camera", rig);
        camera->transform().SetLocalPosition({0, 1, 0});
        stand->fpsCamera = &camera->transform();
    }

    // A weapon object under the camera, filled by `setup` before any of its steps run.
    template <class Setup>
    Gun MakeGun(Setup&& setup, const std::string& name = "Gun") {
        runtime().HoldActivation();
        Gun g;
        g.object = Make(name, camera);
        g.object->SetTag("Weapon");
        auto* id = g.object->AddComponent<Halberd::WeaponIdentifier>();
        id->weapon = std::make_shared<Halberd::Weapon>();
        id->weapon->group = "Primary";
        g.audio = g.object->AddComponent<engine::AudioSource>();
        g.audio->playOnAwake = false;
        g.animator = g.object->AddComponent<engine::Animator>();
        g.reload = g.object->AddComponent<Halberd::WeaponReloadSystem>();
        g.reload->maxBulletCount = 30;
        g.reload->bulletCount = 30;
        g.reload->maxClipCount = 90;
        g.reload->clipCount = 90;
        g.anim = g.object->AddComponent<Halberd::WeaponAnimationSystem>();
        g.attack = g.object->AddComponent<Halberd::WeaponAttackSystem>();
        g.muzzle = &Make("AttackPoint", g.object)->transform();
        g.muzzle->SetLocalPosition({0, 0, 0.7f});  // ahead of the rig's capsule
        g.attack->attackPoint = g.muzzle;
        g.attack->attackRange = 100;
        g.attack->delay = 0.1f;
        auto ammo = std::make_shared<Halberd::RayBullet>();
        ammo->name = "TestAmmo";
        ammo->damage = 10;
        g.attack->rayBullet = ammo;
        setup(g);
        runtime().ReleaseActivation();
        return g;
    }
    Gun MakeGun() {
        return MakeGun([](Gun&) {});
    }

    // A skull of the level with a collider so rays find it.
    Destructable* ShootableSkull(const std::string& name, float health, float deduct, engine::Vector3 at = {0, 1, 5}) {
        Destructable* skull = MakeSkull(name, health, health, deduct, at);
        skull->gameObject().AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return skull;
    }

    void HoldFire() { feeder().KeyDown(KeyCode::Mouse0); }
    void ReleaseFire() { feeder().KeyUp(KeyCode::Mouse0); }
    void Press(KeyCode key) { feeder().Tap(key); }

    Halberd::StandInRig* stand = nullptr;
    engine::GameObject* camera = nullptr;
};

}  // namespace weapons_test
