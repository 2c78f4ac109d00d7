/*
 * Turns attack calls made every frame into timed ray hits, for shooting and for melee. Each kind
 * passes its own countdown through Delay; when that runs out, the sound plays and Fire casts from
 * the attack point, then applies the hit effects, the damage and the push. Initialize has to run
 * first, because it saves the periods the countdowns restart from.
 */
#include "ai/ai_attack.h"

#include "kit/i_health.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/debug_draw.h"
#include "weapons/weapon_hit.h"

namespace Halberd::AI {

void AIAttack::Initialize(engine::AudioSource* source) {
    audioSource = source;
    // The delay fields double as running countdowns, so the periods must be saved before the first
    // attack. Calling this later would save a partly elapsed countdown as the period.
    s_Delay = {shoot.delay, melee.delay};
}

// The restart uses the full period and drops the overshoot: with 0.02 s left and a frame of 0.03 s
// it returns true and sets 0.5 for a period of 0.5, not 0.49.
bool AIAttack::Delay(float& delay, float period) {
    const float left = delay - engine::Runtime::Current()->time().deltaTime();
    if (left <= 0) {
        delay = period;
        return true;
    }
    delay = left;
    return false;
}

// Needs a live attack point, which both callers check first.
void AIAttack::Fire(const Attack& attack, engine::Vector3 target, engine::Vector3 push) {
    const engine::Vector3 origin = attackPoint->position();
    const engine::Vector3 toward = (target - origin).normalized();
    engine::RaycastHit hit;
    engine::Runtime& runtime = attackPoint->runtime();
    const bool struck = engine::PhysicsWorld::Of(runtime).Raycast(origin, toward, hit, attack.attackRange);
    engine::DebugDraw::Shot(runtime, origin, toward, struck ? hit.distance : attack.attackRange, struck);
    if (!struck) return;
    if (attack.rayBullet) WeaponHit::OnRay(attack.rayBullet->bulletHitEffects, hit, audioSource.get());
    SendDamage(hit, attack.rayBullet ? attack.rayBullet->damage : 0);
    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(push * attack.attackImpulse, hit.point);
}

// Despite its name, direction is a world position: Fire subtracts the muzzle position from it to
// aim.
void AIAttack::Shoot(engine::Vector3 direction) {
    if (!Delay(shoot.delay, s_Delay[0])) return;
    if (audioSource && shoot.attackSound) audioSource->PlayOneShot(shoot.attackSound);
    const int rays = shoot.rayBullet ? shoot.rayBullet->numberbullet : 0;
    if (attackPoint) {
        for (int i = 0; i < rays; ++i) {
            if (rays > 1) {
                engine::Random& random = attackPoint->runtime().random();
                const float variance = shoot.rayBullet->variance;
                const float pitch = random.Range(-variance, variance);
                const float yaw = random.Range(-variance, variance);
                attackPoint->SetLocalRotation(engine::Quaternion::Euler(pitch, yaw, 0));
            }
            Fire(shoot, direction, attackPoint->forward());
        }
        // Undoes the random turn of the last ray; the attack point is expected to rest at identity
        // local rotation.
        if (rays > 1) attackPoint->SetLocalRotation(engine::Quaternion::identity());
    }
    AttackParticleEffect();
}

void AIAttack::Impact(engine::Vector3 direction) {
    if (!Delay(melee.delay, s_Delay[1])) return;
    if (audioSource && melee.attackSound) audioSource->PlayOneShot(melee.attackSound);
    if (attackPoint) Fire(melee, direction, attackPoint->forward());
}

// Health is looked up on the root object, so a hit on any child collider counts against the whole
// character.
void AIAttack::SendDamage(const engine::RaycastHit& raycastHit, int damage) {
    if (!raycastHit.transform) return;
    if (auto* health = raycastHit.transform->root().gameObject().GetComponent<IHealth>()) health->TakeDamage(damage);
}

void AIAttack::AttackParticleEffect() {
    if (muzzleFlash) muzzleFlash->Play();
    if (cartridgeEjection) cartridgeEjection->Play();
}

}  // namespace Halberd::AI
