/*
 * Drives the player's rig in two beats. The frame step turns the look, runs the grab, crouch,
 * tilt, swim and climb helpers and notes a jump press; the physics step turns input into a move,
 * carries it out and then places the camera. m_Jump, m_Jumping and m_MoveDir carry state between
 * the two, and OnStart must have set up the helpers first. leftAt_ holds where the controller
 * itself last left the rig, so a different position means that something else placed it.
 */
#include "player/fp_controller.h"

#include "input/u_input.h"
#include "platform/camera/camera.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "player/footsteps_sound_system.h"
#include "player/marking.h"
#include "player/player_inventory.h"

namespace Halberd {

void FPController::OnStart() {
    // Kept because GetInput overwrites m_WalkSpeed with the crouching speed and needs the original
    // to go back to.
    wasWalkSpeed = m_WalkSpeed;
    m_CharacterController = GetComponent<engine::CharacterController>();
    engine::Transform* camera = m_Camera.get();
    if (camera) m_OriginalCameraPosition = camera->localPosition();

    // A rig without a usable camera or kick curve loses only its running kick; the rest
    // of the controller starts as usual.
    m_FovKick.Setup(camera ? camera->GetComponent<engine::Camera>() : nullptr);
    if (camera) m_HeadBob.Setup(*camera, m_StepInterval);

    // The starting position must not count as a placement.
    leftAt_ = transform().position();
    m_Jumping = false;
    m_StepCycle = 0;
    m_NextStep = 0;

    m_AudioSource = GetComponent<engine::AudioSource>();
    m_PlayerInventory = GetComponent<PlayerInventory>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    if (camera) m_MouseLook.Init(transform(), *camera);

    // The helpers receive the components and the camera rest position fetched above, so these
    // calls must come after them.
    engine::CharacterController* controller = m_CharacterController.get();
    m_FPSwimming.Init(camera, controller, m_AudioSource.get());
    m_FPCrouch.Init(transform(), controller);
    m_FPTilts.Init(&m_MouseLook, camera, m_OriginalCameraPosition);
    m_FPClimb.Init(transform(), camera, controller, m_AudioSource.get());
    m_FPGrab.Init(camera, m_PlayerInventory.get());
    m_PickUpWeapon.Init(transform(), m_PlayerInventory.get());
}

// Takes the look targets from the transforms as they now stand. Needed after the rig is turned
// from outside, since the look would otherwise return to its old targets.
void FPController::ResetLook() {
    if (m_Camera) m_MouseLook.Init(transform(), *m_Camera);
}

// Counts moves not made by the controller. With leftAt_ at x = 0 and the rig found at x = 5, the
// count rises by one and a second call returns the same number. Several outside moves between two
// calls count as one.
unsigned FPController::Placements() {
    const engine::Vector3 at = transform().position();
    if (at != leftAt_) {
        ++placements_;
        leftAt_ = at;
    }
    return placements_;
}

void FPController::OnUpdate() {
    // Comes before the lock test, so a rig moved while locked is still counted, and before the
    // controller's own moves, which would hide the difference.
    Placements();
    if (lockMovement) return;
    engine::CharacterController* controller = m_CharacterController.get();
    if (m_Camera) m_MouseLook.LookRotation(transform(), *m_Camera);

    m_FPGrab.Grabbing();
    m_FPCrouch.UpdateCrouch();
    m_FPTilts.UpdateTilts();
    m_FPSwimming.Swimming();

    const bool onLadder = m_FPClimb.onLadder;
    const bool swimming = m_FPSwimming.isSwim;
    // A press shows for one frame, and physics steps need not fall in that frame, so it is held
    // until a grounded physics step uses it.
    if (!m_Jump && !onLadder && !swimming) m_Jump = UInput::GetButtonDown("Jump");

    const bool grounded = controller && controller->isGrounded();
    if (!m_PreviouslyGrounded && grounded && !m_FPCrouch.isCrouch && !swimming) {
        StartRoutine(m_JumpBob.DoBobCycle());
        PlayLandingSound();
        m_MoveDir.y = 0;
        m_Jumping = false;
    }
    // Walking off an edge: the push to the ground is still in m_MoveDir.y and would give the fall
    // a downward start. A jump is left out, as its upward speed must survive.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded && !onLadder) m_MoveDir.y = 0;
    m_PreviouslyGrounded = grounded;

    if (onLadder) {
        Kick(!m_IsWalking);
        if (m_Rigidbody) {
            m_Rigidbody->SetUseGravity(false);
            m_Rigidbody->SetIsKinematic(true);
        }
        m_FPClimb.Climbing(m_ColliderMaterialName);
    } else if (m_Rigidbody) {
        m_Rigidbody->SetUseGravity(true);
        m_Rigidbody->SetIsKinematic(true);
    }
    leftAt_ = transform().position();  // crouching and climbing are the controller's own
}

void FPController::OnPhysicsStep() {
    Placements();
    if (lockMovement) return;
    m_PickUpWeapon.Handler();
    // Runs on ladders and in water too, and before the move, which reads the m_Input it sets.
    const float speed = GetInput();
    engine::CharacterController* controller = m_CharacterController.get();
    const float step = time().fixedDeltaTime();

    if (!m_FPClimb.onLadder && !m_FPSwimming.isSwim && controller) {
        const engine::Transform& self = transform();
        const engine::Vector3 desiredMove = self.forward() * m_Input.y + self.right() * m_Input.x;

        // The ground's normal below the capsule, world up when nothing is there, so the
        // projection is always well defined (and a zero move stays zero).
        engine::RaycastHit hit;
        engine::Vector3 groundNormal = engine::Vector3::up();
        if (engine::PhysicsWorld::Of(runtime()).SphereCast(
                self.position(), controller->radius(), engine::Vector3::down(), hit, controller->height() / 2,
                engine::Layers::AllLayers, engine::QueryTriggerInteraction::Ignore) &&
            hit.normal.sqrMagnitude() > 0)
            groundNormal = hit.normal;
        // Normalizing drops the input's length, so a half-tilted stick still moves at full speed.
        // Only x and z are used below: at speed 4 straight up a 30 degree slope, the horizontal
        // part is about 3.5.
        const engine::Vector3 direction = engine::Vector3::ProjectOnPlane(desiredMove, groundNormal).normalized();

        m_MoveDir.x = direction.x * speed;
        m_MoveDir.z = direction.z * speed;

        if (controller->isGrounded()) {
            // Replaces any gathered fall speed with a steady push down, which keeps the capsule on
            // the ground over slopes and small drops.
            m_MoveDir.y = -m_StickToGroundForce;
            if (m_Jump) {
                m_MoveDir.y = m_JumpSpeed;
                PlayJumpSound();
                m_Jump = false;
                m_Jumping = true;
            }
        } else {
            // Speed builds up over the steps: gravity -10, multiplier 2 and a step of 0.02 add
            // -0.4 each time. Move below multiplies by the step again to get a distance.
            m_MoveDir += engine::PhysicsWorld::Of(runtime()).gravity() * m_GravityMultiplier * step;
        }
        m_CollisionFlags = controller->Move(m_MoveDir * step);
        leftAt_ = transform().position();
        ProgressStepCycle(speed);
    }
    UpdateCameraPosition(speed);
}

float FPController::GetInput() {
    const float horizontal = UInput::GetAxis("Horizontal");
    const float vertical = UInput::GetAxis("Vertical");
    const bool wasWalking = m_IsWalking;
    const bool run = UInput::GetButton("Run");
    // Follows the Run button alone; the running speed has stricter terms below. Holding Run while
    // sidestepping gives walking speed with m_IsWalking false.
    m_IsWalking = !run;

    const bool crouching = m_FPCrouch.isCrouch;
    m_WalkSpeed = crouching ? m_FPCrouch.speed : wasWalkSpeed;
    const bool runs = run && horizontal == 0 && vertical >= 0 && !crouching && !UInput::GetButton("Sight");
    const float speed = runs ? m_RunSpeed : m_WalkSpeed;
    fpSpeed = speed;

    m_Input = {horizontal, vertical};
    if (m_Input.sqrMagnitude() > 1) m_Input = m_Input.normalized();

    const engine::CharacterController* controller = m_CharacterController.get();
    // A kick starts when the button changes while the body moves, not when the chosen speed
    // changes.
    if (m_IsWalking != wasWalking && m_UseFovKick && controller && controller->velocity().sqrMagnitude() > 0)
        Kick(!m_IsWalking);
    return speed;
}

void FPController::Kick(bool up) {
    // Two kicks at once would both write the field of view, so the old one is stopped first.
    if (kick_) StopRoutine(kick_);
    kick_ = StartRoutine(up ? m_FovKick.FOVKickUp() : m_FovKick.FOVKickDown());
}

// Needs a controller; the caller has checked it. The cycle gains body speed plus chosen speed: at
// 5 and 5, walking, a step of 0.02 adds 0.2, so an interval of 5 sounds about every 25 steps.
void FPController::ProgressStepCycle(float speed) {
    const engine::CharacterController& controller = *m_CharacterController;
    if (controller.velocity().sqrMagnitude() > 0 && (m_Input.x != 0 || m_Input.y != 0)) {
        m_StepCycle += (controller.velocity().magnitude() + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)) *
                       time().fixedDeltaTime();
    }
    if (!(m_StepCycle > m_NextStep)) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void FPController::PlayFootStepAudio() {
    // The cycle also runs in the air; a footstep that falls due there is silent and not made up
    // later.
    if (!m_CharacterController || !m_CharacterController->isGrounded()) return;
    FootstepsSoundSystem::Play(surfaceList, transform(), m_AudioSource.get());
}

void FPController::UpdateCameraPosition(float speed) {
    if (!m_UseHeadBob || !m_Camera) return;
    engine::Transform& camera = *m_Camera;
    const engine::CharacterController* controller = m_CharacterController.get();
    // Height starts from the rest or bobbed position, never from the dipped one, so the landing
    // dip does not add up: rest 0.8 with a dip of 0.1 gives 0.7 each step.
    float height = m_OriginalCameraPosition.y;
    if (controller && controller->velocity().magnitude() > 0 && controller->isGrounded()) {
        camera.SetLocalPosition(
            m_HeadBob.DoHeadBob(controller->velocity().magnitude() + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)));
        height = camera.localPosition().y;
    }
    const engine::Vector3 local = camera.localPosition();
    camera.SetLocalPosition({local.x, height - m_JumpBob.Offset(), local.z});
}

