#pragma once
// The first-person controller: walks and runs the rig's character capsule with
// gravity, jumps, crouches, looks with the look axes, leans, climbs ladders and swims,
// with footstep, jump and landing sounds and the camera's head bob, landing dip and
// running field-of-view kick. It owns and drives the rig's companions (look, camera
// motion, swimming, crouch, lean, climbing, grab and the pickup finder).
//
// The frame step looks, grabs, crouches, leans, swims, takes the jump request and
// watches landings and ladders; the physics step finds pickups, reads the movement
// input and moves the capsule. `LockMovement` (set while the player is dead) stops both.
// The look turns the view whatever the time scale, so a paused game can still be looked
// around in.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "player/arc_curve_controlled_bob.h"
#include "player/arc_fov_kick.h"
#include "player/arc_lerp_controlled_bob.h"
#include "player/arc_mouse_look.h"
#include "player/footstep_surface.h"
#include "player/fp_climb.h"
#include "player/fp_crouch.h"
#include "player/fp_grab.h"
#include "player/fp_swimming.h"
#include "player/fp_tilts.h"
#include "player/pickup_weapon.h"
#include "weapons/i_first_person_rig.h"
#include "weapons/i_mouse_look.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class PlayerInventory;

class FPController : public engine::Component, public IFirstPersonRig, public IMouseLook {
public:
    // --- settings -------------------------------------------------------------------------
    float m_WalkSpeed = 0;
    float m_RunSpeed = 0;
    float m_RunstepLenghten = 0;  // stride factor while running
    float m_JumpSpeed = 0;
    float m_StickToGroundForce = 0;
    float m_GravityMultiplier = 0;
    bool m_UseFovKick = false;
    bool m_UseHeadBob = false;
    float m_StepInterval = 0;
    std::shared_ptr<engine::AudioClip> m_JumpSound;
    std::shared_ptr<engine::AudioClip> m_LandSound;
    engine::Ref<engine::Transform> m_Camera;
    std::vector<FootstepSurface> surfaceList;

    // --- companions ----------------------------------------------------------------------------
    ArcMouseLook m_MouseLook;
    ArcFOVKick m_FovKick;
    ArcCurveControlledBob m_HeadBob;
    ArcLerpControlledBob m_JumpBob;
    FPSwimming m_FPSwimming;
    FPCrouch m_FPCrouch;
    FPTilts m_FPTilts;
    FPClimb m_FPClimb;
    FPGrab m_FPGrab;
    PickupWeapon m_PickUpWeapon;

    // --- properties ------------------------------------------------------------------------------
    bool IsWalking() const { return fpSpeed == m_WalkSpeed; }
    bool IsRunning() const { return fpSpeed == m_RunSpeed; }
    engine::Transform* Camera() const { return m_Camera.get(); }
    void SetCamera(engine::Transform* camera) { m_Camera = camera; }
    engine::CharacterController* FPCharacterController() const { return m_CharacterController.get(); }
    bool LockMovement() const { return lockMovement; }
    void SetLockMovement(bool value) { lockMovement = value; }
    FPSwimming& GetFPSwimming() { return m_FPSwimming; }
    FPCrouch& GetFPCrouch() { return m_FPCrouch; }
    FPTilts& GetFPTilts() { return m_FPTilts; }
    FPClimb& GetFPClimb() { return m_FPClimb; }
    FPGrab& GetFPGrab() { return m_FPGrab; }
    const std::vector<FootstepSurface>& SurfaceList() const { return surfaceList; }
    void SetSurfaceList(std::vector<FootstepSurface> list) { surfaceList = std::move(list); }
    ArcMouseLook& MouseLookSettings() { return m_MouseLook; }
    // The look starts again from the body's and camera's rotations as they are (after a
    // respawn turned the player), so the next look step does not turn it back.
    void ResetLook();
    // How many times something other than this controller has put the rig somewhere (a
    // script setting its position, a warp, a spawn): the rig is not where the controller's
    // own steps left it. Whoever asks first after such a move counts it, so the answer
    // does not depend on which component of the rig runs first in a frame.
    unsigned Placements();

    // --- what the weapons take from the rig -----------------------------------------------------
    engine::Transform* FPSCamera() override { return m_Camera.get(); }
    IMouseLook* MouseLook() override { return this; }
    engine::Quaternion CameraTargetRot() const override { return m_MouseLook.m_CameraTargetRot; }
    void SetCameraTargetRot(const engine::Quaternion& rotation) override { m_MouseLook.m_CameraTargetRot = rotation; }

    // --- run-time state (read by the body, the health and tests) --------------------------------
    bool m_IsWalking = true;
    bool lockMovement = false;
    float fpSpeed = 0;
    float wasWalkSpeed = 0;
    bool m_Jump = false;
    bool m_Jumping = false;
    engine::Vector2 m_Input;
    engine::Vector3 m_MoveDir;
    engine::CollisionFlags m_CollisionFlags = engine::CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    engine::Vector3 m_OriginalCameraPosition;
    float m_StepCycle = 0;
    float m_NextStep = 0;
    std::string m_ColliderMaterialName;

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Register(engine::TypeRegistry& r);

private:
    float GetInput();
    void ProgressStepCycle(float speed);
    void UpdateCameraPosition(float speed);
    void PlayLandingSound();
    void PlayJumpSound();
    void PlayFootStepAudio();
    // Restarts the field-of-view kick; only the kick, so a landing dip under way goes on.
    void Kick(bool up);

    engine::Ref<engine::CharacterController> m_CharacterController;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<PlayerInventory> m_PlayerInventory;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::RoutineId kick_;
    engine::Vector3 leftAt_;  // where the controller's own steps last left the rig
    unsigned placements_ = 0;
};

}  // namespace Halberd
