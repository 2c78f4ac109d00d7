/*
 * Holds a character capsule's settings and passes its moves to the physics world. Setters for
 * values that shape() reports also call ShapeChanged. Move filters out calls that should do
 * nothing and leaves the actual motion to WorldImpl, which can reach the private state as a
 * friend.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/physics/detail/flag_codec.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void CharacterController::SetHeight(float height) {
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

// The slope limit and step offset are not part of shape(), so changing them needs no ShapeChanged.
void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f); }
void CharacterController::SetStepOffset(float offset) { stepOffset_ = std::max(offset, 0.0f); }

void CharacterController::SetSkinWidth(float width) {
    skinWidth_ = std::max(width, 0.0001f);
    ShapeChanged();
}

void CharacterController::SetMinMoveDistance(float distance) { minMoveDistance_ = std::max(distance, 0.0f); }

CollisionFlags CharacterController::Move(const Vector3& delta) {
    // Without a handle, or while inactive, the flags and velocity of the last move stay as they
    // were, though None is returned.
    if (!handle_ || !isActiveAndEnabled()) return CollisionFlags::None;
    // Compares squares to avoid a square root. The default 0.001 skips a delta of 0.0005 but not
    // one of exactly 0.001; with a minimum of 0 even a zero delta goes through.
    if (delta.sqrMagnitude() < minMoveDistance_ * minMoveDistance_) {
        velocity_ = Vector3::zero();
        // The earlier flags are kept, so a character that was grounded still is after a move too
        // short to count.
        return collisionFlags_;
    }
    return detail::WorldImpl::Of(*handle_.world()).MoveController(*handle_.get(), delta, time().deltaTime());
}

Collider::Shape CharacterController::shape() const {
    Shape s;
    s.kind = ShapeKind::Controller;
    s.center = center_;
    s.radius = radius_;
    // Height 1 with radius 0.6 is reported as 1.2; the stored height is untouched.
    s.height = std::max(height_, 2 * radius_);
    s.skinWidth = skinWidth_;
    return s;
}

void CharacterController::Register(TypeRegistry& r) {
    r.Component<CharacterController>("CharacterController")
        .Field("height", &CharacterController::height, &CharacterController::SetHeight)
        .Field("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Field("center", &CharacterController::center, &CharacterController::SetCenter)
        .Field("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset)
        .Field("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance, &CharacterController::SetMinMoveDistance)
        .ReadOnly("isGrounded", &CharacterController::isGrounded)
        .ReadOnly("velocity", &CharacterController::velocity)
        .ReadOnly("collisionFlags", &CharacterController::collisionFlags)
        .Operation("Move", &CharacterController::Move);
}

}  // namespace engine
