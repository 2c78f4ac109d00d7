#pragma once
// A physical bullet: spawned by a physical weapon, it flies under physics, and at every
// impact leaves the surface's traces, damages what it struck and everything with health
// in its blast, pushes bodies away and, if told to, disappears. It is gone after its
// lifetime in any case.
//
// What it struck directly is damaged once by the impact and once more by the blast when
// one of its colliders lies in the sphere, and a target is damaged once per collider in
// the sphere: the heavy guns were balanced on those sums.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "weapons/weapon_hit_params.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace Halberd {

class PhysicsBullet : public engine::Component {
public:
    int damage = 0;        // on the object struck and on every health component in the blast
    float radius = 0;      // blast radius around the bullet at impact
    float power = 0;       // explosion force on bodies in the blast
    float lifetime = 0;    // seconds until it is removed anyway
    int numberBullet = 1;  // bullets per shot, read by the attack system
    float variance = 0;    // degrees of scatter when several go out per shot
    bool destroyOnHit = false;
    std::vector<WeaponHitParams> bulletHitEffects;
    engine::Ref<engine::AudioSource> audioSource;  // found on the bullet at start

    // --- properties ---------------------------------------------------------------------------
    int Damage() const { return damage; }
    void SetDamage(int v) { damage = v; }
    float Radius() const { return radius; }
    void SetRadius(float v) { radius = v; }
    float Power() const { return power; }
    void SetPower(float v) { power = v; }
    float Lifetime() const { return lifetime; }
    void SetLifetime(float v) { lifetime = v; }
    int NumberBullet() const { return numberBullet; }
    void SetNumberBullet(int v) { numberBullet = v; }
    float Variance() const { return variance; }
    void SetVariance(float v) { variance = v; }
    bool DestroyOnHit() const { return destroyOnHit; }
    void SetDestroyOnHit(bool v) { destroyOnHit = v; }

    // --- operations ---------------------------------------------------------------------------
    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void ExplosionForce(float explosionPower, float explosionRadius);
    virtual void OnHitDamage(const engine::Collision& collision, int damageValue);
    virtual engine::Routine LifeTime(float time);

    static void Register(engine::TypeRegistry& r);

private:
    std::vector<engine::Collider*> inBlast_;  // kept between impacts, grown only
};

}  // namespace Halberd
