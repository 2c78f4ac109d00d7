#pragma once

#include <any>
#include <optional>
#include <string>

#include "input/scan_flags.h"

struct ScanSettings {
    ScanFlags scanFlags = ScanFlags::None;
    std::optional<int> joystick;   // restrict joystick scans to this one
    float timeout = 0.0f;          // seconds
    std::string cancelScanButton;  // an entry of player One's configuration, or empty
    std::any userData;
};
