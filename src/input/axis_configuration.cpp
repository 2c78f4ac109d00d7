/*
 * Turns one binding's keys, device axis or remotely set value into the axis and button answers
 * that game code polls. Update works out the time step, rebuilds the raw axis name if the kind,
 * axis or joystick has changed, then advances the stored state of digital axes and analog buttons.
 * The getters change nothing: depending on type they read that stored state or ask the device
 * directly. Initialize belongs before the first Update, since it sets the time stamp and releases
 * the buttons.
 */
#include "input/axis_configuration.h"

#include <algorithm>
#include <cctype>

#include "input/input_runtime.h"

namespace {

// Equal lengths are checked first so that one index fits both views. The casts are needed because
// std::tolower is undefined for most negative values, which a plain char can hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// These three accept a null device and answer false, so callers can pass on input_runtime::Touch()
// unchecked.
bool Held(const engine::DeviceInput* t, engine::KeyCode k) { return t && t->GetKey(k); }
bool Down(const engine::DeviceInput* t, engine::KeyCode k) { return t && t->GetKeyDown(k); }
bool Up(const engine::DeviceInput* t, engine::KeyCode k) { return t && t->GetKeyUp(k); }

bool IsDown(AxisConfiguration::ButtonState s) {
    return s == AxisConfiguration::ButtonState::Pressed || s == AxisConfiguration::ButtonState::JustPressed;
}

}  // namespace

AxisConfiguration::AxisConfiguration(std::string name) : name(std::move(name)) {}

void AxisConfiguration::Initialize() {
    UpdateRawAxisName();
    // The raw name now matches these; without noting them the first frame would see a
    // "changed" kind, rebuild again and wipe a remote value set right after creation.
    _lastType = type;
    _lastAxis = axis;
    _lastJoystick = joystick;
    _value = Neutral;
    // Stamped with the current time so that the first real-time step is measured from here and not
    // from 0, which would give one huge step.
    _lastUpdateTime = input_runtime::RealTime();
    // Both states start as Pressed in the class, so without this GetButton would answer true for a
    // button that nobody has touched.
    _remoteButtonState = ButtonState::Released;
    _analogButtonState = ButtonState::Released;
}

void AxisConfiguration::SetValueAndStamp(float value, float lastUpdateTime) {
    _value = value;
    _lastUpdateTime = lastUpdateTime;
}

void AxisConfiguration::Update(const AxisFrameClock& clock) {
    // Must come before the stamp is overwritten, as the real-time step is the gap since the last
    // Update. A stamp of 10.00 and a real time of 10.02 give 0.02 s, even while a time scale of 0
    // holds deltaTime at 0.
    _deltaTime = clock.ignoreTimeScale ? clock.realTime - _lastUpdateTime : clock.deltaTime;
    _lastUpdateTime = clock.realTime;

    if (type != _lastType) {
        // Only the kinds that keep a value start again from neutral.
        if (type == InputType::RemoteAxis || type == InputType::DigitalAxis) _value = Neutral;
        UpdateRawAxisName();
        _lastType = type;
        _lastAxis = axis;
        _lastJoystick = joystick;
    } else if (axis != _lastAxis || joystick != _lastJoystick) {
        UpdateRawAxisName();
        _lastType = type;
        _lastAxis = axis;
        _lastJoystick = joystick;
    }

    if (type == InputType::DigitalAxis) {
        const bool pos = PositiveHeld();
        const bool neg = NegativeHeld();
        // With both directions held the value stays where it is: neither sensitivity nor gravity
        // moves it.
        if (!(pos && neg)) UpdateDigitalValue(pos, neg);
    } else if (type == InputType::AnalogButton) {
        UpdateAnalogButtonValue();
    }
}

bool AxisConfiguration::PositiveHeld() const {
    const auto* t = input_runtime::Touch();
    return Held(t, positive) || Held(t, altPositive);
}

