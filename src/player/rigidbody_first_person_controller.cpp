/*
 * Drives a rigid body as a first-person character, split between the frame and the physics step.
 * OnUpdate turns the view and notes a wanted jump; OnPhysicsStep checks the ground, reads the
 * movement input and applies impulses, drag and the jump. `m_Jump` hands the jump from one to the
 * other, so a press in a frame without a physics step is kept. GroundCheck has to run first in the
 * step, because the push, the jump and the ground sticking all use its results.
 */
#include "player/rigidbody_first_person_controller.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd {

engine::Vector3 RigidbodyFirstPersonController::Velocity() const {
    return m_RigidBody ? m_RigidBody->velocity() : engine::Vector3::zero();
}

void RigidbodyFirstPersonController::OnStart() {
    m_RigidBody = GetComponent<engine::Rigidbody>();
    m_Capsule = GetComponent<engine::CapsuleCollider>();
    if (cam) mouseLook.Init(transform(), *cam);
}

void RigidbodyFirstPersonController::OnUpdate() {
    // With time stopped the view does not turn.
    if (engine::Mathf::Abs(time().timeScale()) >= engine::Mathf::Epsilon && cam) {
        const float oldYaw = transform().eulerAngles().y;
        mouseLook.LookRotation(transform(), *cam);
        if ((m_IsGrounded || advancedSettings.airControl) && m_RigidBody) {
            // Turns the motion along with the view at unchanged speed. A yaw that wraps from 350
            // to 10 gives -340, which is the same rotation as 20. In the air without `airControl`
            // the body keeps its path.
            const engine::Quaternion turn =
                engine::Quaternion::AngleAxis(transform().eulerAngles().y - oldYaw, engine::Vector3::up());
            m_RigidBody->SetVelocity(turn * m_RigidBody->velocity());
        }
    }
    // Tests the button as held, so keeping it down jumps again after landing.
    if (UInput::GetButton("Jump") && !m_Jump) m_Jump = true;
}

engine::Vector2 RigidbodyFirstPersonController::GetInput() {
    const engine::Vector2 input{UInput::GetAxis("Horizontal"), UInput::GetAxis("Vertical")};
    // Also refreshes `CurrentTargetSpeed`, which the step reads right after; GetInput must
    // therefore come before the push.
    movementSettings.UpdateDesiredTargetSpeed(input, runtime().devices().GetKey(movementSettings.RunKey));
    return input;
}

// Callers check `m_Capsule` first. The length takes the sphere from the capsule's middle to the
// centre of its lower cap, plus `extra`: height 1.8, radius 0.5 and `extra` 0.01 give 0.41. The
// slightly smaller radius helps keep the sphere off walls the capsule touches, and triggers do not
// count as ground.
bool RigidbodyFirstPersonController::CastDown(float extra, engine::RaycastHit& hit) const {
    const float radius = m_Capsule->radius() * (1.0f - advancedSettings.shellOffset);
    const float length = (m_Capsule->height() / 2 - m_Capsule->radius()) + extra;
    return engine::PhysicsWorld::Of(runtime()).SphereCast(transform().position(), radius, engine::Vector3::down(), hit,
                                                          length, engine::Layers::AllLayers,
                                                          engine::QueryTriggerInteraction::Ignore);
}

