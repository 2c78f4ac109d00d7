/*
 * Places the camera each frame from two sources: a cyclic bob fed by the body's speed on the
 * ground, and a dip started when ground contact returns. OnStart records the rest position whose
 * height OnUpdate falls back on. The dip runs as its own coroutine, and OnUpdate only reads its
 * current offset.
 */
#include "player/arc_head_bob.h"

#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "player/rigidbody_first_person_controller.h"

namespace Halberd {

void ArcHeadBob::OnStart() {
    if (!Camera) return;
    motionBob.Setup(*Camera, StrideInterval);
    m_OriginalCameraPosition = Camera->localPosition();
}

void ArcHeadBob::OnUpdate() {
    if (!Camera || !rigidbodyFirstPersonController) return;
    const RigidbodyFirstPersonController& controller = *rigidbodyFirstPersonController;
    engine::Transform& camera = *Camera;
    float height = m_OriginalCameraPosition.y;
    const float speed = controller.Velocity().magnitude();
    if (speed > 0 && controller.Grounded()) {
        // While running, the speed is scaled first: 4 with a RunningStrideLengthen of 0.5 is
        // passed on as 2.
        camera.SetLocalPosition(motionBob.DoHeadBob(speed * (controller.Running() ? RunningStrideLengthen : 1.0f)));
        // Read back after the bob so that the dip below is taken off the bobbed height.
        height = camera.localPosition().y;
    }
    const engine::Vector3 local = camera.localPosition();
    camera.SetLocalPosition({local.x, height - jumpAndLandingBob.Offset(), local.z});
    // Compares with the last frame's state, so it must come before the update below. The flag
    // starts false, so a body grounded in its first update also dips.
    if (!m_PreviouslyGrounded && controller.Grounded()) StartRoutine(jumpAndLandingBob.DoBobCycle());
    m_PreviouslyGrounded = controller.Grounded();
}

void ArcHeadBob::Register(engine::TypeRegistry& r) {
    r.Component<ArcHeadBob>("Halberd::ArcHeadBob")
        .Field("Camera", &ArcHeadBob::Camera)
        .Field("motionBob", &ArcHeadBob::motionBob)
        .Field("jumpAndLandingBob", &ArcHeadBob::jumpAndLandingBob)
        .Field("rigidbodyFirstPersonController", &ArcHeadBob::rigidbodyFirstPersonController)
        .Field("StrideInterval", &ArcHeadBob::StrideInterval)
        .Field("RunningStrideLengthen", &ArcHeadBob::RunningStrideLengthen);
}

}  // namespace Halberd
