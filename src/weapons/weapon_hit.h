#pragma once
// Surface traces of a hit: the physic material of the collider hit names the surface,
// and every entry of the ammunition's table with that name places one of its decals
// (a child of what was hit, so it moves and goes with it) and plays one of its sounds.
// No state: shared by the player's rays, bullets and melee weapons and the soldiers.

#include <span>

#include "weapons/weapon_hit_params.h"

namespace engine {
class AudioSource;
class Collider;
struct Collision;
struct ContactPoint;
struct RaycastHit;
struct Vector3;
struct Quaternion;
}  // namespace engine

namespace Halberd::WeaponHit {

void OnRay(std::span<const WeaponHitParams> hitEffects, const engine::RaycastHit& hit,
           engine::AudioSource* audioSource);
void OnCollision(std::span<const WeaponHitParams> hitEffects, const engine::Collision& collision,
                 const engine::ContactPoint& contactPoint, engine::AudioSource* audioSource);

// The rotation a decal gets: its forward along the surface normal, its up towards world
// up, or towards world forward on a floor or ceiling where world up is the normal itself.
engine::Quaternion DecalRotation(const engine::Vector3& normal);

}  // namespace Halberd::WeaponHit
