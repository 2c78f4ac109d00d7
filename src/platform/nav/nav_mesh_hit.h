#pragma once
// What a navigation query found: a point on the mesh and how it was reached.

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace engine {

struct NavMeshHit {
    Vector3 position;                  // the point on the mesh (sampled, or where a ray stopped)
    Vector3 normal;                    // a ray's stop: the normal of the edge it met; else zero
    float distance = Mathf::Infinity;  // from the query's source to `position`
    int mask = 0;                      // area bits of the polygon it lies on (1: walkable)
    bool hit = false;                  // a sample found a point / a ray was stopped
};

}  // namespace engine
