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
MeshData BuildPrimitive(PrimitiveType type);
MeshData BuildFromMesh(const Mesh& mesh);

}  // namespace engine
