#pragma once

#include <string_view>

#include "platform/devices/key_code.h"
#include "platform/devices/touch.h"
#include "platform/math/vector2.h"

namespace engine {

class DeviceInput;

// Drives the touch-controls layer from tests and scenario scripts. Everything it
// writes is queued like any other feeder's input, so it shows after the next
// BeginFrame, exactly as a player's would.
class ScriptedFeeder {
public:
    explicit ScriptedFeeder(DeviceInput& controls) noexcept : controls_(controls) {}

    void KeyDown(KeyCode code);
    void KeyUp(KeyCode code);
    // Down and up before the next frame: that frame reads went-down and went-up.
    void Tap(KeyCode code);
    // Sets raw and smoothed to the same value.
    void Axis(std::string_view rawName, float value);
    void Axis(std::string_view rawName, float raw, float smoothed);
    void Pointer(Vector2 position);
    void Touch(const engine::Touch& touch);

private:
    DeviceInput& controls_;
};

}  // namespace engine
