/*
 * Adds the look axes to two stored target rotations, yaw for the body and pitch for the camera,
 * and then turns the transforms to them, at once or smoothed. Input gathers in the targets, not in
 * the transforms, so Init must run before the first look step and again after other code turns the
 * rig, or the next step turns it back. Each step ends with the cursor lock.
 */
#include "player/arc_mouse_look.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/user_settings.h"
#include "platform/devices/device_input.h"
#include "platform/math/look_clamp.h"

namespace Halberd {

void ArcMouseLook::Init(const engine::Transform& character, const engine::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

void ArcMouseLook::LookRotation(engine::Transform& character, engine::Transform& camera) {
    // The player's settings scale the rig's own sensitivity and may turn the pitch over.
    const engine::UserSettings& settings = engine::UserSettings::Of(*engine::Runtime::Current());
    const float factor = settings.lookSensitivity();
    const float yRot = UInput::GetAxis("Mouse X") * XSensitivity * factor;
    const float xRot = UInput::GetAxis("Mouse Y") * YSensitivity * factor * (settings.invertLook() ? -1.0f : 1.0f);

    m_CharacterTargetRot = m_CharacterTargetRot * engine::Quaternion::Euler(0, yRot, 0);
    // The axis is subtracted: 0.5 on "Mouse Y" with sensitivity 2 and factor 1 changes the pitch
    // by -1 degree.
    m_CameraTargetRot = m_CameraTargetRot * engine::Quaternion::Euler(-xRot, 0, 0);

    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (clampHorizontalRotation) m_CharacterTargetRot = ClampRotationAroundYAxis(m_CharacterTargetRot);

    // The roll goes on a copy after the clamp. Stored in the target, it would add up step by step
    // and disturb the pitch limit.
    const engine::Quaternion cameraTarget = m_CameraTargetRot * engine::Quaternion::Euler(0, 0, m_CameraRoll);
    if (smooth) {
        // The share of the remaining turn covered this frame: smoothTime 5 at 0.02 s gives 0.1, so
        // a larger smoothTime follows faster.
        const float t = smoothTime * engine::Runtime::Current()->time().deltaTime();
        character.SetLocalRotation(engine::Quaternion::Slerp(character.localRotation(), m_CharacterTargetRot, t));
        camera.SetLocalRotation(engine::Quaternion::Slerp(camera.localRotation(), cameraTarget, t));
    } else {
        character.SetLocalRotation(m_CharacterTargetRot);
        camera.SetLocalRotation(cameraTarget);
    }
    UpdateCursorLock();
}

void ArcMouseLook::SetCursorLock(bool value) {
    lockCursor = value;
    // Freed here at once, because UpdateCursorLock does nothing while lockCursor is false. Locking
    // waits for the next update.
    if (!lockCursor) {
        engine::DeviceInput& touch = engine::Runtime::Current()->devices();
        touch.SetCursorLocked(false);
        touch.SetCursorVisible(true);
    }
}

void ArcMouseLook::UpdateCursorLock() {
    if (lockCursor) InternalLockUpdate();
}

void ArcMouseLook::InternalLockUpdate() {
    engine::DeviceInput& touch = engine::Runtime::Current()->devices();
    // Release is tested before press, so it wins if both fall in one frame. The state is then
    // written again on each update, overriding what other code set.
    if (touch.GetKeyUp(engine::KeyCode::Escape))
        m_cursorIsLocked = false;
    else if (touch.GetKeyDown(engine::KeyCode::Escape))
        m_cursorIsLocked = true;
    touch.SetCursorLocked(m_cursorIsLocked);
    touch.SetCursorVisible(!m_cursorIsLocked);
}

engine::Quaternion ArcMouseLook::ClampRotationAroundXAxis(engine::Quaternion q) const {
    return engine::LookClamp::Around(q, 0, MinimumX, MaximumX);
}

engine::Quaternion ArcMouseLook::ClampRotationAroundYAxis(engine::Quaternion q) const {
    return engine::LookClamp::Around(q, 1, MinimumY, MaximumY);
}

}  // namespace Halberd
