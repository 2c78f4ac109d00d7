#pragma once
// A soldier's weapon, owned by its behaviour: `Shoot` is called in every frame the
// soldier is in range and fires when its own countdown allows, one or more instant rays
// from the muzzle at the target's position. The countdown runs only during calls, so the
// first shot comes one full period after shooting starts and a soldier out of range keeps
// its countdown where it was. Sound and muzzle effects play even when no ray reaches.

#include <array>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_system.h"
#include "platform/math/vector3.h"
#include "platform/scene_io/record_codec.h"
#include "weapons/ray_bullet.h"

namespace engine {
struct RaycastHit;
}

namespace Halberd::AI {

class AIAttack {
public:
    struct Attack {
        std::shared_ptr<RayBullet> rayBullet;
        float delay = 0;  // the period in scene data; at run time the running countdown
        float attackImpulse = 0;
        float attackRange = 0;
        std::shared_ptr<engine::AudioClip> attackSound;
        std::shared_ptr<engine::AudioClip> emptySound;  // carried, never played
    };

    virtual ~AIAttack() = default;

    engine::Ref<engine::Transform> attackPoint;
    Attack shoot;
    Attack melee;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    engine::Ref<engine::ParticleSystem> cartridgeEjection;
    engine::Ref<engine::AudioSource> audioSource;
    std::array<float, 2> s_Delay{};  // the configured periods: shooting, melee

    virtual void Initialize(engine::AudioSource* source);
    virtual void Shoot(engine::Vector3 direction);
    virtual void Impact(engine::Vector3 direction);
    virtual bool Delay(float& delay, float s_Delay);
    virtual void SendDamage(const engine::RaycastHit& raycastHit, int damage);
    virtual void AttackParticleEffect();

    engine::Transform* AttackPoint() const { return attackPoint.get(); }
    void SetAttackPoint(engine::Transform* value) { attackPoint = value; }
    Attack& Shoot1() { return shoot; }
    void SetShoot1(const Attack& value) { shoot = value; }
    Attack& Melee() { return melee; }
    void SetMelee(const Attack& value) { melee = value; }
    engine::ParticleSystem* MuzzleFlash() const { return muzzleFlash.get(); }
    void SetMuzzleFlash(engine::ParticleSystem* value) { muzzleFlash = value; }
    engine::ParticleSystem* CartridgeEjection() const { return cartridgeEjection.get(); }
    void SetCartridgeEjection(engine::ParticleSystem* value) { cartridgeEjection = value; }
    engine::AudioSource* AudioSource() const { return audioSource.get(); }
    void SetAudioSource(engine::AudioSource* value) { audioSource = value; }

private:
    // One ray at `target`; `push` is the direction a hit rigid body is pushed along.
    void Fire(const Attack& attack, engine::Vector3 target, engine::Vector3 push);
};

}  // namespace Halberd::AI

template <>
struct engine::RecordFields<Halberd::AI::AIAttack::Attack> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"rayBullet", &Halberd::AI::AIAttack::Attack::rayBullet},
                        RecordField{"delay", &Halberd::AI::AIAttack::Attack::delay},
                        RecordField{"attackImpulse", &Halberd::AI::AIAttack::Attack::attackImpulse},
                        RecordField{"attackRange", &Halberd::AI::AIAttack::Attack::attackRange},
                        RecordField{"attackSound", &Halberd::AI::AIAttack::Attack::attackSound},
                        RecordField{"emptySound", &Halberd::AI::AIAttack::Attack::emptySound});
};

template <>
struct engine::RecordFields<Halberd::AI::AIAttack> {
    static constexpr auto fields = std::make_tuple(
        RecordField{"attackPoint", &Halberd::AI::AIAttack::attackPoint},
        RecordField{"shoot", &Halberd::AI::AIAttack::shoot}, RecordField{"melee", &Halberd::AI::AIAttack::melee},
        RecordField{"muzzleFlash", &Halberd::AI::AIAttack::muzzleFlash},
        RecordField{"cartridgeEjection", &Halberd::AI::AIAttack::cartridgeEjection});
};
