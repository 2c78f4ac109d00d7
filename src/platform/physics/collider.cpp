/*
 * Ties a collider's settings to its record in the physics world. OnEnable adds the collider and
 * keeps the handle, OnDisable resets it, and in between changes reach the world through that
 * handle. While the handle is empty a setter only stores its value.
 */
#include "platform/physics/collider.h"

#include "platform/core/runtime.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // ColliderChanged gets the record and not the new flag, so the flag has to be stored before
    // this call.
    ShapeChanged();
}

// Unlike SetIsTrigger this has no equality check: setting the same material again still notifies
// the world.
void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    if (handle_) detail::WorldImpl::Of(*handle_.world()).MaterialChanged(*handle_.get());
}

Rigidbody* Collider::attachedRigidbody() const {
    const detail::ColliderRecord* r = handle_.get();
    // Both tests are needed: the record is null without a handle, and its body is null for a
    // static collider.
    return r && r->body ? r->body->rb : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!handle_) return position;
    return detail::FromBt(detail::WorldImpl::Of(*handle_.world()).ClosestPoint(*handle_.get(), detail::ToBt(position)));
}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(runtime());
    handle_ = detail::ColliderHandle(world, world.impl().AddCollider(*this));
}

void Collider::OnDisable() { handle_.Reset(true); }

void Collider::OnLayerChanged() {
    if (handle_) detail::WorldImpl::Of(*handle_.world()).StoreLayers(*handle_.get());
}

void Collider::ShapeChanged() {
    if (handle_) detail::WorldImpl::Of(*handle_.world()).ColliderChanged(*handle_.get());
}

void Collider::Register(TypeRegistry& r) {
    r.Component<Collider>("Collider")
        .Field("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Field("material", &Collider::sharedMaterial, &Collider::SetSharedMaterial)
        .ReadOnly("attachedRigidbody", &Collider::attachedRigidbody);
}

}  // namespace engine