void RigidbodyFirstPersonController::GroundCheck() {
    m_PreviouslyGrounded = m_IsGrounded;
    engine::RaycastHit hit;
    if (m_Capsule && CastDown(advancedSettings.groundCheckDistance, hit)) {
        m_IsGrounded = true;
        m_GroundContactNormal = hit.normal;
    } else {
        m_IsGrounded = false;
        // An upright normal keeps movement in the air level and the slope angle at 0.
        m_GroundContactNormal = engine::Vector3::up();
    }
    // Cleared on landing only. Just after take-off the cast may still reach the ground, and the
    // jump must not end there.
    if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

float RigidbodyFirstPersonController::SlopeMultiplier() const {
    const float angle = engine::Vector3::Angle(m_GroundContactNormal, engine::Vector3::up());
    return movementSettings.SlopeCurveModifier.Evaluate(angle);
}

void RigidbodyFirstPersonController::StickToGroundHelper() {
    engine::RaycastHit hit;
    if (!m_Capsule || !CastDown(advancedSettings.stickToGroundHelperDistance, hit)) return;
    // Removes the part of the velocity along the normal, so the body follows the surface: on flat
    // ground (3, 1, 0) becomes (3, 0, 0). Faces of 85 degrees or more are left alone.
    if (engine::Mathf::Abs(engine::Vector3::Angle(hit.normal, engine::Vector3::up())) < 85.0f)
        m_RigidBody->SetVelocity(engine::Vector3::ProjectOnPlane(m_RigidBody->velocity(), hit.normal));
}

void RigidbodyFirstPersonController::OnPhysicsStep() {
    if (!m_RigidBody) return;
    GroundCheck();
    const engine::Vector2 input = GetInput();
    engine::Rigidbody& body = *m_RigidBody;
    constexpr float kTiny = engine::Mathf::Epsilon;

    if ((engine::Mathf::Abs(input.x) > kTiny || engine::Mathf::Abs(input.y) > kTiny) &&
        (advancedSettings.airControl || m_IsGrounded) && cam) {
        engine::Vector3 desiredMove = cam->forward() * input.y + cam->right() * input.x;
        // Normalised after projection, so looking down does not weaken the push and diagonal input
        // does not strengthen it.
        desiredMove = engine::Vector3::ProjectOnPlane(desiredMove, m_GroundContactNormal).normalized();
        const float target = movementSettings.CurrentTargetSpeed;
        desiredMove = desiredMove * target;
        // The target is both the push and the limit: at 8, impulses stop once the squared speed
        // reaches 64.
        if (body.velocity().sqrMagnitude() < target * target)
            body.AddForce(desiredMove * SlopeMultiplier(), engine::ForceMode::Impulse);
    }

    if (m_IsGrounded) {
        // High drag brings the body to a halt on the ground; in the air it would slow falls and
        // jumps, so it is 0 there.
        body.SetDrag(5);
        if (m_Jump) {
            body.SetDrag(0);
            engine::Vector3 velocity = body.velocity();
            // Clearing the vertical speed first makes each jump equally strong, whether the body
            // was moving up or down a slope.
            velocity.y = 0;
            body.SetVelocity(velocity);
            body.AddForce({0, movementSettings.JumpForce, 0}, engine::ForceMode::Impulse);
            // Keeps StickToGroundHelper from flattening the jump in the next steps, and the body
            // from being put to sleep.
            m_Jumping = true;
        } else if (!m_Jumping && engine::Mathf::Abs(input.x) < kTiny && engine::Mathf::Abs(input.y) < kTiny &&
                   body.velocity().magnitude() < 1)
            body.Sleep();
    } else {
        body.SetDrag(0);
        // The ground was lost without a jump, as when running over a crest.
        if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
    }
    // Cleared in the air too, so a press made there is not saved for the landing.
    m_Jump = false;
}

void RigidbodyFirstPersonController::Register(engine::TypeRegistry& r) {
    r.Component<RigidbodyFirstPersonController>("Halberd::RigidbodyFirstPersonController")
        .Field("cam", &RigidbodyFirstPersonController::cam)
        .Field("movementSettings", &RigidbodyFirstPersonController::movementSettings)
        .Field("advancedSettings", &RigidbodyFirstPersonController::advancedSettings)
        .Field("mouseLook", &RigidbodyFirstPersonController::mouseLook)
        .ReadOnly("Velocity", &RigidbodyFirstPersonController::Velocity)
        .ReadOnly("Grounded", &RigidbodyFirstPersonController::Grounded)
        .ReadOnly("Jumping", &RigidbodyFirstPersonController::Jumping)
        .ReadOnly("Running", &RigidbodyFirstPersonController::Running);
}

}  // namespace Halberd
