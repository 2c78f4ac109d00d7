#pragma once
// The fixture of the soldier tests: a 40 x 40 m floor (top at y = 0) baked for
// navigation, walls on the "Level" layer that block sight, soldiers built in code
// with their agent, sight, health and attack, and targets on the "Player" layer.

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_animator_handler.h"
#include "ai/ai_behaviour.h"
#include "ai/ai_field_of_view.h"
#include "ai/ai_health.h"
#include "app/register_all_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/layers.h"
#include "platform/core/transform.h"
#include "platform/nav/nav.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/type_registry.h"
#include "support/world_fixture.h"
#include "weapons/ray_bullet.h"

namespace engine::test {

// Idle, walk and run blended by "Speed" and "Direction", with shoot and death states.
inline constexpr const char* kSoldierAssets = R"({"assets": [
  {"type": "AnimationClip", "name": "TestIdle", "length": 1.0, "loop": true},
  {"type": "AnimationClip", "name": "TestWalk", "length": 1.0, "loop": true},
  {"type": "AnimatorController", "name": "TestSoldier",
   "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Direction", "type": "Float"}],
   "layers": [{"name": "Base Layer", "defaultState": "Idle", "ikPass": true,
     "states": [{"name": "Idle", "clip": "TestIdle"}, {"name": "Walk", "clip": "TestWalk"}]}]}
]})";

class AiTest : public WorldFixture {
protected:
    AiTest() { RegisterAllTypes(TypeRegistry::Instance()); }

    void SetUp() override {
        // A box is placed by its centre, so a thickness of 1 m at y = -0.5 puts the top at 0.
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        auto* settings = MakeWith<NavMeshSettings>("Navigation");
        settings->layers = {"Default", "Level"};
        // The soldiers of a test share this one bullet, so changing its damage changes the shots
        // of them all.
        bullet = std::make_shared<Halberd::RayBullet>();
        bullet->damage = 10;
        bullet->numberbullet = 1;
    }

    // A living target with `health` on the "Player" layer, its centre at `position`.
    Halberd::AI::AIHealth* Target(const char* name, const Vector3& position, int health = 100) {
        GameObject* object = Make(name);
        object->transform().SetPosition(position);
        object->SetLayer(Layers::Player);
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* h = object->AddComponent<Halberd::AI::AIHealth>();
        h->health = health;
        h->maxHealth = health;
        return h;
    }

    // A soldier at `position` facing +z: sight 20 m / 90 degrees over the "Player" layer,
    // walls on "Level" blocking it; shoots within 6 m, chases within 12 m.
    Halberd::AI::AIBehaviour* Soldier(const char* name, const Vector3& position, bool withAnimator = false) {
        GameObject* object = Make(name);
        object->transform().SetPosition(position);
        // Soldiers stand outside the target mask set below, so several in one test do not see each
        // other.
        object->SetLayer(Layers::Enemy);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetCenter({0, 1, 0});
        object->AddComponent<NavMeshAgent>();
        object->AddComponent<AudioSource>();
        auto* health = object->AddComponent<Halberd::AI::AIHealth>();
        health->health = health->maxHealth = 100;
        auto* sight = object->AddComponent<Halberd::AI::AIFieldOfView>();
        sight->viewRadius = 20;
        sight->viewAngle = 90;
        sight->targetMask = Layers::MaskOf(Layers::Player);
        sight->obstacleMask = Layers::MaskOf(Layers::Level);
        if (withAnimator) {
            // The controller must be in the asset database before Find looks it up by name.
            LoadSoldierAssets();
            auto* animator = object->AddComponent<Animator>();
            animator->SetController(AssetDatabase::Of(runtime()).Find<AnimatorController>("TestSoldier"));
            object->AddComponent<Halberd::AI::AIAnimatorHandler>();
        }
        auto* behaviour = object->AddComponent<Halberd::AI::AIBehaviour>();
        behaviour->shootDistance = 6;
        behaviour->maxFollowDistance = 12;
        behaviour->timeBeforeDestory = 3;
        GameObject* muzzle = Make("Muzzle", object);
        // 0.6 m ahead is outside the 0.3 m capsule, so the attack point does not lie within the
        // soldier's own collider.
        muzzle->transform().SetLocalPosition({0, 1, 0.6f});
        behaviour->attack.attackPoint = &muzzle->transform();
        behaviour->attack.shoot.rayBullet = bullet;
        // With no delay a shot can come from the first handler call, and the 30 m attack range
        // exceeds the 6 m shooting distance, so range does not cut a test's shot short.
        behaviour->attack.shoot.delay = 0;
        behaviour->attack.shoot.attackRange = 30;
        return behaviour;
    }

    // Writes the JSON above into the test's data folder and loads it from there. Repeated calls
    // return early, so several animated soldiers in one test use the same controller.
    void LoadSoldierAssets() {
        if (AssetDatabase::Of(runtime()).Find<AnimatorController>("TestSoldier")) return;
        const auto file = dataDir() / "soldier_assets.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(file, std::ios::binary) << kSoldierAssets;
        std::vector<std::string> errors;
        AssetDatabase::Of(runtime()).LoadFile(file, errors);
        // The condition guards front(), which is undefined on an empty vector.
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }

    std::shared_ptr<Halberd::RayBullet> bullet;
};

}  // namespace engine::test
