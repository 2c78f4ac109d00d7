#pragma once
// The answer of a ray cast or a sphere cast: where it hit what.

#include "platform/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders: as the world's default says (queries hit
// triggers unless the world is told otherwise), never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point;       // on the surface hit
    Vector3 normal;      // of that surface, facing the caster
    float distance = 0;  // from the origin along the direction (a sphere's centre travel)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    Transform* transform = nullptr;  // the rigid body's transform, else the collider's
    int triangleIndex = -1;          // the triangle of a mesh collider; -1 otherwise
};

}  // namespace engine