bool AxisConfiguration::NegativeHeld() const {
    const auto* t = input_runtime::Touch();
    return Held(t, negative) || Held(t, altNegative);
}

// Moves _value toward 1 or -1 by sensitivity per second, or back toward 0 by gravity per second
// when no key is held. With sensitivity 3 and steps of 0.1 s, a press gives 0.3, 0.6, 0.9 and then
// 1, where std::min caps it.
void AxisConfiguration::UpdateDigitalValue(bool positiveHeld, bool negativeHeld) {
    const float dt = _deltaTime;
    if (positiveHeld) {
        // snap drops a value of the opposite sign to 0 before the step: from -0.5, a step of 0.3
        // ends at 0.3, where without snap it would end at -0.2.
        if (_value < Neutral && snap) _value = Neutral;
        _value = std::min(_value + sensitivity * dt, Positive);
    } else if (negativeHeld) {
        if (_value > Neutral && snap) _value = Neutral;
        _value = std::max(_value - sensitivity * dt, Negative);
    } else if (_value < Neutral) {
        _value = std::min(_value + gravity * dt, Neutral);
    } else if (_value > Neutral) {
        _value = std::max(_value - gravity * dt, Neutral);
    }
}

// Moves the state at most one step per call, so JustPressed and JustReleased each last one Update.
// From Released, readings of 0, 1, 1, 0, 0 give Released, JustPressed, Pressed, JustReleased,
// Released.
void AxisConfiguration::UpdateAnalogButtonValue() {
    const auto* t = input_runtime::Touch();
    float v = t ? t->GetAxisRaw(_rawAxisName) : 0.0f;
    v = ApplyInvert(v);
    if (v >= 1.0f) {
        if (_analogButtonState == ButtonState::Released || _analogButtonState == ButtonState::JustReleased)
            _analogButtonState = ButtonState::JustPressed;
        else if (_analogButtonState == ButtonState::JustPressed)
            _analogButtonState = ButtonState::Pressed;
    } else {
        if (_analogButtonState == ButtonState::Pressed || _analogButtonState == ButtonState::JustPressed)
            _analogButtonState = ButtonState::JustReleased;
        else if (_analogButtonState == ButtonState::JustReleased)
            _analogButtonState = ButtonState::Released;
    }
}

float AxisConfiguration::GetAxis() const {
    float result = Neutral;
    switch (type) {
        case InputType::MouseAxis: {
            const auto* t = input_runtime::Touch();
            result = (t ? t->GetAxis(_rawAxisName) : 0.0f) * sensitivity;
            break;
        }
        case InputType::DigitalAxis:
        case InputType::RemoteAxis: result = _value; break;
        case InputType::AnalogAxis: {
            const auto* t = input_runtime::Touch();
            float a = t ? t->GetAxis(_rawAxisName) : 0.0f;
            // The dead zone is tested before sensitivity, and what passes isn't rescaled: with a
            // dead zone of 0.2 and sensitivity 2, 0.19 gives 0, 0.2 gives 0.4 and 0.7 is cut to 1.
            if (std::abs(a) < deadZone) a = Neutral;
            result = std::clamp(sensitivity * a, Negative, Positive);
            break;
        }
        default: break;
    }
    // Inversion happens on reading only. _value keeps its own sign, which UpdateDigitalValue
    // relies on when it compares the value with the held keys.
    return ApplyInvert(result);
}

float AxisConfiguration::GetAxisRaw() const {
    const auto* t = input_runtime::Touch();
    float result = Neutral;
    switch (type) {
        case InputType::MouseAxis:
        case InputType::AnalogAxis: result = t ? t->GetAxisRaw(_rawAxisName) : 0.0f; break;
        case InputType::DigitalAxis:
            // Positive is tested first, so with both directions held this gives 1 before
            // inversion, while the value behind GetAxis stands still.
            if (Held(t, positive) || Held(t, altPositive))
                result = Positive;
            else if (Held(t, negative) || Held(t, altNegative))
                result = Negative;
            break;
        default: break;
    }
    return ApplyInvert(result);
}

