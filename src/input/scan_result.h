#pragma once

#include <any>

#include "input/scan_flags.h"
#include "platform/devices/key_code.h"

// What a scan offers its handler; the empty result (flags None) ends a scan that did
// not end by acceptance.
struct ScanResult {
    ScanFlags scanFlags = ScanFlags::None;
    engine::KeyCode key = engine::KeyCode::None;
    int joystick = -1;
    int joystickAxis = -1;
    float joystickAxisValue = 0.0f;
    int mouseAxis = -1;
    std::any userData;
};
