#pragma once
// The blast shared by physical bullets and grenades: every collider in a sphere, in the
// order the world returns them; each one's own object is damaged through its health
// component, and each body is pushed away with an upward lift of 3 as a continuous force.
// Skulls and witches answer only to rays: a blast in their midst leaves them be.

#include <vector>

#include "platform/math/vector3.h"

namespace engine {
class Collider;
class Runtime;
}  // namespace engine

namespace Halberd {

// Fills `colliders` with what the sphere touches (the world's result span is reused by the
// next query, and damage may well run one).
void CollectBlast(engine::Runtime& runtime, const engine::Vector3& centre, float radius,
                  std::vector<engine::Collider*>& colliders);
void ApplyBlast(const std::vector<engine::Collider*>& colliders, const engine::Vector3& centre, float radius,
                float power, int damage);

}  // namespace Halberd
