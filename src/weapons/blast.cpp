/*
 * Splits a blast into gathering and applying, with the caller's vector carrying the colliders from
 * one to the other.
 */
#include "weapons/blast.h"

#include "kit/i_health.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace Halberd {

void CollectBlast(engine::Runtime& runtime, const engine::Vector3& centre, float radius,
                  std::vector<engine::Collider*>& colliders) {
    const auto found = engine::PhysicsWorld::Of(runtime).OverlapSphere(centre, radius);
    // Replaces whatever an earlier blast left in the vector, so no old pointers are hit again.
    colliders.assign(found.begin(), found.end());
}

void ApplyBlast(const std::vector<engine::Collider*>& colliders, const engine::Vector3& centre, float radius,
                float power, int damage) {
    for (engine::Collider* collider : colliders) {
        if (auto* health = collider->gameObject().GetComponent<IHealth>()) health->TakeDamage(damage);
        // Bodies are pushed per collider: two colliders attached to one body give it two pushes.
        if (engine::Rigidbody* body = collider->attachedRigidbody())
            body->AddExplosionForce(power, centre, radius, 3.0f, engine::ForceMode::Force);
    }
}

}  // namespace Halberd
