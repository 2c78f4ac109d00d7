#pragma once
// Triangle lists the renderer uploads once: the built-in primitives, and mesh assets
// turned into the same vertex layout (flat normals from their faces).

#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/render/primitive_type.h"

namespace engine {

class Mesh;

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front
    Vector3 boundsCenter;                // a sphere around every vertex, in the mesh's space
    float boundsRadius = 0;
};

// Cube 1 x 1 x 1, sphere of diameter 1, capsule and cylinder 2 high and 1 across (along
// Y), plane 10 x 10 facing up, quad 1 x 1 facing -Z. None gives an empty mesh.
// `detail` 0 is the finest; the sphere and capsule have coarser ones (1, 2) for when
// they look small: a skull far down the hall needs a tenth of the triangles.
inline constexpr int kPrimitiveDetails = 3;
MeshData BuildPrimitive(PrimitiveType type, int detail = 0);
// Whether a primitive's coarser details differ from its finest.
constexpr bool HasDetails(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule;
}
MeshData BuildFromMesh(const Mesh& mesh);

}  // namespace engine