bool AxisConfiguration::GetButton() const {
    switch (type) {
        case InputType::Button: {
            const auto* t = input_runtime::Touch();
            return Held(t, positive) || Held(t, altPositive);
        }
        case InputType::RemoteButton: return IsDown(_remoteButtonState);
        case InputType::AnalogButton: return IsDown(_analogButtonState);
        default: return false;
    }
}

bool AxisConfiguration::GetButtonDown() const {
    switch (type) {
        case InputType::Button: {
            const auto* t = input_runtime::Touch();
            return Down(t, positive) || Down(t, altPositive);
        }
        case InputType::RemoteButton: return _remoteButtonState == ButtonState::JustPressed;
        case InputType::AnalogButton: return _analogButtonState == ButtonState::JustPressed;
        default: return false;
    }
}

bool AxisConfiguration::GetButtonUp() const {
    switch (type) {
        case InputType::Button: {
            const auto* t = input_runtime::Touch();
            return Up(t, positive) || Up(t, altPositive);
        }
        case InputType::RemoteButton: return _remoteButtonState == ButtonState::JustReleased;
        case InputType::AnalogButton: return _analogButtonState == ButtonState::JustReleased;
        default: return false;
    }
}

// Asks for full use of the source: an axis has to reach 1 in size, so a stick at 0.6 or a digital
// axis still climbing doesn't count. Device axes are tested raw, without sensitivity.
bool AxisConfiguration::AnyInput() const {
    const auto* t = input_runtime::Touch();
    switch (type) {
        case InputType::Button: return Held(t, positive) || Held(t, altPositive);
        case InputType::DigitalAxis:
        case InputType::RemoteAxis: return std::abs(_value) >= 1.0f;
        case InputType::MouseAxis:
        case InputType::AnalogAxis: return std::abs(t ? t->GetAxisRaw(_rawAxisName) : 0.0f) >= 1.0f;
        case InputType::RemoteButton: return IsDown(_remoteButtonState);
        case InputType::AnalogButton: return IsDown(_analogButtonState);
    }
    return false;
}

// This and the next two look at all four keys whatever the type is, so keys left on an axis entry
// still answer.
bool AxisConfiguration::AnyKey() const {
    const auto* t = input_runtime::Touch();
    return Held(t, positive) || Held(t, altPositive) || Held(t, negative) || Held(t, altNegative);
}

bool AxisConfiguration::AnyKeyDown() const {
    const auto* t = input_runtime::Touch();
    return Down(t, positive) || Down(t, altPositive) || Down(t, negative) || Down(t, altNegative);
}

bool AxisConfiguration::AnyKeyUp() const {
    const auto* t = input_runtime::Touch();
    return Up(t, positive) || Up(t, altPositive) || Up(t, negative) || Up(t, altNegative);
}

// Rebuilding the name at once makes the new axis readable before the next Update, and noting it in
// _lastAxis keeps that Update from rebuilding again.
void AxisConfiguration::SetMouseAxis(int newAxis) {
    if (type != InputType::MouseAxis) return;
    axis = newAxis;
    _lastAxis = newAxis;
    UpdateRawAxisName();
}

void AxisConfiguration::SetAnalogAxis(int newJoystick, int newAxis) {
    if (type != InputType::AnalogAxis) return;
    joystick = newJoystick;
    axis = newAxis;
    _lastJoystick = newJoystick;
    _lastAxis = newAxis;
    UpdateRawAxisName();
}

void AxisConfiguration::SetAnalogButton(int newJoystick, int newAxis) {
    if (type != InputType::AnalogButton) return;
    joystick = newJoystick;
    axis = newAxis;
    _lastJoystick = newJoystick;
    _lastAxis = newAxis;
    UpdateRawAxisName();
}

