#pragma once
// One named binding of an input configuration ("Fire", "Horizontal") and the per-frame
// state that turns its source into the values game code reads.

#include <memory>
#include <string>
#include <string_view>

#include "input/input_type.h"
#include "platform/devices/key_code.h"

// The clocks of one input frame step, read once by the manager for all its entries.
struct AxisFrameClock {
    float realTime = 0.0f;         // real seconds since start-up
    float deltaTime = 0.0f;        // the frame's scaled time
    bool ignoreTimeScale = false;  // entries time themselves in real time instead
};

class AxisConfiguration {
public:
    enum class ButtonState { Pressed = 0, JustPressed = 1, Released = 2, JustReleased = 3 };

    static constexpr float Neutral = 0.0f;
    static constexpr float Positive = 1.0f;
    static constexpr float Negative = -1.0f;
    static constexpr int MaxMouseAxes = 3;
    static constexpr int MaxJoystickAxes = 28;
    static constexpr int MaxJoysticks = 11;

    AxisConfiguration() : AxisConfiguration("New Axis") {}
    explicit AxisConfiguration(std::string name);

    // --- authored (loaded, saved, copied) ---
    std::string name;
    std::string description;
    engine::KeyCode positive = engine::KeyCode::None;
    engine::KeyCode negative = engine::KeyCode::None;
    engine::KeyCode altPositive = engine::KeyCode::None;
    engine::KeyCode altNegative = engine::KeyCode::None;
    float deadZone = 0.0f;
    float gravity = 1.0f;
    float sensitivity = 1.0f;
    bool snap = false;
    bool invert = false;
    InputType type = InputType::Button;
    int axis = 0;
    int joystick = 0;

    void Initialize();
    void Update(const AxisFrameClock& clock);
    float GetAxis() const;
    float GetAxisRaw() const;
    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;

    bool AnyInput() const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    bool AnyKeyUp() const;

    void SetMouseAxis(int axis);
    void SetAnalogAxis(int joystick, int axis);
    void SetAnalogButton(int joystick, int axis);
    void SetRemoteAxisValue(float value);
    void SetRemoteButtonValue(bool down, bool justChanged);
    void Copy(const AxisConfiguration& source);
    void Reset();
    void UpdateRawAxisName();

    static engine::KeyCode StringToKey(std::string_view value);
    static InputType StringToInputType(std::string_view value);
    static std::unique_ptr<AxisConfiguration> Duplicate(const AxisConfiguration& source);

    // Run-time state, for tests, tools and the device adapter's clones.
    const std::string& rawAxisName() const { return _rawAxisName; }
    float value() const { return _value; }
    void SetValueAndStamp(float value, float lastUpdateTime);
    ButtonState remoteButtonState() const { return _remoteButtonState; }
    ButtonState analogButtonState() const { return _analogButtonState; }

private:
    void UpdateDigitalValue(bool positiveHeld, bool negativeHeld);
    void UpdateAnalogButtonValue();
    bool PositiveHeld() const;
    bool NegativeHeld() const;
    float ApplyInvert(float v) const { return invert ? -v : v; }

    std::string _rawAxisName;
    float _value = 0.0f;
    int _lastAxis = 0;
    int _lastJoystick = 0;
    InputType _lastType = InputType::Button;
    float _lastUpdateTime = 0.0f;
    float _deltaTime = 0.0f;
    ButtonState _remoteButtonState = ButtonState::Pressed;
    ButtonState _analogButtonState = ButtonState::Pressed;
};
