/*
 * Runs a weapon's firing cycle from input to impact. AttackBehaviour, called on each update,
 * decides whether to shoot and hands over to the ray, physics or throw attack; isAttack then
 * blocks further shots until Delay has counted the interval down. OnStart has to come first,
 * because it saves the interval that Delay restores and finds the magazine, without which nothing
 * fires. The attacks share attackPoint, whose rotation sets the direction of each projectile.
 * Throws and the out-of-ammunition ending run as routines that finish in later frames.
 */
#include "weapons/weapon_attack_system.h"

#include <algorithm>

#include "game/save_keys.h"
#include "input/u_input.h"
#include "kit/i_health.h"
#include "level/destructable.h"
#include "level/witch_hit.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/debug_draw.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"
#include "weapons/i_first_person_rig.h"
#include "weapons/physics_bullet.h"
#include "weapons/weapon_animation_system.h"
#include "weapons/weapon_hit.h"
#include "weapons/weapon_reload_system.h"

namespace Halberd {

void WeaponAttackSystem::OnStart() {
    // Clears the stored Timer value that OutOfAmmo sets to 1.
    SaveKeys::SetInt(prefs(), SaveKeys::Timer, 0);
    audioSource = GetComponent<engine::AudioSource>();
    weaponReloadSystem = GetComponent<WeaponReloadSystem>();
    weaponAnimationSystem = GetComponent<WeaponAnimationSystem>();
    if (!audioSource) log().Warning("WeaponAttackSystem: no audio source on the weapon; it fires silently", this);
    if (!weaponReloadSystem)
        log().Warning("WeaponAttackSystem: no WeaponReloadSystem on the weapon; it cannot fire", this);
    if (!attackPoint) log().Warning("WeaponAttackSystem: no attack point set; shots go nowhere", this);
    if (attackType == AttackType::Physics) {
        // The component is read from the template itself, so pellet count and variance are known
        // before a copy exists.
        physicsBullet = bullet ? bullet->gameObject().GetComponent<Halberd::PhysicsBullet>() : nullptr;
        if (!physicsBullet) log().Warning("WeaponAttackSystem: the bullet template has no PhysicsBullet", this);
    }
    engine::Transform* camera = nullptr;
    IMouseLook* look = nullptr;
    if (auto* rig = transform().root().gameObject().GetComponent<IFirstPersonRig>()) {
        camera = rig->FPSCamera();
        look = rig->MouseLook();
    }
    // With no rig on the root object, both arguments are null here.
    spreadSystem.Initialize(camera, look);
    // Delay counts `delay` itself down, so the configured interval is kept apart. A later change
    // to `delay` affects the running countdown, after which this saved value returns.
    s_Delay = delay;
}

void WeaponAttackSystem::AttackBehaviour() {
    WeaponReloadSystem* reload = weaponReloadSystem.get();
    bool fired = false;
    if (reload && UInput::GetButton("Fire") && !isAttack && reload->bulletCount >= 1 && !reload->isReloading) {
        // Spread has to come before the attack, which reads the direction of attackPoint. With
        // several pellets, Scatter replaces the rotation set here.
        if (attackPoint) spreadSystem.BulletSpreadProcessing(*attackPoint, weaponAnimationSystem.get());
        if (attackSound && audioSource) audioSource->PlayOneShot(attackSound);
        switch (attackType) {
            case AttackType::RayCast: RayCastAttack(); break;
            case AttackType::Physics: PhysicsAttack(); break;
            case AttackType::Throw: StartRoutine(ThrowAttack(attackRange)); break;
        }
        // Normally this takes one bullet off, 10 to 9; a count above the maximum also drops to the
        // maximum, so 35 with a limit of 30 becomes 30.
        reload->SetBulletCount(std::min(reload->maxBulletCount, reload->bulletCount - 1));
        AttackParticleEffect();
        spreadSystem.CameraSpreadProcessing();
        isAttack = true;
        fired = true;
    }
    // The empty click needs a fresh press, so holding the button past the last bullet stays
    // silent. It starts the same interval as a shot, and presses during that interval are ignored.
    if (!fired && reload && UInput::GetButtonDown("Fire") && !isAttack && reload->bulletCount <= 0 &&
        !reload->isReloading) {
        if (emptySound && audioSource) audioSource->PlayOneShot(emptySound);
        isAttack = true;
    }
    Delay();
    // Running the refill first lets bullets it adds prevent the failure test below from passing in
    // the same frame.
    if (refillStep_) refillStep_(*this);
    if (reload && reload->clipCount == 0 && reload->bulletCount == 0) StartRoutine(OutOfAmmo());
}

void WeaponAttackSystem::Delay() {
    if (!isAttack) return;
    // With an interval of 0.1 s and frames of 0.04 s, the rest goes 0.06, 0.02, -0.02. The weapon
    // is ready after three frames and can fire in the fourth; the overshoot is not carried over.
    delay -= time().deltaTime();
    if (delay <= 0) {
        isAttack = false;
        delay = s_Delay;
    }
}

engine::Routine WeaponAttackSystem::OutOfAmmo() {
    co_await engine::WaitForSeconds(0.5f);
    // Tested after the wait, so a level completed during that half second does not fail.
    if (SaveKeys::GetInt(prefs(), SaveKeys::LevelComplete) == 1) co_return;
    WeaponReloadSystem* reload = weaponReloadSystem.get();
    if (reload && reload->LevelFailed)
        reload->LevelFailed->SetActive(true);
    else
        log().Warning("WeaponAttackSystem: out of ammunition, but there is no LevelFailed panel to show", this);
    // Time scale and Timer are set even when there is no panel to show.
    runtime().time().SetTimeScale(1);
    SaveKeys::SetInt(prefs(), SaveKeys::Timer, 1);
}

// Pitch and yaw are drawn separately, each within plus or minus `variance` degrees. The local
// rotation is replaced, not added to, so pellets do not drift away from one another's direction.
// The caller must have checked attackPoint.
void WeaponAttackSystem::Scatter(float variance) {
    engine::Random& random = runtime().random();
    const float x = random.Range(-variance, variance);
    const float y = random.Range(-variance, variance);
    attackPoint->SetLocalRotation(engine::Quaternion::Euler(x, y, 0));
}

void WeaponAttackSystem::RayCastAttack() {
    if (!rayBullet) {
        log().Warning("WeaponAttackSystem: a ray weapon without its RayBullet fires nothing", this);
        return;
    }
    if (!attackPoint) return;
    const int pellets = rayBullet->numberbullet;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(runtime());
    for (int i = 0; i < pellets; ++i) {
        if (pellets > 1) Scatter(rayBullet->variance);
        // Origin and direction are read inside the loop because Scatter turns the muzzle for each
        // pellet.
        const engine::Vector3 origin = attackPoint->position();
        const engine::Vector3 forward = attackPoint->forward();
        engine::RaycastHit hit;
        const bool struck = world.Raycast(origin, forward, hit, attackRange);
        engine::DebugDraw::Shot(runtime(), origin, forward, struck ? hit.distance : attackRange, struck);
        if (!struck) continue;
        WeaponHit::OnRay(rayBullet->bulletHitEffects, hit, audioSource.get());
        // Damage is dealt per pellet that hits: three hits at 10 damage make three calls of 10.
        SendDamage(hit, rayBullet->damage);
        if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(forward * attackImpulse, hit.point);
        // The rigidbody's object is preferred over the collider's, so a hit on a child collider
        // still finds components placed on the body.
        engine::GameObject* object =
            hit.rigidbody ? &hit.rigidbody->gameObject() : (hit.collider ? &hit.collider->gameObject() : nullptr);
        if (!object) continue;
        if (auto* skull = object->GetComponent<Destructable>()) skull->DeductHealth();
        if (auto* witch = object->GetComponent<WitchHit>()) witch->EnableShield();
    }
    // Undoes the last pellet's scatter. A single pellet never scatters and leaves the rotation as
    // it is.
    if (pellets > 1) attackPoint->SetLocalRotation(engine::Quaternion::identity());
}

void WeaponAttackSystem::SendDamage(const engine::RaycastHit& hit, int damage) {
    if (!hit.transform) return;
    // Health is looked up on the topmost object of what was hit, so a hit on any child part
    // reaches the same IHealth.
    if (auto* health = hit.transform->root().gameObject().GetComponent<IHealth>()) health->TakeDamage(damage);
}

// Both `bullet` and attackPoint must be set; PhysicsAttack and ThrowAttack check them before
// calling.
void WeaponAttackSystem::Launch() {
    engine::GameObject* copy =
        runtime().Instantiate(bullet->gameObject(), attackPoint->position(), attackPoint->rotation());
    if (!copy) return;
    // As an impulse, the push changes speed by attackImpulse divided by mass: 10 on a mass of 2
    // adds 5 units per second.
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        body->AddForce(attackPoint->forward() * attackImpulse, engine::ForceMode::Impulse);
    else
        log().Warning("WeaponAttackSystem: the launched template has no Rigidbody; it is not pushed", this);
}

void WeaponAttackSystem::PhysicsAttack() {
    // OnStart fills physicsBullet when the attack type is already Physics, so the type has to be
    // chosen before the weapon starts.
    if (!bullet || !physicsBullet) {
        log().Warning("WeaponAttackSystem: a physical weapon without its bullet template fires nothing", this);
        return;
    }
    if (!attackPoint) return;
    const int count = physicsBullet->numberBullet;
    for (int i = 0; i < count; ++i) {
        if (count > 1) Scatter(physicsBullet->variance);
        Launch();
    }
    if (count > 1) attackPoint->SetLocalRotation(engine::Quaternion::identity());
}

engine::Routine WeaponAttackSystem::ThrowAttack(float wait) {
    co_await engine::WaitForSeconds(wait);
    // The references are checked after the wait because they may have gone in the meantime.
    // Position and direction are also taken at release, so the throw follows where the muzzle
    // points then.
    if (!bullet) {
        log().Warning("WeaponAttackSystem: a throw weapon without its throwable template throws nothing", this);
        co_return;
    }
    if (!attackPoint) co_return;
    Launch();
}

void WeaponAttackSystem::AttackParticleEffect() {
    // Both effects are optional, and they play at the press for throws too, since AttackBehaviour
    // does not wait for the release.
    if (muzzleFlash) muzzleFlash->Play();
    if (cartridgeEjection) cartridgeEjection->Play();
}

void WeaponAttackSystem::Register(engine::TypeRegistry& r) {
    // During an interval `delay` shows the time left, while the read-only s_Delay gives the
    // configured length.
    r.Component<WeaponAttackSystem>("Halberd::WeaponAttackSystem")
        .Field("attackType", &WeaponAttackSystem::attackType)
        .Field("attackPoint", &WeaponAttackSystem::attackPoint)
        .Field("bullet", &WeaponAttackSystem::bullet)
        .Field("rayBullet", &WeaponAttackSystem::rayBullet)
        .Field("delay", &WeaponAttackSystem::delay)
        .Field("attackImpulse", &WeaponAttackSystem::attackImpulse)
        .Field("attackRange", &WeaponAttackSystem::attackRange)
        .Field("attackSound", &WeaponAttackSystem::attackSound)
        .Field("emptySound", &WeaponAttackSystem::emptySound)
        .Field("muzzleFlash", &WeaponAttackSystem::muzzleFlash)
        .Field("cartridgeEjection", &WeaponAttackSystem::cartridgeEjection)
        .Field("spreadSystem", &WeaponAttackSystem::spreadSystem)
        .ReadOnly("isAttack", &WeaponAttackSystem::isAttacking)
        .ReadOnly("s_Delay", &WeaponAttackSystem::configuredDelay)
        .Operation("AttackParticleEffect", &WeaponAttackSystem::AttackParticleEffect);
}

}  // namespace Halberd
