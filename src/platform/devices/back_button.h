#pragma once
// The platform's back button: the phone's back key, Escape on the desktop. Both reach
// the touch-controls layer as the Escape key, so game code asks here rather than
// naming a key.

#include "platform/devices/device_input.h"

namespace engine {

struct BackButton {
    static bool WentDown(const DeviceInput& controls) { return controls.GetKeyDown(KeyCode::Escape); }
};

}  // namespace engine
