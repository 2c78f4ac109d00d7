/*
 * Keeps a sphere's centre and radius; both setters end in ShapeChanged(), and shape() builds a
 * fresh description from the current values.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/scene_io/type_registry.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // A negative radius is stored as 0.
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

Collider::Shape SphereCollider::shape() const {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void SphereCollider::Register(TypeRegistry& r) {
    // Binding the setters means registry writes get the same clamp and ShapeChanged() call.
    r.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace engine
