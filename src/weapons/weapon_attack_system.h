#pragma once
// Makes a weapon fire. Every frame it reads "Fire"; when the weapon is ready, loaded and
// not reloading it fires one shot: spread aims the muzzle, the shot sound plays, the
// shot goes out as rays, physical bullets or a thrown object, the magazine loses one
// bullet, muzzle flash and cartridge play, recoil kicks the camera and the fire interval
// starts. It also watches the ammunition for the level: with the magazine and the spare
// bullets both at 0 the level fails half a second later, unless it was completed.
//
// Kept as the guns always played: every weapon fires automatically while "Fire" is held;
// the interval is counted in whole frames (the shot's own frame already counts); a
// throw spends its bullet at the press; an ammunition with 0 pellets still spends a
// bullet; and the out-of-ammunition test starts one more failure sequence every frame
// both counts stay at 0 (they all end the same way).

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/fx/particle_system.h"
#include "weapons/attack_type.h"
#include "weapons/ray_bullet.h"
#include "weapons/spread_system.h"

namespace engine {
class TypeRegistry;
struct RaycastHit;
}  // namespace engine

namespace Halberd {

class PhysicsBullet;
class WeaponAnimationSystem;
class WeaponReloadSystem;

class WeaponAttackSystem : public engine::Component {
public:
    // The rewarded ammunition refill, run by the held weapon after the interval
    // countdown and before the out-of-ammunition test. Installed by the ads code; the
    // weapons know nothing of ads.
    using RefillStep = void (*)(WeaponAttackSystem& weapon);
    static void SetRefillStep(RefillStep step) { refillStep_ = step; }
    static RefillStep refillStep() { return refillStep_; }

    // --- settings, from the weapon template ------------------------------------------------------
    AttackType attackType = AttackType::RayCast;
    engine::Ref<engine::Transform> attackPoint;     // the muzzle; its local rotation is overwritten per shot
    engine::Ref<engine::Transform> bullet;          // Physics: the bullet template; Throw: the throwable
    std::shared_ptr<Halberd::RayBullet> rayBullet;  // RayCast: the ammunition
    float delay = 0;                                // fire interval, seconds
    float attackImpulse = 0;                        // launch impulse; push on bodies hit by rays
    float attackRange = 0;                          // RayCast: ray length; Throw: seconds from press to release
    std::shared_ptr<engine::AudioClip> attackSound;
    std::shared_ptr<engine::AudioClip> emptySound;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    engine::Ref<engine::ParticleSystem> cartridgeEjection;
    Halberd::SpreadSystem spreadSystem;

    // --- found at start --------------------------------------------------------------------------------
    engine::Ref<WeaponReloadSystem> weaponReloadSystem;
    engine::Ref<WeaponAnimationSystem> weaponAnimationSystem;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<Halberd::PhysicsBullet> physicsBullet;  // Physics: on the bullet template

    // --- properties --------------------------------------------------------------------------------------
    AttackType W_AttackType() const { return attackType; }
    void SetW_AttackType(AttackType v) { attackType = v; }
    engine::Transform* AttackPoint() const { return attackPoint.get(); }
    void SetAttackPoint(engine::Transform* v) { attackPoint = v; }
    engine::Transform* Bullet() const { return bullet.get(); }
    void SetBullet(engine::Transform* v) { bullet = v; }
    const std::shared_ptr<Halberd::RayBullet>& RayBullet() const { return rayBullet; }
    void SetRayBullet(std::shared_ptr<Halberd::RayBullet> v) { rayBullet = std::move(v); }
    float Delay1() const { return delay; }
    void SetDelay1(float v) { delay = v; }
    float AttackImpulse() const { return attackImpulse; }
    void SetAttackImpulse(float v) { attackImpulse = v; }
    float AttackRange() const { return attackRange; }
    void SetAttackRange(float v) { attackRange = v; }
    Halberd::SpreadSystem& SpreadSystem() { return spreadSystem; }
    bool isAttacking() const { return isAttack; }
    float configuredDelay() const { return s_Delay; }

    // --- operations --------------------------------------------------------------------------------------
    virtual void AttackBehaviour();
    virtual void RayCastAttack();
    virtual void PhysicsAttack();
    virtual engine::Routine ThrowAttack(float time);
    virtual void Delay();
    virtual void SendDamage(const engine::RaycastHit& hit, int damage);
    virtual void AttackParticleEffect();

    void OnStart() override;
    void OnUpdate() override { AttackBehaviour(); }

    static void Register(engine::TypeRegistry& r);

private:
    engine::Routine OutOfAmmo();
    // A copy of `bullet` at the muzzle, launched along it.
    void Launch();
    void Scatter(float variance);

    bool isAttack = false;
    float s_Delay = 0;
    bool warnedNoAmmunition_ = false;

    static inline RefillStep refillStep_ = nullptr;
};

}  // namespace Halberd
