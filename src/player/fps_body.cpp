/*
 * Feeds the body's animator from the movement axes and the controller's state, and lowers the body
 * while crouching. The controller is looked up on the root object at start; without one the body
 * counts as standing and not running.
 */
#include "player/fps_body.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "player/fp_controller.h"

namespace Halberd {

void FPSBody::OnStart() {
    animator = GetComponent<engine::Animator>();
    controller = transform().root().GetComponent<FPController>();
    inverseKinematics.Init(animator.get());
}

void FPSBody::OnUpdate() {
    const float v = UInput::GetAxis("Vertical");
    const float h = UInput::GetAxis("Horizontal");
    const bool crouching = controller && controller->m_FPCrouch.isCrouch;
    if (animator) {
        if (engine::Mathf::Clamp01(engine::Mathf::Abs(v) + engine::Mathf::Abs(h)) > 0) {
            const bool running = controller && controller->fpSpeed == controller->m_RunSpeed;
            // Running sends a fixed 2, otherwise the signed axis goes through, so a half push
            // backward gives -0.5.
            animator->SetFloat("Speed", running ? 2.0f : v);
            animator->SetFloat("Direction", h);
        }
        animator->SetBool("IsCrouching", crouching);
    }
    engine::Vector3 local = transform().localPosition();
    // The height moves at 7 units per second: from 0 to -0.5 at 0.02 s frames takes four steps of
    // at most 0.14.
    local.y = engine::Mathf::MoveTowards(local.y, crouching ? crouch_Y : default_Y, time().deltaTime() * 7);
    transform().SetLocalPosition(local);
}

void FPSBody::OnAnimationIK(int /*layer*/) { inverseKinematics.FootIK(); }

void FPSBody::Register(engine::TypeRegistry& r) {
    r.Component<FPSBody>("Halberd::FPSBody")
        .Field("default_Y", &FPSBody::default_Y)
        .Field("crouch_Y", &FPSBody::crouch_Y)
        .Field("inverseKinematics", &FPSBody::inverseKinematics);
}

}  // namespace Halberd
