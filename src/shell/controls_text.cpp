/*
 * Turns a text pattern with `{Name}` placeholders into a label for the device in use. OnEnable
 * makes a first guess at the device, OnUpdate follows the latest press or touch, and both go
 * through Show, which rebuilds the label. TextFor scans the pattern and looks up each name in the
 * input configuration, and Binding and KeyName put the entry found into words.
 */
#include "shell/controls_text.h"

#include <array>

#include "input/axis_configuration.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/devices/key_code.h"
#include "platform/scene_io/type_registry.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/ui/text.h"

namespace {

// Indexed by pad button number, so the order matters: entry 0 is button 0 and entry 10 the guide
// button.
constexpr std::array<const char*, 11> kPadButtons = {"A",
                                                     "B",
                                                     "X",
                                                     "Y",
                                                     "the left shoulder",
                                                     "the right shoulder",
                                                     "BACK",
                                                     "START",
                                                     "the left stick click",
                                                     "the right stick click",
                                                     "the guide button"};

std::string KeyName(engine::KeyCode code) {
    using engine::KeyCode;
    if (code == KeyCode::Mouse0) return "the left mouse button";
    if (code == KeyCode::Mouse1) return "the right mouse button";
    if (code == KeyCode::Mouse2) return "the middle mouse button";
    const int value = static_cast<int>(code), first = static_cast<int>(KeyCode::JoystickButton0);
    // The 20 joystick codes are treated as consecutive from JoystickButton0. An offset of 4 gives
    // "the left shoulder", while 12 lies past the 11 names and gives "button 12".
    if (value >= first && value < first + 20) {
        const int button = value - first;
        return button < static_cast<int>(kPadButtons.size()) ? kPadButtons[static_cast<std::size_t>(button)]
                                                             : "button " + std::to_string(button);
    }
    std::string name(engine::KeyCodeName(code));
    // Digit keys lose their prefix: "Alpha7" has six characters and becomes "7".
    if (name.size() == 6 && name.starts_with("Alpha")) return name.substr(5);
    return name;
}

// What the player touches for one entry, as a player would call it.
std::string Binding(const AxisConfiguration& entry, bool negative) {
    switch (entry.type) {
        case InputType::MouseAxis: return entry.axis == 2 ? "the mouse wheel" : "the mouse";
        case InputType::AnalogAxis:
            // Axes 0 and 1 are the left stick, 3 and 4 the right one, 2 and 5 the triggers; what
            // remains is called the d-pad.
            if (entry.axis <= 1) return "the left stick";
            if (entry.axis == 3 || entry.axis == 4) return "the right stick";
            if (entry.axis == 2) return "the left trigger";
            if (entry.axis == 5) return "the right trigger";
            return "the d-pad";
        case InputType::AnalogButton: return entry.axis == 2 ? "the left trigger" : "the right trigger";
        default: return KeyName(negative ? entry.negative : entry.positive);
    }
}

}  // namespace

std::string ControlsText::TextFor(Device device) const {
    // Touch has its own pattern but shares the keyboard configuration for its lookups.
    const std::string& pattern = device == Device::Pad ? gamepad : device == Device::Touch ? touch : keyboardAndMouse;
    const std::string& config = device == Device::Pad ? gamepadConfiguration : keyboardConfiguration;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A brace that is never closed yields npos and is copied like ordinary text. In "Press
        // {Fire}" the braces are at 6 and 11, so the name is the 4 characters from 7.
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += pattern[i];
            continue;
        }
        std::string name = pattern.substr(i + 1, close - i - 1);
        const bool negative = name.ends_with('-');
        // The minus only selects the negative key and must go before the lookup, since it is not
        // part of the entry's name.
        if (negative) name.pop_back();
        const AxisConfiguration* entry = InputManager::GetAxisConfiguration(config, name);
        // A name without an entry is printed as it stands, without its braces.
        out += entry ? Binding(*entry, negative) : name;
        // Continues from the closing brace, which the loop's increment then steps over.
        i = close;
    }
    return out;
}

void ControlsText::Show(Device device) {
    device_ = device;
    // Set even when the object has no Text, so OnUpdate does not call Show again every frame.
    shown_ = true;
    if (auto* label = gameObject().GetComponent<engine::Text>()) label->text = TextFor(device);
}

// Runs on every enable, so the device last used gives way to a fresh guess and the label is
// rebuilt.
void ControlsText::OnEnable() {
    const auto* controls = runtime().GetService<engine::OnScreenControlsService>();
    if (controls && controls->shown())
        Show(Device::Touch);
    else if (!runtime().devices().joystickNames().empty())
        Show(Device::Pad);
    else
        Show(Device::KeyboardAndMouse);
}

void ControlsText::OnUpdate() {
    const engine::DeviceInput& in = runtime().devices();
    Device used = device_;
    // Only the frame in which the first touch begins counts; a finger held down does not keep
    // switching the label back.
    if (in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
        used = Device::Touch;
    } else if (in.anyKeyDown()) {
        // Keyboard and mouse is the assumption for a press, overruled when one of the 20 joystick
        // buttons went down in the same frame.
        used = Device::KeyboardAndMouse;
        for (int b = 0; b < 20; ++b)
            if (in.DeviceKeyDown(engine::JoystickButton(0, b))) used = Device::Pad;
    }
    if (!shown_ || used != device_) Show(used);
}

void ControlsText::Register(engine::TypeRegistry& r) {
    r.Component<ControlsText>("ControlsText")
        .Field("keyboardAndMouse", &ControlsText::keyboardAndMouse)
        .Field("gamepad", &ControlsText::gamepad)
        .Field("touch", &ControlsText::touch)
        .Field("keyboardConfiguration", &ControlsText::keyboardConfiguration)
        .Field("gamepadConfiguration", &ControlsText::gamepadConfiguration);
}
