#pragma once
// Level geometry: the triangles of a mesh, static. Under a rigid body the mesh follows
// the body's object like a kinematic shape but never takes part in the body's mass.
// The collider keeps its own copy of the triangles: changing the mesh afterwards needs
// SetMesh again.

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/mesh.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh);

    Shape shape() const override;

    static void Register(TypeRegistry& registry);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
