/*
 * Gives the player tests a running game: the constructor sets up input and audio, Floor and
 * MakeRig then build the scene, and tests drive it by holding keys, stepping frames and reading
 * the member pointers. Those pointers stay null until MakeRig, or a derived SetUp that builds its
 * own rig, fills them, so one of these has to run before position() or WeaponObject is used. Input
 * state outlives a single runtime, so it is cleared on both sides of a test to keep one test's
 * keys out of the next.
 */
#pragma once
// The player's tests build a rig in code the way the rig template wires it: the root
// with the character capsule, the controller, inventory and health; the camera under it
// with the weapon objects; a floor to stand on. Input goes through the shipped
// keyboard-and-mouse bindings, fed by the scripted touch layer.

#include <memory>
#include <string>

#include "app/register_all_types.h"
#include "input/input_config_startup.h"
#include "input/input_manager.h"
#include "input/standalone_controller.h"
#include "input/u_input.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/type_registry.h"
#include "player/fp_controller.h"
#include "player/player_health.h"
#include "player/player_inventory.h"
#include "support/runtime_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_identifier.h"

namespace player_test {

using engine::KeyCode;
using engine::Vector3;

inline std::shared_ptr<engine::AudioClip> Clip(const char* name, float length = 0.2f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// An empty name falls back to the id. The fallback reads weapon->id because the parameter has been
// moved from by then.
inline std::shared_ptr<Halberd::Weapon> Record(std::string id, std::string group, std::string name = "") {
    auto weapon = std::make_shared<Halberd::Weapon>();
    weapon->id = std::move(id);
    weapon->group = std::move(group);
    weapon->displayName = name.empty() ? weapon->id : std::move(name);
    return weapon;
}

class PlayerFixture : public engine::test::RuntimeFixture {
protected:
    PlayerFixture() {
        // Copies of templates go through the registered fields of every type.
        RegisterAllTypes(engine::TypeRegistry::Instance());
        UInput::ResetProcessState();
        engine::AudioSettings::Reset();
        // The manager is activated before LoadStartupInputConfig runs, and the controller is made
        // last, after the config has been loaded.
        runtime().HoldActivation();
        MakeWith<InputManager>("InputManager");
        runtime().ReleaseActivation();
        LoadStartupInputConfig(runtime());
        MakeWith<StandaloneController>("Controller");
    }
    void TearDown() override {
        // The base teardown comes first, so whatever it does to the input objects is over before
        // the process-wide state is cleared.
        engine::test::RuntimeFixture::TearDown();
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
    }

    // A floor whose top is at y = 0 (a box `size` wide), of the given material.
    engine::BoxCollider* Floor(Vector3 center = {0, -0.5f, 0}, Vector3 size = {60, 1, 60},
                               std::shared_ptr<engine::PhysicMaterial> material = nullptr) {
        // The top lies at center.y + size.y / 2, by default -0.5 + 0.5 = 0; a center at -20.5 puts
        // it at -20. Tests look the floor up by this name to remove it.
        auto* floor = MakeWith<engine::BoxCollider>("Floor");
        floor->transform().SetPosition(center);
        floor->SetSize(size);
        if (material) floor->SetSharedMaterial(std::move(material));
        return floor;
    }

    // The rig, standing on the floor: capsule 2 m tall with its middle at the root, the
    // camera 0.8 m above that. Settings are filled before anything of it starts.
    void MakeRig(Vector3 position = {0, 1.08f, 0}) {
        runtime().HoldActivation();
        rig = Make("Player");
        rig->SetTag("Player");
        rig->SetLayer(8);
        // At the default height the capsule's bottom starts 1.08 - 1 = 0.08 m above a floor at 0,
        // so a test steps some frames before it counts on the rig being grounded.
        rig->transform().SetPosition(position);
        capsule = rig->AddComponent<engine::CharacterController>();
        audio = rig->AddComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        body = rig->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity and forces leave this body alone and the character controller
        // alone decides the movement.
        body->SetIsKinematic(true);
        inventory = rig->AddComponent<Halberd::PlayerInventory>();
        controller = rig->AddComponent<Halberd::FPController>();
        health = rig->AddComponent<Halberd::PlayerHealth>();

        cameraObject = Make("Camera", rig);
        cameraObject->transform().SetLocalPosition({0, 0.8f, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60);
        inventory->fpsCamera = &cameraObject->transform();

        controller->m_WalkSpeed = 5;
        controller->m_RunSpeed = 10;
        controller->m_RunstepLenghten = 0.7f;
        controller->m_JumpSpeed = 10;
        controller->m_StickToGroundForce = 10;
        // With a jump speed of 10 and gravity of 9.81 doubled, a jump rises 100 / (2 * 19.62),
        // about 2.5 m. The fall damage tests depend on that height.
        controller->m_GravityMultiplier = 2;
        controller->m_StepInterval = 5;
        controller->m_Camera = &cameraObject->transform();
        controller->m_JumpSound = Clip("Jump");
        controller->m_LandSound = Clip("Land");
        // The kick's Setup fails and logs an error when it has no curve, so the rig gets a
        // straight one.
        controller->m_FovKick.IncreaseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        controller->m_JumpBob.BobDuration = 0.2f;
        controller->m_JumpBob.BobAmount = 0.1f;
        controller->m_FPCrouch.speed = 2;
        controller->m_FPCrouch.smooth = 8;
        controller->m_FPCrouch.crouchHeight = 0.5f;
        controller->m_FPClimb.speed = 2;
        controller->m_FPClimb.useWeapon = false;
        controller->m_FPClimb.downThreshold = -0.4f;
        controller->m_FPSwimming.speed = 3;
        controller->m_FPSwimming.playSoundSpeed = 0.5f;
        controller->m_FPGrab.range = 3;
        controller->m_FPGrab.rangeObject = 1.5f;
        controller->m_FPGrab.throwForce = 10;
        controller->m_PickUpWeapon.radius = 1.5f;
        controller->m_PickUpWeapon.destroyOnPickUp = true;
        controller->m_PickUpWeapon.prefixMessage = "Take ";

        health->maxHealth = 100;
        health->startHealth = 100;
        runtime().ReleaseActivation();
    }

    // A hidden weapon object under the camera naming `record`.
    engine::GameObject* WeaponObject(const std::shared_ptr<Halberd::Weapon>& record) {
        // Held until the object is inactive, so its components do not wake before something shows
        // it. MakeRig has to come first, as the object hangs under its camera.
        runtime().HoldActivation();
        auto* object = Make(record->id, cameraObject);
        object->SetTag("Weapon");
        object->AddComponent<Halberd::WeaponIdentifier>()->weapon = record;
        object->SetActive(false);
        runtime().ReleaseActivation();
        return object;
    }

    void Hold(KeyCode key) { feeder().KeyDown(key); }
    void Release(KeyCode key) { feeder().KeyUp(key); }

    Vector3 position() const { return rig->transform().position(); }

    // Plain pointers to objects made in the runtime; nothing here deletes them. A derived fixture
    // that builds another kind of rig may fill just some of them and leave the rest null.
    engine::GameObject* rig = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::Rigidbody* body = nullptr;
    Halberd::PlayerInventory* inventory = nullptr;
    Halberd::FPController* controller = nullptr;
    Halberd::PlayerHealth* health = nullptr;
};

}  // namespace player_test
