/*
 * Implements a box-shaped collider whose setters store a value and then report the change, and
 * whose shape() packs the stored values.
 */
#include "platform/physics/box_collider.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    // Called after the store, because shape() reads the members and must already see the new
    // value.
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

Collider::Shape BoxCollider::shape() const {
    Shape s;
    s.kind = ShapeKind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void BoxCollider::Register(TypeRegistry& r) {
    r.Component<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace engine
