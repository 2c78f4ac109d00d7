#include "player/arc_mouse_look.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/user_settings.h"
#include "platform/devices/device_input.h"
#include "platform/math/mathf.h"

namespace Halberd {

namespace {

// Twice the degrees of a radian, and half the radians of a degree, as the rig was tuned with.
constexpr float kTwiceRad2Deg = 114.59156f;
constexpr float kHalfDeg2Rad = 0.0087266462f;
// A half turn has w = 0; read it as a hair above 0 so the clamp stays finite and holds
// the turn at its limit instead of spreading NaN through the rig.
constexpr float kSmallestW = 1e-6f;

engine::Quaternion ClampAround(engine::Quaternion q, int axis, float minimum, float maximum) {
    if (engine::Mathf::Abs(q.w) < kSmallestW) q.w = q.w < 0 ? -kSmallestW : kSmallestW;
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angle = kTwiceRad2Deg * engine::Mathf::Atan(q[axis]);
    angle = engine::Mathf::Clamp(angle, minimum, maximum);
    q[axis] = engine::Mathf::Tan(kHalfDeg2Rad * angle);
    return q;
}

}  // namespace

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
    m_CameraTargetRot = m_CameraTargetRot * engine::Quaternion::Euler(-xRot, 0, 0);

    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (clampHorizontalRotation) m_CharacterTargetRot = ClampRotationAroundYAxis(m_CharacterTargetRot);

    const engine::Quaternion cameraTarget = m_CameraTargetRot * engine::Quaternion::Euler(0, 0, m_CameraRoll);
    if (smooth) {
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
    if (touch.GetKeyUp(engine::KeyCode::Escape))
        m_cursorIsLocked = false;
    else if (touch.GetKeyDown(engine::KeyCode::Escape))
        m_cursorIsLocked = true;
    touch.SetCursorLocked(m_cursorIsLocked);
    touch.SetCursorVisible(!m_cursorIsLocked);
}

engine::Quaternion ArcMouseLook::ClampRotationAroundXAxis(engine::Quaternion q) const {
    return ClampAround(q, 0, MinimumX, MaximumX);
}

engine::Quaternion ArcMouseLook::ClampRotationAroundYAxis(engine::Quaternion q) const {
    return ClampAround(q, 1, MinimumY, MaximumY);
}

}  // namespace Halberd
