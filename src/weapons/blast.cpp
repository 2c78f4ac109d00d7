#include "weapons/blast.h"

#include "kit/i_health.h"
#include "level/destructable.h"
#include "level/witch_hit.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace Halberd {

void CollectBlast(engine::Runtime& runtime, const engine::Vector3& centre, float radius,
                  std::vector<engine::Collider*>& colliders) {
    const auto found = engine::PhysicsWorld::Of(runtime).OverlapSphere(centre, radius);
    colliders.assign(found.begin(), found.end());
}

namespace {

// The object a hit lands on, as the ray attack reads it: the body's, else the collider's.
engine::GameObject& HitObject(engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

}  // namespace

void ApplyBlast(const std::vector<engine::Collider*>& colliders, const engine::Vector3& centre, float radius,
                float power, int damage) {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        engine::Collider* collider = colliders[i];
        if (auto* health = collider->gameObject().GetComponent<IHealth>()) health->TakeDamage(damage);
        if (engine::Rigidbody* body = collider->attachedRigidbody())
            body->AddExplosionForce(power, centre, radius, 3.0f, engine::ForceMode::Force);
        // A blast is one hit on each skull and witch it reaches, however many of their
        // colliders it touches: without it the launcher and the grenades could never
        // break a skull, and a level played with them could not be won.
        engine::GameObject& object = HitObject(*collider);
        bool seen = false;
        for (std::size_t k = 0; k < i && !seen; ++k) seen = &HitObject(*colliders[k]) == &object;
        if (seen) continue;
        if (auto* skull = object.GetComponent<Destructable>()) skull->DeductHealth();
        if (auto* witch = object.GetComponent<WitchHit>()) witch->EnableShield();
    }
}

}  // namespace Halberd
