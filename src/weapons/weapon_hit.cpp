/*
 * Turns a hit into a decal and a sound chosen by surface name. OnRay and OnCollision only unpack
 * their kind of hit into a collider, a point and a normal; Apply does the matching and the random
 * choice for both. DecalRotation supplies the decal's orientation and depends on nothing but the
 * normal.
 */
#include "weapons/weapon_hit.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/raycast_hit.h"

namespace Halberd::WeaponHit {

namespace {

void Apply(std::span<const WeaponHitParams> hitEffects, engine::Collider* collider, const engine::Vector3& point,
           const engine::Vector3& normal, engine::AudioSource* audioSource) {
    // A collider without a physic material has no surface name to match, so it gets neither decal
    // nor sound.
    if (!collider || !collider->sharedMaterial()) return;
    const std::string& surface = collider->sharedMaterial()->name;
    engine::Runtime& runtime = collider->runtime();
    for (const WeaponHitParams& entry : hitEffects) {
        if (entry.SurfaceName != surface) continue;
        if (!entry.HitDecal.empty()) {
            // The index relies on the integer Range leaving out its upper bound: a list of 3 gives
            // 0, 1 or 2. An empty list has no valid index, hence the test above.
            const int k = runtime.random().Range(0, static_cast<int>(entry.HitDecal.size()));
            if (const engine::GameObject* decal = entry.HitDecal[static_cast<std::size_t>(k)].get())
                runtime.Instantiate(*decal, point, DecalRotation(normal), &collider->transform());
            else
                runtime.log().Warning("WeaponHit: the decal list of surface \"" + surface + "\" has an empty entry",
                                      collider);
        }
        // Drawn separately from the decal, so the two lists may differ in length. The clip is
        // checked before the audio source, so an empty entry is reported even when there is
        // nothing to play it on.
        if (!entry.HitSound.empty()) {
            const int k = runtime.random().Range(0, static_cast<int>(entry.HitSound.size()));
            const auto& clip = entry.HitSound[static_cast<std::size_t>(k)];
            if (!clip)
                runtime.log().Warning("WeaponHit: the sound list of surface \"" + surface + "\" has an empty entry",
                                      collider);
            else if (audioSource)
                audioSource->PlayOneShot(clip);
        }
    }
}

}  // namespace

engine::Quaternion DecalRotation(const engine::Vector3& normal) {
    const engine::Vector3 forward = normal.normalized();
    // A zero normal has no direction to look along, so the decal stays unrotated.
    if (forward == engine::Vector3::zero()) return engine::Quaternion::identity();
    // Looking straight up or down, world up gives no sideways axis: take world forward.
    const bool vertical = std::abs(engine::Vector3::Dot(forward, engine::Vector3::up())) > 0.9999f;
    // A wall normal of (0, 0, 1) has a dot product of 0 with world up and keeps up as its
    // reference; a floor's (0, 1, 0) gives 1 and a ceiling's -1, and both switch to world forward.
    return engine::Quaternion::LookRotation(forward, vertical ? engine::Vector3::forward() : engine::Vector3::up());
}

void OnRay(std::span<const WeaponHitParams> hitEffects, const engine::RaycastHit& hit,
           engine::AudioSource* audioSource) {
    Apply(hitEffects, hit.collider, hit.point, hit.normal, audioSource);
}

// The surface comes from the collision as a whole, but place and normal come from the one contact
// the caller picked.
void OnCollision(std::span<const WeaponHitParams> hitEffects, const engine::Collision& collision,
                 const engine::ContactPoint& contactPoint, engine::AudioSource* audioSource) {
    Apply(hitEffects, collision.collider, contactPoint.point, contactPoint.normal, audioSource);
}

}  // namespace Halberd::WeaponHit
