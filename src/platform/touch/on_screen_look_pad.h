#pragma once
// An on-screen look pad: dragging the finger that went down in its area turns the view.
// Each frame the finger's movement in pixels, times `sensitivity`, goes to the mouse
// axes "mouse_axis_0" / "mouse_axis_1", which the keyboard-and-mouse bindings read as
// "Mouse X" / "Mouse Y". A resting or lifted finger writes 0. It yields: a finger that
// went down on a button lying over the pad stays the button's.

#include "platform/touch/on_screen_control.h"

namespace engine {

class OnScreenLookPad final : public OnScreenControl {
public:
    static constexpr const char* kHorizontalAxis = "mouse_axis_0";
    static constexpr const char* kVerticalAxis = "mouse_axis_1";

    float sensitivity = 0.1f;  // mouse units per pixel dragged

    bool yieldsFingers() const override { return true; }
    void Feed(DeviceInput& touch) override;
    void Release(DeviceInput& touch) override;

private:
    void Write(DeviceInput& touch, float x, float y);

    bool writing_ = false;
};

}  // namespace engine
