/*
 * Defines the kinds of axis configuration and gives each one its text name, which the XML saver
 * writes.
 */
#pragma once

#include <string_view>

// What drives an axis configuration. The numbers are stored in configuration files.
enum class InputType {
    Button = 0,
    MouseAxis = 1,
    DigitalAxis = 2,
    AnalogAxis = 3,
    RemoteAxis = 4,
    RemoteButton = 5,
    AnalogButton = 6,
};

// A new enumerator needs its own case here, or its name comes out empty.
constexpr std::string_view InputTypeName(InputType type) {
    switch (type) {
        case InputType::Button: return "Button";
        case InputType::MouseAxis: return "MouseAxis";
        case InputType::DigitalAxis: return "DigitalAxis";
        case InputType::AnalogAxis: return "AnalogAxis";
        case InputType::RemoteAxis: return "RemoteAxis";
        case InputType::RemoteButton: return "RemoteButton";
        case InputType::AnalogButton: return "AnalogButton";
    }
    return "";
}
