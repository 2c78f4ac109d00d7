// The controller's entry in the type registry: its settings, companions and state.
#include "platform/scene_io/type_registry.h"
#include "player/fp_controller.h"

namespace Halberd {

// Registers the settings and companions under string names that are separate from the member
// names, so renaming a member leaves its registered name as it was. LockMovement goes through its
// getter and setter, while the run-time state below it is exposed for reading without a way to
// write it back.
void FPController::Register(engine::TypeRegistry& r) {
    // IsWalking and m_IsWalking are two different values: the first compares fpSpeed with
    // m_WalkSpeed when read, the second is a stored flag that starts true. With a walk speed of 5,
    // a new controller has fpSpeed 0, so IsWalking gives false while m_IsWalking is true. At walk
    // 5, run 10 and fpSpeed 2, IsWalking and IsRunning both read false.
    r.Component<FPController>("Halberd::FPController")
        .Field("m_WalkSpeed", &FPController::m_WalkSpeed)
        .Field("m_RunSpeed", &FPController::m_RunSpeed)
        .Field("m_RunstepLenghten", &FPController::m_RunstepLenghten)
        .Field("m_JumpSpeed", &FPController::m_JumpSpeed)
        .Field("m_StickToGroundForce", &FPController::m_StickToGroundForce)
        .Field("m_GravityMultiplier", &FPController::m_GravityMultiplier)
        .Field("m_UseFovKick", &FPController::m_UseFovKick)
        .Field("m_UseHeadBob", &FPController::m_UseHeadBob)
        .Field("m_StepInterval", &FPController::m_StepInterval)
        .Field("m_JumpSound", &FPController::m_JumpSound)
        .Field("m_LandSound", &FPController::m_LandSound)
        .Field("m_Camera", &FPController::m_Camera)
        .Field("surfaceList", &FPController::surfaceList)
        .Field("m_MouseLook", &FPController::m_MouseLook)
        .Field("m_FovKick", &FPController::m_FovKick)
        .Field("m_HeadBob", &FPController::m_HeadBob)
        .Field("m_JumpBob", &FPController::m_JumpBob)
        .Field("m_FPSwimming", &FPController::m_FPSwimming)
        .Field("m_FPCrouch", &FPController::m_FPCrouch)
        .Field("m_FPTilts", &FPController::m_FPTilts)
        .Field("m_FPClimb", &FPController::m_FPClimb)
        .Field("m_FPGrab", &FPController::m_FPGrab)
        .Field("m_PickUpWeapon", &FPController::m_PickUpWeapon)
        .Field("LockMovement", &FPController::LockMovement, &FPController::SetLockMovement)
        .ReadOnly("IsWalking", &FPController::IsWalking)
        .ReadOnly("IsRunning", &FPController::IsRunning)
        .ReadOnly("fpSpeed", &FPController::fpSpeed)
        .ReadOnly("m_IsWalking", &FPController::m_IsWalking)
        .ReadOnly("m_Jumping", &FPController::m_Jumping)
        .ReadOnly("m_MoveDir", &FPController::m_MoveDir)
        .ReadOnly("m_StepCycle", &FPController::m_StepCycle)
        .ReadOnly("m_ColliderMaterialName", &FPController::m_ColliderMaterialName);
}

}  // namespace Halberd
