#pragma once
// The base of the on-screen controls: a rectangle of the screen that follows the one
// finger that went down inside it, and turns it into the keys and raw axes a keyboard,
// mouse or pad would give, written through the touch-controls layer's queue.
//
// Timing: the controls run together right after the layer took in the frame's touches
// (OnScreenControlsService, in the frame-begin hook). What they queue shows from the
// next frame on, as every feeder's input does: a finger seen in frame N holds its key
// in frame N + 1, and lifting it in frame M lets go in frame M + 1. Taps keep their
// down and up frames, so nothing a player does is lost, only one frame late.

#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector4.h"

namespace engine {

class DeviceInput;
struct Touch;

class OnScreenControl : public Component {
public:
    // Screen pixels, origin at the bottom-left corner, as touches are.
    Rect area;

    // The finger followed, -1 when none.
    int fingerId() const { return fingerId_; }

    // Whether the control lies under others and takes only the fingers they leave.
    virtual bool yieldsFingers() const { return false; }

    // Reads this frame's touches and queues what the control emulates.
    virtual void Feed(DeviceInput& touch) = 0;
    // Lets go of whatever the control holds and forgets its finger.
    virtual void Release(DeviceInput& touch) = 0;

    // Scene data writes the area as [x, y, width, height].
    Vector4 areaValue() const { return {area.x, area.y, area.width, area.height}; }
    void SetAreaValue(const Vector4& v) { area = {v.x, v.y, v.z, v.w}; }

protected:
    // The followed finger; a finger that just went down inside the area is taken up,
    // unless another control or the UI (a tap on a HUD button) already has it.
    // In the frame it lifts it is still returned (its last movement counts), and the
    // control is free again from the next frame on. Null when there is none.
    const Touch* Follow(const DeviceInput& touch);
    static bool Lifted(const Touch& touch);
    void Forget() { fingerId_ = -1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int fingerId_ = -1;
};

}  // namespace engine
