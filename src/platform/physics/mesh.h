#pragma once
// Triangle geometry from content, as a mesh collider uses it: positions in the owning
// object's space and three indices per triangle. Front faces wind clockwise seen from
// the front (left-handed, like Vector3::Cross): a ray that reaches a face from behind
// passes through it, so a ray starting inside a closed mesh does not hit it.

#include <vector>

#include "platform/math/vector3.h"
#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
