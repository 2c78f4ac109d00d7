/*
 * Turns the followed finger into key changes, all queued through Hold, which stays silent while
 * the state is unchanged.
 */
#include "platform/touch/on_screen_button.h"

#include "platform/devices/device_input.h"

namespace engine {

void OnScreenButton::Hold(DeviceInput& touch, bool on) {
    if (on == held_) return;
    held_ = on;
    if (key != KeyCode::None) touch.QueueKey(key, on);
}

void OnScreenButton::Feed(DeviceInput& touch) {
    const Touch* finger = Follow(touch);
    if (toggle) {
        if (finger && finger->phase == TouchPhase::Began) Hold(touch, !held_);
        return;
    }
    // Follow still returns the finger in its lifting frame, so without Lifted the key would go up
    // late.
    Hold(touch, finger && !Lifted(*finger) && (keepWhileTouching || area.Contains(finger->position)));
}

void OnScreenButton::Release(DeviceInput& touch) {
    Hold(touch, false);
    Forget();
}

}  // namespace engine
