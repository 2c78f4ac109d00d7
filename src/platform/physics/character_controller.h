#pragma once
// CharacterController: an upright capsule that moves only when told, by Move(delta).
// It collides with every non-trigger collider outside its own object and children,
// slides along what it runs into, climbs steps up to `stepOffset` and refuses slopes
// steeper than `slopeLimit`. It keeps `skinWidth` of clearance from what it touches.
// Rigid bodies do not push it; it pushes them only through its hit callback:
// OnControllerColliderHit on the components of its object, once per collider it ran
// into, at the end of each Move. While those run, collisionFlags() still tells the
// move before and velocity() the velocity this move asked for (delta over the frame
// time), so a push can use how hard it ran into a crate that stopped it. For triggers
// it is a collider like any other.
//
// Grounded: the last Move touched something below (its down pass, or ground it could
// walk on, met while sliding).

#include <cstdint>

#include "platform/physics/collider.h"

namespace engine {

enum class CollisionFlags : std::uint32_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(CollisionFlags value, CollisionFlags bits) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(bits)) != 0;
}

class CharacterController;

// One collider the controller ran into during a Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's rigid body, if any
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the collider's transform
    Vector3 point;                     // where the capsule touched it
    Vector3 normal;                    // its surface normal there
    Vector3 moveDirection;             // the direction the capsule was going
    float moveLength = 0;              // how far it went in that direction before touching
};

class CharacterController final : public Collider {
public:
    // --- settings ---------------------------------------------------------------------------
    float height() const { return height_; }
    void SetHeight(float height);  // end to end; never less than two radii
    float radius() const { return radius_; }
    void SetRadius(float radius);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);  // 0..180
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);  // at least 0
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);  // at least 0.0001
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);  // shorter moves do nothing

    // --- moving -------------------------------------------------------------------------------------
    // Moves by `delta` (world) as far as the level allows; returns the sides it touched.
    // Does nothing while disabled or hidden.
    CollisionFlags Move(const Vector3& delta);

    // --- state of the last move ----------------------------------------------------------------------
    bool isGrounded() const { return HasAny(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // How far the last Move took it, over the frame time it was made in (the fixed step
    // inside a physics step).
    const Vector3& velocity() const { return velocity_; }

    Shape shape() const override;

    static void Register(TypeRegistry& registry);

private:
    friend struct detail::WorldImpl;

    float height_ = 2;
    float radius_ = 0.5f;
    Vector3 center_;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace engine
