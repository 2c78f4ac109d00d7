#pragma once
// A skull target. A ray hit takes damage by the gun tag of the player rig in the
// scene, flashes the bar, shield and blast for a second; at no health the skull
// spawns the gun's destruction effect, removes itself and reports to the tally.
//
// The gun is read from the scene's tags, not passed with the hit. Every matching tag
// step deducts and the final step deducts again, so the standard and special guns
// deal twice their amount: players know the guns by that damage, so it stays.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/slider.h"

namespace engine {
class TypeRegistry;
}

class TargetCount;

class Destructable : public engine::Component {
public:
    // --- health ---------------------------------------------------------------------------
    float Enemyhealth = 0;  // set per skull in the scene
    float maxHealth = 0;
    float deductHealth = 0;  // damage of the first gun; a tagged gun's hit overwrites it

    // --- hit feedback ----------------------------------------------------------------------
    engine::Ref<engine::Slider> slider;  // 0..1
    engine::Ref<engine::GameObject> healthBarUI;
    engine::Ref<engine::GameObject> EnemyShield;
    engine::Ref<engine::GameObject> SkullBlastEffect;

    // --- breaking ----------------------------------------------------------------------------
    engine::Ref<TargetCount> targetCount;
    engine::Ref<engine::GameObject> _skullDestroyed;  // removed together with the skull
    engine::Ref<engine::ParticleSystem> skullEffect;  // sniper and standard guns
    engine::Ref<engine::GameObject> _specialEffect;   // standard guns, after skullEffect
    engine::Ref<engine::GameObject> SG1_Effect;
    engine::Ref<engine::GameObject> SG2_Effect;
    engine::Ref<engine::GameObject> SG3_Effect;
    engine::Ref<engine::GameObject> SG4_Effect;

    // One ray hit (one per pellet of a volley).
    void DeductHealth();
    float CalculateHealth() const { return Enemyhealth / maxHealth; }
    // Runs every frame while the health is gone; breaks the skull once a gun tag is found.
    void DestroySkull();

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ShowHit();
    // One per start; earlier ones are never cancelled by later hits.
    engine::Routine HideAfterHit();
    void Spawn(const engine::GameObject* effect);

    bool broken_ = false;
};
