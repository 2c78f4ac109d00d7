#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Raw axes are addressed by name ("joy_3_axis_5", "mouse_axis_1") in input
// configuration files, but stored by index so a poll is a parse plus one load.
// Joystick axes come first (joystick * 28 + axis), the mouse axes after them.
inline constexpr int kRawAxisJoysticks = 11;  // joy_0 (any joystick) .. joy_10
inline constexpr int kRawAxesPerJoystick = 28;
inline constexpr int kRawMouseAxes = 3;  // x, y, wheel
inline constexpr int kRawMouseAxisBase = kRawAxisJoysticks * kRawAxesPerJoystick;
inline constexpr int kRawAxisCount = kRawMouseAxisBase + kRawMouseAxes;

namespace raw_axis_detail {

// A decimal number in [0, limit) without sign or leading zeros; -1 otherwise.
constexpr int ParseIndex(std::string_view digits, int limit) noexcept {
    if (digits.empty() || digits.size() > 2) return -1;
    if (digits.size() > 1 && digits[0] == '0') return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value < limit ? value : -1;
}

}  // namespace raw_axis_detail

// Index of a raw axis name in [0, kRawAxisCount), or -1 for any other name.
// Never allocates: it is called on every axis poll.
constexpr int RawAxisIndex(std::string_view name) noexcept {
    constexpr std::string_view kMouse = "mouse_axis_";
    constexpr std::string_view kJoy = "joy_";
    constexpr std::string_view kAxis = "_axis_";
    if (name.starts_with(kMouse)) {
        const int axis = raw_axis_detail::ParseIndex(name.substr(kMouse.size()), kRawMouseAxes);
        return axis < 0 ? -1 : kRawMouseAxisBase + axis;
    }
    if (!name.starts_with(kJoy)) return -1;
    name.remove_prefix(kJoy.size());
    const std::size_t split = name.find(kAxis);
    if (split == std::string_view::npos) return -1;
    const int joystick = raw_axis_detail::ParseIndex(name.substr(0, split), kRawAxisJoysticks);
    const int axis = raw_axis_detail::ParseIndex(name.substr(split + kAxis.size()), kRawAxesPerJoystick);
    if (joystick < 0 || axis < 0) return -1;
    return joystick * kRawAxesPerJoystick + axis;
}

}  // namespace engine
