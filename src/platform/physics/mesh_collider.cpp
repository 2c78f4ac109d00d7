/*
 * Describes a shared mesh as a collider shape and signals the base class on every assignment.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Follows the store, so shape() already gives the new mesh.
    ShapeChanged();
}

Collider::Shape MeshCollider::shape() const {
    Shape s;
    s.kind = ShapeKind::Mesh;
    // Borrowed from mesh_; null while none is set.
    s.mesh = mesh_.get();
    return s;
}

void MeshCollider::Register(TypeRegistry& r) {
    r.Component<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("mesh", &MeshCollider::mesh, &MeshCollider::SetMesh);
}

}  // namespace engine
