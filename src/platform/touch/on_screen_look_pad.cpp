/*
 * Queues the followed finger's scaled movement as mouse axes, with writing_ recording that a
 * closing zero is still owed.
 */
#include "platform/touch/on_screen_look_pad.h"

#include "platform/devices/device_input.h"

namespace engine {

void OnScreenLookPad::Write(DeviceInput& touch, float x, float y) {
    touch.QueueAxis(kHorizontalAxis, x, x);
    touch.QueueAxis(kVerticalAxis, y, y);
}

void OnScreenLookPad::Feed(DeviceInput& touch) {
    // The lifting frame's movement still counts; the frame after writes 0.
    if (const Touch* finger = Follow(touch)) {
        // At the default sensitivity of 0.1, a 20 pixel drag queues 2.
        Write(touch, finger->deltaPosition.x * sensitivity, finger->deltaPosition.y * sensitivity);
        writing_ = true;
    } else if (writing_) {
        Release(touch);
    }
}

void OnScreenLookPad::Release(DeviceInput& touch) {
    // An idle pad queues nothing, leaving the axes alone.
    if (writing_) Write(touch, 0.0f, 0.0f);
    writing_ = false;
    Forget();
}

}  // namespace engine
