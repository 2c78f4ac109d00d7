/*
 * Runs a bullet from its first frame to its removal. The start finds the audio source and begins
 * the lifetime countdown, while each new contact leaves traces, deals direct damage and then sets
 * off the blast. Both paths can end in destroying the bullet's own object.
 */
#include "weapons/physics_bullet.h"

#include <limits>

#include "kit/i_health.h"
#include "platform/core/runtime.h"
#include "platform/physics/collision.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/blast.h"
#include "weapons/ray_bullet.h"
#include "weapons/weapon_hit.h"

namespace Halberd {

void PhysicsBullet::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
    // The wait is passed by value here, so changing the lifetime later does not move a countdown
    // already running.
    StartRoutine(LifeTime(lifetime));
}

engine::Routine PhysicsBullet::LifeTime(float wait) {
    co_await engine::WaitForSeconds(wait);
    runtime().Destroy(&gameObject());
}

void PhysicsBullet::OnCollisionEnter(const engine::Collision& collision) {
    // A contact reported without points has nowhere to put a decal; it still hits.
    if (collision.contactCount > 0)
        WeaponHit::OnCollision(bulletHitEffects, collision, collision.GetContact(0), audioSource.get());
    // Direct damage comes before the blast: with damage 40 and one of the target's colliders in
    // the sphere, its health component is sent 40 twice, 80 in all.
    OnHitDamage(collision, damage);
    ExplosionForce(power, radius);
    // Without this flag the bullet lives on, and every later contact repeats the whole sequence,
    // blast included.
    if (destroyOnHit) runtime().Destroy(&gameObject());
}

void PhysicsBullet::OnHitDamage(const engine::Collision& collision, int damageValue) {
    if (!collision.gameObject) return;
    if (auto* health = collision.gameObject->GetComponent<IHealth>()) health->TakeDamage(damageValue);
}

void PhysicsBullet::ExplosionForce(float explosionPower, float explosionRadius) {
    const engine::Vector3 centre = transform().position();
    CollectBlast(runtime(), centre, explosionRadius, inBlast_);
    // Blast damage comes from the field, not from the value handed to OnHitDamage.
    ApplyBlast(inBlast_, centre, explosionRadius, explosionPower, damage);
}

void PhysicsBullet::Register(engine::TypeRegistry& r) {
    r.Component<PhysicsBullet>("Halberd::PhysicsBullet")
        .Field("damage", &PhysicsBullet::damage)
        .Field("radius", &PhysicsBullet::radius)
        .Field("power", &PhysicsBullet::power)
        .Field("lifetime", &PhysicsBullet::lifetime)
        .Field("numberBullet", &PhysicsBullet::numberBullet)
        .Range(std::numeric_limits<int>::min(), RayBullet::kMaxPellets)
        .Field("variance", &PhysicsBullet::variance)
        .Field("destroyOnHit", &PhysicsBullet::destroyOnHit)
        .Field("bulletHitEffects", &PhysicsBullet::bulletHitEffects)
        .ReadOnly("audioSource", &PhysicsBullet::audioSource);
}

}  // namespace Halberd