void AxisConfiguration::SetRemoteAxisValue(float value) {
    if (type == InputType::RemoteAxis)
        _value = value;
    else
        input_runtime::Warning("You are trying to manually change the value of axis '" + name +
                               "' which is not of type 'RemoteAxis'");
}

// Update doesn't step the remote state, so the caller has to send justChanged as false on the next
// frame, or GetButtonDown goes on answering true.
void AxisConfiguration::SetRemoteButtonValue(bool down, bool justChanged) {
    if (type != InputType::RemoteButton) {
        input_runtime::Warning("You are trying to manually change the value of button '" + name +
                               "' which is not of type 'RemoteButton'");
        return;
    }
    if (down)
        _remoteButtonState = justChanged ? ButtonState::JustPressed : ButtonState::Pressed;
    else
        _remoteButtonState = justChanged ? ButtonState::JustReleased : ButtonState::Released;
}

// Takes over the authored fields only. The raw name, value, button states and time stamp stay
// those of the target until Initialize or Update renews them.
void AxisConfiguration::Copy(const AxisConfiguration& source) {
    name = source.name;
    description = source.description;
    positive = source.positive;
    negative = source.negative;
    altPositive = source.altPositive;
    altNegative = source.altNegative;
    deadZone = source.deadZone;
    gravity = source.gravity;
    sensitivity = source.sensitivity;
    snap = source.snap;
    invert = source.invert;
    type = source.type;
    axis = source.axis;
    joystick = source.joystick;
}

void AxisConfiguration::Reset() {
    _value = Neutral;
    _remoteButtonState = ButtonState::Released;
    _analogButtonState = ButtonState::Released;
}

// Builds the name by which the device is asked for an axis. Numbers are clamped for the name only,
// and the fields keep what was set: joystick 12 with axis 3 gives "joy_10_axis_3", and mouse axis
// 5 gives "mouse_axis_2".
void AxisConfiguration::UpdateRawAxisName() {
    if (type == InputType::AnalogAxis || type == InputType::AnalogButton) {
        const int j = std::clamp(joystick, 0, MaxJoysticks - 1);
        const int a = std::clamp(axis, 0, MaxJoystickAxes - 1);
        if (joystick < 0 || joystick >= MaxJoysticks)
            input_runtime::Warning("Desired joystick is out of range. Joystick has been clamped to " +
                                   std::to_string(j) + ".");
        if (axis >= MaxJoystickAxes)
            input_runtime::Warning("Desired joystick axis is out of range. Joystick axis will be clamped to " +
                                   std::to_string(a) + ".");
        _rawAxisName = "joy_" + std::to_string(j) + "_axis_" + std::to_string(a);
    } else if (type == InputType::MouseAxis) {
        const int a = std::clamp(axis, 0, MaxMouseAxes - 1);
        if (axis < 0 || axis >= MaxMouseAxes)
            input_runtime::Warning("Desired mouse axis is out of range. Mouse axis will be clamped to " +
                                   std::to_string(a) + ".");
        _rawAxisName = "mouse_axis_" + std::to_string(a);
    } else {
        _rawAxisName.clear();
    }
}

engine::KeyCode AxisConfiguration::StringToKey(std::string_view value) {
    if (value.empty()) return engine::KeyCode::None;
    return engine::KeyCodeFromName(value, true).value_or(engine::KeyCode::None);
}

InputType AxisConfiguration::StringToInputType(std::string_view value) {
    // AnalogButton is the upper bound, so it has to stay the last value of the enum for each kind
    // to be found by name.
    for (int i = 0; i <= static_cast<int>(InputType::AnalogButton); ++i) {
        const auto t = static_cast<InputType>(i);
        if (EqualsIgnoreCase(value, InputTypeName(t))) return t;
    }
    return InputType::Button;
}

std::unique_ptr<AxisConfiguration> AxisConfiguration::Duplicate(const AxisConfiguration& source) {
    auto copy = std::make_unique<AxisConfiguration>();
    copy->Copy(source);
    return copy;
}
