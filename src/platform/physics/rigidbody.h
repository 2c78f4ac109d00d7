#pragma once
// Rigidbody: puts its object under the simulation. The colliders on its object and on
// the children below it (down to the next rigid body) make up its shape; the service
// moves the body every physics step and writes the result into the transform.
//
// Moving the transform of a body from code teleports it (keeping its velocity). A
// kinematic body is moved only that way, pushes dynamic bodies out of its path and is
// never pushed itself.
//
// Forces: a force (ForceMode::Force, Acceleration) acts during the next physics step
// only; an impulse (Impulse, VelocityChange) changes the velocity at once. Drag slows
// the body by the factor 1 / (1 + drag x step) every step.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/detail/physics_handle.h"

namespace engine {

class TypeRegistry;

enum class ForceMode {
    Force = 0,           // newtons, over the next step; scaled by 1 / mass
    Impulse = 1,         // newton-seconds, at once; scaled by 1 / mass
    VelocityChange = 2,  // metres per second, at once; mass ignored
    Acceleration = 5,    // metres per second squared, over the next step; mass ignored
};

// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = ((1u << 1) | (1u << 2) | (1u << 3)) | ((1u << 4) | (1u << 5) | (1u << 6)),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints value, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(bits)) != 0;
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = delete;  // copies go through the registered fields
    ~Rigidbody() override;

    // --- settings ---------------------------------------------------------------------------
    float mass() const { return mass_; }
    void SetMass(float mass);  // at least 1e-7 kg
    float drag() const { return drag_; }
    void SetDrag(float drag);  // at least 0
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);  // at least 0
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);  // a body that stops being kinematic starts at rest
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // --- motion -----------------------------------------------------------------------------------
    // A kinematic body reports the velocity its moves gave it in the last step.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second about the world axes
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 position() const;  // of its object
    Quaternion rotation() const;
    void MovePosition(const Vector3& position);  // places the object (a teleport for a dynamic body)
    void MoveRotation(const Quaternion& rotation);
    // Where the body's mass sits: the middle of its colliders, weighted by their volumes.
    Vector3 worldCenterOfMass() const;

    // --- forces (ignored while kinematic or out of the world) ------------------------------------------
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes at a world point: the part off the centre of mass turns the body too.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A blast: full `explosionForce` at the centre, falling linearly to 0 at `explosionRadius`
    // (a radius of 0 reaches everywhere at full strength), measured to the closest point of
    // the body's colliders. It pushes the centre of mass away from the centre lowered by
    // `upwardsModifier`, which lifts what it throws.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // --- sleep --------------------------------------------------------------------------------------------
    // A body at rest for a while sleeps: it stops being simulated until something touches
    // or pushes it.
    bool isSleeping() const;
    void Sleep();  // stops it where it is
    void WakeUp();

    bool inWorld() const { return static_cast<bool>(handle_); }

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldImpl;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Set while out of the world, given to the body when it joins.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::BodyHandle handle_;
};

}  // namespace engine
