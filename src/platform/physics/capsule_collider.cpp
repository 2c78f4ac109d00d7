/*
 * Implements a capsule collider: setters limit or refuse bad input, store the rest and report the
 * change, while shape() derives the final dimensions from what was stored.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // A refused direction leaves the old axis in place and reports no shape change; the warning
    // needs an attached component.
    if (direction < 0 || direction > 2) {
        if (attached())
            runtime().log().Warning("A capsule lies along axis 0, 1 or 2, not " + std::to_string(direction), this);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Collider::Shape CapsuleCollider::shape() const {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.center = center_;
    s.radius = radius_;
    // The limit is applied here and not in the setters, so radius and height can be set in either
    // order. Height 1 with radius 0.8 gives 1.6, and lowering the radius to 0.4 brings the stored
    // 1 back.
    s.height = std::max(height_, 2 * radius_);
    s.direction = direction_;
    return s;
}

void CapsuleCollider::Register(TypeRegistry& r) {
    r.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine
