/*
 * Implements the rigid body component as a front for a Bullet body owned through handle_. While
 * enabled, the handle leads to the live body; without one, setters just store values and forces do
 * nothing. Settings are kept in members and the world is told of each change, while velocities are
 * read from and written to the live body. Pushing a body or setting its velocity ends by waking
 * it, and kinematic bodies ignore both.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/physics/detail/flag_codec.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Both helpers dereference the handle without a check, so callers must test handle_ first.
detail::WorldImpl& WorldOf(const detail::BodyHandle& handle) { return detail::WorldImpl::Of(*handle.world()); }
btRigidBody& BodyOf(const detail::BodyHandle& handle) { return *handle.get()->body; }
// Wakes the body, and tells the world it may move again.
void Awaken(const detail::BodyHandle& handle) {
    // The forced form activates the body whatever its collision flags say.
    handle.get()->body->activate(true);
    WorldOf(handle).Wake(*handle.get());
}
}  // namespace

Rigidbody::~Rigidbody() = default;

// --- settings -----------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Bullet takes a mass of zero to mean a static body, so the mass is held just above it:
    // SetMass(0) stores 1e-7.
    mass_ = std::max(mass, 1e-7f);
    if (handle_) WorldOf(handle_).BodyMassChanged(*handle_.get());
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (handle_) WorldOf(handle_).BodySettingsChanged(*handle_.get());
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (handle_) WorldOf(handle_).BodySettingsChanged(*handle_.get());
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (handle_) WorldOf(handle_).BodySettingsChanged(*handle_.get());
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the current value again must not reach the reset below, which would wipe the stored
    // velocities.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Leaving the kinematic state starts from rest: the stored velocities are cleared before the
    // world is told of the change.
    if (!kinematic) velocity_ = angularVelocity_ = Vector3::zero();
    if (handle_) WorldOf(handle_).KinematicChanged(*handle_.get());
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (handle_) WorldOf(handle_).BodySettingsChanged(*handle_.get());
}

// --- motion -------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // The simulation changes the live velocity, so velocity_ counts only while there is no body.
    return handle_ ? detail::FromBt(BodyOf(handle_).getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!handle_) {
        velocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = BodyOf(handle_);
    // The factor works per axis and is 0 where movement is locked: (3,4,5) with a factor of
    // (1,0,1) sets (3,0,5). Without it a locked axis would be given a speed.
    body.setLinearVelocity(detail::ToBt(velocity) * body.getLinearFactor());
    Awaken(handle_);
}

Vector3 Rigidbody::angularVelocity() const {
    return handle_ ? detail::FromBt(BodyOf(handle_).getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!handle_) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = BodyOf(handle_);
    // The angular factor does the same for locked rotation axes.
    body.setAngularVelocity(detail::ToBt(velocity) * body.getAngularFactor());
    Awaken(handle_);
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
// Both moves write straight to the transform, with or without a body, and sweep nothing on the
// way.
void Rigidbody::MovePosition(const Vector3& position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

Vector3 Rigidbody::worldCenterOfMass() const {
    return handle_ ? detail::FromBt(BodyOf(handle_).getCenterOfMassPosition()) : transform().position();
}

// --- forces -------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!handle_ || isKinematic_) return;
    btRigidBody& body = BodyOf(handle_);
    const btVector3 f = detail::ToBt(force);
    // Forces gather until the next step, while impulses change the velocity at once. The two
    // mass-free modes multiply by mass_ so that Bullet's division cancels it: at mass 2, a value
    // of 10 accelerates by 5 as Force and by 10 as Acceleration.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * mass_); break;
    }
    // Bullet's apply functions do not wake a body, so without this a sleeping one would not
    // respond.
    Awaken(handle_);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!handle_ || isKinematic_) return;
    btRigidBody& body = BodyOf(handle_);
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        // The mass-free modes set the angular velocity directly, which leaves the inertia out of
        // it. The angular factor has to be applied by hand here to keep locked axes still.
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
        case ForceMode::Acceleration: {
            // Acceleration is turned into one step's worth of velocity, added right away: 10 over
            // a step of 0.02 adds 0.2. It is meant for one call per fixed step.
            const float step = time().fixedDeltaTime();
            body.setAngularVelocity(body.getAngularVelocity() + t * step * body.getAngularFactor());
            break;
        }
    }
    Awaken(handle_);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!handle_ || isKinematic_) return;
    btRigidBody& body = BodyOf(handle_);
    const btVector3 f = detail::ToBt(force);
    // Bullet wants the point relative to the centre of mass, in world axes. For a centre at
    // (1,0,0) and a position of (1,2,0) the arm is (0,2,0); a zero arm gives no spin.
    const btVector3 arm = detail::ToBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(f * mass_, arm); break;
    }
    Awaken(handle_);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!handle_ || isKinematic_) return;
    // The falloff is measured to the nearest point of the colliders, so a large body is reached as
    // soon as its surface is, and an explosion inside a solid collider acts at distance zero.
    const Vector3 closest = WorldOf(handle_).ClosestPointOnBody(*handle_.get(), explosionPosition);
    const float distance = Vector3::Distance(closest, explosionPosition);
    float strength = explosionForce;
    // A radius of zero or less means no limit and no falloff. Otherwise strength drops linearly to
    // 0 at the edge: force 500, radius 10 and distance 4 give 300.
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        strength *= 1 - distance / explosionRadius;
    }
    // Lowering the centre tilts the push upwards: what is thrown flies up as well as out.
    const Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    // The direction runs to the centre of mass, not to the nearest point. With the explosion at
    // the origin, a modifier of 1 and the centre at (1,0,0), it is about (0.71,0.71,0).
    Vector3 direction = (worldCenterOfMass() - from).normalized();
    // An explosion exactly at the centre has no direction of its own, so it pushes up.
    if (direction.sqrMagnitude() == 0) direction = Vector3::up();
    AddForce(direction * strength, mode);
}

// --- sleep --------------------------------------------------------------------------------

bool Rigidbody::isSleeping() const {
    return handle_ && !isKinematic_ && BodyOf(handle_).getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!handle_ || isKinematic_) return;
    btRigidBody& body = BodyOf(handle_);
    // The velocities are cleared first, so that the body does not resume its old motion when it is
    // woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (handle_ && !isKinematic_) Awaken(handle_);
}

// --- steps --------------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(runtime());
    // From this assignment on, getters and setters work on the live body instead of the stored
    // values.
    handle_ = detail::BodyHandle(world, world.impl().AddBody(*this));
}

void Rigidbody::OnDisable() { handle_.Reset(true); }

// Writable fields go through their setters, so values coming from the registry are clamped and
// passed on like any other: a mass of -5 becomes 1e-7. Sleep state and centre of mass are derived
// from the body and can only be read.
void Rigidbody::Register(TypeRegistry& r) {
    r.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Field("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Field("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Field("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Field("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .ReadOnly("isSleeping", &Rigidbody::isSleeping)
        .ReadOnly("worldCenterOfMass", &Rigidbody::worldCenterOfMass)
        .Operation("AddForce", &Rigidbody::AddForce)
        .Operation("AddTorque", &Rigidbody::AddTorque)
        .Operation("AddForceAtPosition", &Rigidbody::AddForceAtPosition)
        .Operation("AddExplosionForce", &Rigidbody::AddExplosionForce)
        .Operation("MovePosition", &Rigidbody::MovePosition)
        .Operation("MoveRotation", &Rigidbody::MoveRotation)
        .Operation("Sleep", &Rigidbody::Sleep)
        .Operation("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
