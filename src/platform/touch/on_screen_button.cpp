/*
 * Both Feed and Release end in Hold, which queues the key only when the wanted state differs from
 * held_, so a resting finger queues nothing more.
 */
#include "platform/touch/on_screen_button.h"

#include "platform/devices/touch_controls.h"

namespace engine {

void OnScreenButton::Hold(TouchControls& touch, bool on) {
    if (on == held_) return;
    held_ = on;
    if (key != KeyCode::None) touch.QueueKey(key, on);
}

void OnScreenButton::Feed(TouchControls& touch) {
    const Touch* finger = Follow(touch);
    Hold(touch, finger && !Lifted(*finger) && area.Contains(finger->position));
}

void OnScreenButton::Release(TouchControls& touch) {
    Hold(touch, false);
    Forget();
}

}  // namespace engine
