#include "input/simple_smooth_mouse_look.h"

#include "platform/core/runtime.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace {

// The engine's "Mouse X" and "Mouse Y" axes are the layer's first two mouse axes.
constexpr const char* kMouseX = "mouse_axis_0";
constexpr const char* kMouseY = "mouse_axis_1";

engine::Vector2 EulerXY(const engine::Quaternion& q) {
    const engine::Vector3 e = q.eulerAngles();
    return {e.x, e.y};
}

}  // namespace

void SimpleSmoothMouseLook::OnStart() {
    targetDirection = EulerXY(transform().localRotation());
    if (characterBody) targetCharacterDirection = EulerXY(characterBody->transform().localRotation());
}

bool SimpleSmoothMouseLook::MoveButtonHeld() const {
    const engine::DeviceInput& touch = runtime().devices();
    // Touches and the pointer count up from the bottom edge; the GUI counts down from the top.
    const float height = static_cast<float>(runtime().application().requestedResolution().height);
    auto over = [height](engine::Vector2 p) { return kMoveButton.Contains({p.x, height - p.y}); };
    for (int i = 0; i < touch.touchCount(); ++i) {
        const engine::Touch& t = touch.GetTouch(i);
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled && over(t.position))
            return true;
    }
    return touch.GetMouseButton(0) && over(touch.mousePosition());
}

void SimpleSmoothMouseLook::OnGui() {
    // Drawing the button comes with the windowed front end; what it does when held is here.
    if (MoveButtonHeld()) LookStep();
}

void SimpleSmoothMouseLook::LookStep() {
    using engine::Quaternion;
    using engine::Vector3;
    using engine::Mathf::Clamp;

    const Quaternion targetOrientation = Quaternion::Euler(targetDirection.x, targetDirection.y, 0.0f);
    const Quaternion targetCharacterOrientation =
        Quaternion::Euler(targetCharacterDirection.x, targetCharacterDirection.y, 0.0f);

    const engine::DeviceInput& touch = runtime().devices();
    engine::Vector2 delta{touch.GetAxisRaw(kMouseX), touch.GetAxisRaw(kMouseY)};
    delta = engine::Vector2::Scale(delta, {sensitivity.x * smoothing.x, sensitivity.y * smoothing.y});

    _smoothMouse.x = engine::Mathf::Lerp(_smoothMouse.x, delta.x, 1.0f / smoothing.x);
    _smoothMouse.y = engine::Mathf::Lerp(_smoothMouse.y, delta.y, 1.0f / smoothing.y);
    _mouseAbsolute += _smoothMouse;

    if (clampInDegrees.x < 360.0f) _mouseAbsolute.x = Clamp(_mouseAbsolute.x, minimumX, maximumX);

    engine::Transform& own = transform();
    own.SetLocalRotation(Quaternion::AngleAxis(-_mouseAbsolute.y, targetOrientation * Vector3::right()));
    // The pitch just applied is the unclamped one; the clamp shows from the next step on.
    if (clampInDegrees.y < 360.0f) _mouseAbsolute.y = Clamp(_mouseAbsolute.y, minimumY, maximumY);
    own.SetLocalRotation(own.localRotation() * targetOrientation);

    if (characterBody) {
        engine::Transform& body = characterBody->transform();
        const Quaternion yaw = Quaternion::AngleAxis(_mouseAbsolute.x, body.up());
        body.SetLocalRotation(yaw * targetCharacterOrientation);
    } else {
        const Quaternion yaw = Quaternion::AngleAxis(_mouseAbsolute.x, own.InverseTransformDirection(Vector3::up()));
        own.SetLocalRotation(own.localRotation() * yaw);
    }
}
