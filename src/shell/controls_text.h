#pragma once
// A label that names the controls of the device the player is using: one text for
// keyboard and mouse, one for a pad, one for the on-screen controls. `{Name}` in a text
// is the binding of entry Name of that device's input configuration ("{Fire}" reads
// "the left mouse button" or "the right trigger"), `{Name-}` its negative key, so a
// rebinding in input_config.xml shows. The device is the one last used: a key or the
// mouse, a pad's button or stick, a finger; at first the on-screen controls when they
// are up, else a pad when one is plugged in, else the keyboard.

#include <string>

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class ControlsText : public engine::Component {
public:
    enum class Device { KeyboardAndMouse, Pad, Touch };

    std::string keyboardAndMouse;
    std::string gamepad;
    std::string touch;
    std::string keyboardConfiguration = "KeyboardAndMouse";
    std::string gamepadConfiguration = "Linux_Gamepad";

    Device device() const { return device_; }
    // The text for `device` with its bindings filled in.
    std::string TextFor(Device device) const;

    void OnEnable() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    void Show(Device device);

    Device device_ = Device::KeyboardAndMouse;
    bool shown_ = false;
};
