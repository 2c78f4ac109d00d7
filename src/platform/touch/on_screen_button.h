#pragma once
// An on-screen button: holds its key (a keyboard key, a mouse button such as Mouse0,
// or a pad button) while the finger that went down on it stays on it. Sliding off lets
// go; sliding back on while still touching presses again. With keepWhileTouching the
// finger keeps it held wherever it slides until it lifts, as a phone's thumb expects.
// A toggle button flips its key at each finger that goes down on it and holds it in
// between, so a thumb can start running or crouching and go back to aiming.

#include <string>

#include "platform/devices/key_code.h"
#include "platform/touch/on_screen_control.h"

namespace engine {

class TypeRegistry;

class OnScreenButton final : public OnScreenControl {
public:
    KeyCode key = KeyCode::None;
    bool keepWhileTouching = false;
    bool toggle = false;
    std::string label;  // drawn on the button

    // Whether the button holds its key (as queued; the game sees it a frame later).
    bool held() const { return held_; }

    void Feed(DeviceInput& touch) override;
    void Release(DeviceInput& touch) override;

private:
    void Hold(DeviceInput& touch, bool on);

    bool held_ = false;
};

}  // namespace engine
