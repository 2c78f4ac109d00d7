/*
 * Steps the player's health once a frame in a fixed order: a placement restarts the fall measure,
 * death or revival is acted on, the overlay fades, and a living player may start regenerating and
 * take fall damage. Damage and healing just change `health`; the reaction comes when HealthHandler
 * next looks at it, so a deadly fall is handled in the following frame. Two flags carry state
 * between frames: `isStarting` says death was handled, `regCall` that a regeneration routine is
 * running.
 */
#include "player/player_health.h"

#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "player/fp_controller.h"

namespace Halberd {

float PlayerHealth::HealthPercent() const {
    if (maxHealth == 0) return 0;
    // Converted before dividing, since integer division would cut the fraction off: 30 of 40 gives
    // 75. The result is not clamped.
    return static_cast<float>(health) / static_cast<float>(maxHealth) * 100.0f;
}

void PlayerHealth::OnStart() {
    controller = GetComponent<FPController>();
    characterController = GetComponent<engine::CharacterController>();
    killCam.Init(controller ? controller->Camera() : nullptr, characterController.get());
    health = startHealth;
    // Placements made before the start are taken as already seen.
    if (controller) placementsSeen_ = controller->Placements();
    ResetFallHeight();
}

void PlayerHealth::ResetFallHeight() { lastHeightPosition = transform().position().y; }

void PlayerHealth::OnUpdate() {
    // Must come before FallDamage: a warp from height 50 to 10 would otherwise measure as a fall
    // of 40.
    if (controller && controller->Placements() != placementsSeen_) {
        placementsSeen_ = controller->Placements();
        ResetFallHeight();
    }
    HealthHandler();
    DamageOverlay();
    if (health > 0) {
        // `regCall` keeps a second routine from starting beside the first. The settings are copied
        // into the routine, so edits apply from the next regeneration on.
        if (useRegeniration && health != maxHealth && !regCall) {
            StartRoutine(Regeneration(regenerationSettings));
            regCall = true;
        }
        FallDamage(characterController && characterController->isGrounded());
    }
}

void PlayerHealth::HealthHandler() {
    if (health <= 0) {
        OnDead();
        if (controller) controller->SetLockMovement(true);
        killCam.Play();
        // Remembered so that the branch below undoes the death state once, in the first frame with
        // health again.
        isStarting = true;
    } else if (isStarting) {
        killCam.Reset();
        if (controller) controller->SetLockMovement(false);
        isStarting = false;
        ResetFallHeight();  // the way back to life is no fall
    }
}

void PlayerHealth::OnDead() { onDeadEvent.Invoke(); }

void PlayerHealth::DamageOverlay() {
    if (!damageImage) return;
    // Measured against a fixed 100, not `maxHealth`: health 75 aims at an alpha of 0.25. A full
    // change takes a tenth of a second.
    const float target = (100.0f - static_cast<float>(health)) / 100.0f;
    engine::Color color = damageImage->color;
    if (color.a == target) return;
    color.a = engine::Mathf::MoveTowards(color.a, target, time().deltaTime() * 10);
    damageImage->color = color;
}

void PlayerHealth::FallDamage(bool isGrounded) {
    const float y = transform().position().y;
    if (!isGrounded) {
        // While airborne this keeps the highest point reached, so a jump off a ledge is measured
        // from its peak.
        if (lastHeightPosition < y) lastHeightPosition = y;
        return;
    }
    if (lastHeightPosition <= y) return;
    const float h = lastHeightPosition - y;
    // Both limits are exclusive. A peak of 12 and a landing at 4 give 8, which a band from 5 to 10
    // matches. `h` is fixed beforehand, so overlapping bands each take their damage.
    for (const FallDamageBand& band : fallDamages)
        if (h > band.minHeight && h < band.maxHeight) {
            health -= band.damage;
            // Brings the measure down to the ground, so the next grounded frame does not charge
            // the same fall again.
            lastHeightPosition = y;
        }
}

engine::Routine PlayerHealth::Regeneration(RegenirationSettings settings) {
    float lastHealth = 0;
    for (;;) {
        lastHealth = static_cast<float>(health);
        co_await engine::WaitForSeconds(settings.time);
        // Health moved during the wait, so the quiet spell starts over.
        if (static_cast<float>(health) != lastHealth) continue;
        for (;;) {
            // Capped at the maximum: 40 with steps of 25 and a maximum of 100 goes 65, 90, 100.
            health = engine::Mathf::Min(health + settings.value, maxHealth);
            lastHealth = static_cast<float>(health);
            co_await engine::WaitForSeconds(settings.interval);
            if (health == maxHealth) {
                regCall = false;
                co_return;
            }
            // A change between two steps leads back to the outer loop and its full quiet wait.
            if (static_cast<float>(health) != lastHealth) break;
        }
    }
}

void PlayerHealth::Register(engine::TypeRegistry& r) {
    r.Component<PlayerHealth>("Halberd::PlayerHealth")
        .Field("maxHealth", &PlayerHealth::maxHealth)
        .Field("startHealth", &PlayerHealth::startHealth)
        .Field("fallDamages", &PlayerHealth::fallDamages)
        .Field("onDeadEvent", &PlayerHealth::onDeadEvent)
        .Field("killCam", &PlayerHealth::killCam)
        .Field("damageImage", &PlayerHealth::damageImage)
        .Field("useRegeniration", &PlayerHealth::useRegeniration)
        .Field("regenerationSettings", &PlayerHealth::regenerationSettings)
        .Field("health", &PlayerHealth::health)
        .Field("Health", &PlayerHealth::Health, &PlayerHealth::SetHealth)
        .Field("MaxHealth", &PlayerHealth::MaxHealth, &PlayerHealth::SetMaxHealth)
        .ReadOnly("IsAlive", &PlayerHealth::IsAlive)
        .ReadOnly("HealthPercent", &PlayerHealth::HealthPercent)
        .ReadOnly("isStarting", &PlayerHealth::isStarting)
        .ReadOnly("lastHeightPosition", &PlayerHealth::lastHeightPosition)
        .Operation("TakeDamage", &PlayerHealth::TakeDamage)
        .Operation("HealthHandler", &PlayerHealth::HealthHandler)
        .Operation("OnDead", &PlayerHealth::OnDead);
}

}  // namespace Halberd
