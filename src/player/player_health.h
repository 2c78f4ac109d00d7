#pragma once
// The player's health: lowered by weapons, soldiers and hard landings, regenerated
// after a quiet spell, and at zero or below it plays the death presentation (the kill
// camera) and locks movement every frame until something gives health back.
//
// Faithful to how the game plays: `onDeadEvent` and the kill camera run in every frame
// of death, not once; a regeneration already under way goes on after death and can
// raise a dead player's health again.

#include "kit/i_health.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/image.h"
#include "player/fall_damage.h"
#include "player/kill_cam.h"
#include "player/regeniration_settings.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class FPController;

class PlayerHealth : public engine::Component, public IHealth {
public:
    int maxHealth = 0;
    int startHealth = 0;
    std::vector<FallDamageBand> fallDamages;
    engine::Event<> onDeadEvent;
    KillCam killCam;
    engine::Ref<engine::Image> damageImage;  // optional full-screen overlay
    bool useRegeniration = false;
    RegenirationSettings regenerationSettings;

    // --- IHealth ----------------------------------------------------------------------------
    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int damage) override { health -= damage; }

    // 0 with no maximum, rather than a division by zero.
    float HealthPercent() const;
    KillCam& GetKillCam() { return killCam; }
    void SetKillCam(const KillCam& value) { killCam = value; }

    virtual void HealthHandler();
    virtual void OnDead();
    virtual void FallDamage(bool isGrounded);

    // The height a fall is measured from starts again here: at start, on revival and
    // whenever something other than the controller places the rig (a script, a warp, a
    // spawn), so only a real fall hurts.
    void ResetFallHeight();

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

    int health = 0;
    float lastHeightPosition = 0;
    bool isStarting = false;
    bool regCall = false;

private:
    void DamageOverlay();
    engine::Routine Regeneration(RegenirationSettings settings);

    engine::Ref<FPController> controller;
    engine::Ref<engine::CharacterController> characterController;
    unsigned placementsSeen_ = 0;
};

}  // namespace Halberd
