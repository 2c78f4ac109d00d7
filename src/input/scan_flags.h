#pragma once

// Kinds of input a rebinding scan looks for; combine with |.
enum class ScanFlags : int { None = 0, Key = 2, JoystickButton = 4, JoystickAxis = 8, MouseAxis = 16 };

constexpr ScanFlags operator|(ScanFlags a, ScanFlags b) {
    return static_cast<ScanFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(ScanFlags set, ScanFlags flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }
