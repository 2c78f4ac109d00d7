#include "platform/touch/on_screen_stick.h"

#include "platform/devices/device_input.h"
#include "platform/math/mathf.h"

namespace engine {

Vector2 OnScreenStick::PushAt(Vector2 position) const {
    const Vector2 centre = area.center();
    if (radius <= 0.0f) return {};
    Vector2 push{(position.x - centre.x) / radius, (position.y - centre.y) / radius};
    float length = push.magnitude();
    if (length > 1.0f) {
        push /= length;
        length = 1.0f;
    }
    // The second test keeps the division by length below from dividing by 0 when deadZone is 0.
    if (length <= deadZone || length <= 0.0f) return {};
    // Stretch what lies past the dead zone so the rim still reads full.
    const float scaled = deadZone < 1.0f ? (length - deadZone) / (1.0f - deadZone) : 0.0f;
    // With deadZone 0.1, a length of 0.55 becomes 0.45 / 0.9 = 0.5, in the same direction.
    push *= scaled / length;
    return push;
}

void OnScreenStick::HoldKey(DeviceInput& touch, int slot, KeyCode key, bool on) {
    bool& held = keysHeld_[static_cast<std::size_t>(slot)];
    if (held == on) return;
    held = on;
    if (key != KeyCode::None) touch.QueueKey(key, on);
}

void OnScreenStick::Write(DeviceInput& touch, Vector2 push) {
    value_ = push;
    const float vertical = invertVertical ? -push.y : push.y;
    if (!horizontalAxis.empty()) touch.QueueAxis(horizontalAxis, push.x, push.x);
    if (!verticalAxis.empty()) touch.QueueAxis(verticalAxis, vertical, vertical);
    HoldKey(touch, 0, rightKey, push.x >= keyThreshold);
    HoldKey(touch, 1, leftKey, push.x <= -keyThreshold);
    HoldKey(touch, 2, upKey, push.y >= keyThreshold);
    HoldKey(touch, 3, downKey, push.y <= -keyThreshold);
}

void OnScreenStick::Feed(DeviceInput& touch) {
    if (const Touch* finger = Follow(touch); finger && !Lifted(*finger)) {
        Write(touch, PushAt(finger->position));
        writing_ = true;
    } else if (writing_) {
        Release(touch);
    }
}

void OnScreenStick::Release(DeviceInput& touch) {
    // Only a stick that wrote puts the axes back, so an idle one never overrides
    // another feeder of the same axes.
    if (writing_) Write(touch, {});
    writing_ = false;
    Forget();
}

}  // namespace engine