void FPController::PlayLandingSound() {
    if (m_AudioSource) {
        m_AudioSource->clip = m_LandSound;
        m_AudioSource->Play();
    }
    // Holds back the next footstep so that it does not sound on top of the landing, even when
    // there is no audio source.
    m_NextStep = m_StepCycle + 0.5f;
}

void FPController::PlayJumpSound() {
    if (!m_AudioSource) return;
    m_AudioSource->clip = m_JumpSound;
    m_AudioSource->Play();
}

void FPController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Contact purely from below gives no push, so standing on a loose body does not shove it;
    // below together with a side does.
    if (m_CollisionFlags == engine::CollisionFlags::Below) return;
    engine::Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic() || !m_CharacterController) return;
    body->AddForceAtPosition(m_CharacterController->velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

void FPController::OnTriggerStay(engine::Collider& other) {
    // While useLadder is false the ladder is not taken again, though this runs repeatedly inside
    // the trigger. Leaving the trigger sets it back to true.
    if (other.gameObject().CompareTag("Ladder") && m_FPClimb.useLadder) {
        if (!m_FPClimb.useWeapon && m_PlayerInventory) m_PlayerInventory->DeactivateActiveWeapon();
        m_FPClimb.onLadder = true;
    }
    // Taken from whichever trigger the rig is in, not just ladders. The climb uses the name for
    // its rung sounds, and an empty one counts as "Not Defined".
    const auto& material = other.sharedMaterial();
    if (material) {
        if (m_ColliderMaterialName != material->name) m_ColliderMaterialName = material->name;
    } else {
        m_ColliderMaterialName.clear();
    }
}

void FPController::OnTriggerExit(engine::Collider& other) {
    if (const Marking* mark = other.GetComponent<Marking>(); mark && mark->CompareMark(MarkItem::Water))
        m_FPSwimming.isSwim = false;
    if (other.gameObject().CompareTag("Ladder")) {
        m_FPClimb.onLadder = false;
        m_FPClimb.useLadder = true;
    }
}

}  // namespace Halberd
