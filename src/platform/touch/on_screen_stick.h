#pragma once
// An on-screen stick: the finger that went down in its area pushes a stick centred in
// the area. The push, as a fraction of `radius` (at most 1, none inside the dead zone,
// the rest stretched to reach 1 at the rim), goes to two named raw axes:
// "joy_0_axis_0" / "joy_0_axis_1" for a pad's left stick, "mouse_axis_0" /
// "mouse_axis_1" for a look stick. Up on the screen is positive; pads report up as
// negative, so a stick standing in for one sets invertVertical.
//
// The keyboard bindings move on keys, not axes, so the stick can also hold a key per
// direction once the push passes keyThreshold (D / A / W / S for the movement stick).
// Lifting the finger puts the axes back to 0 and lets go of the keys.

#include <array>
#include <string>

#include "platform/devices/key_code.h"
#include "platform/math/vector2.h"
#include "platform/touch/on_screen_control.h"

namespace engine {

class OnScreenStick final : public OnScreenControl {
public:
    std::string horizontalAxis = "joy_0_axis_0";  // empty: not written
    std::string verticalAxis = "joy_0_axis_1";
    float radius = 100.0f;  // pixels from the centre to the rim
    float deadZone = 0.1f;  // fraction of the radius that reads 0
    bool invertVertical = false;
    KeyCode rightKey = KeyCode::None;
    KeyCode leftKey = KeyCode::None;
    KeyCode upKey = KeyCode::None;
    KeyCode downKey = KeyCode::None;
    float keyThreshold = 0.5f;  // push along an axis that holds that direction's key

    // The push last written, each component in -1..1 (up positive, before inverting).
    Vector2 value() const { return value_; }
    // The push for a finger at `position` (screen pixels).
    Vector2 PushAt(Vector2 position) const;

    void Feed(DeviceInput& touch) override;
    void Release(DeviceInput& touch) override;

private:
    void Write(DeviceInput& touch, Vector2 push);
    void HoldKey(DeviceInput& touch, int slot, KeyCode key, bool on);

    Vector2 value_;
    bool writing_ = false;
    std::array<bool, 4> keysHeld_{};  // right, left, up, down
};

}  // namespace engine
