/*
 * Switches player One between a keyboard-and-mouse and a joystick configuration and answers input
 * queries for the one in use. A single live instance holds the state that the class-wide methods
 * consult. Each update may first change the device through CheckDevice and SwitchTo; Sample then
 * shifts the current D-pad and trigger values to the last ones and reads new ones. The Down and Up
 * queries compare those two samples, so an edge lasts from one OnUpdate to the next. A routine
 * also recounts the joysticks and returns to the keyboard when none is left.
 */
#include "input/input_adapter.h"

#include "input/input_manager.h"
#include "platform/core/runtime.h"
#include "platform/math/mathf.h"

InputAdapter* InputAdapter::_instance = nullptr;

// The check keeps the end of a duplicate from unhooking the live instance.
InputAdapter::~InputAdapter() {
    if (_instance == this) _instance = nullptr;
}

void InputAdapter::OnCreate() {
    if (_instance && _instance != this) {
        // Tells OnStart and OnDestroy to do nothing for this duplicate, whose end would otherwise
        // show the cursor while the live adapter has it hidden.
        _removed = true;
        runtime().Destroy(this);
        return;
    }
    _keyboardConfiguration = keyboardConfiguration;
    switch (runtime().application().platform()) {
        case engine::RuntimePlatform::OSXPlayer: _joystickConfiguration = osxJoystickConfiguration; break;
        case engine::RuntimePlatform::LinuxPlayer:
        case engine::RuntimePlatform::LinuxHeadless: _joystickConfiguration = linuxJoystickConfiguration; break;
        case engine::RuntimePlatform::WindowsPlayer: _joystickConfiguration = windowsJoystickConfiguration; break;
        default:
            log().Warning(
                "Unsupported XBOX 360 Controller driver. The default Windows driver configuration has been chosen.");
            _joystickConfiguration = windowsJoystickConfiguration;
            break;
    }
    // Needs _keyboardConfiguration, set above. The start is on keyboard and mouse even with a
    // joystick connected; CheckDevice or SetInputDevice can change that later.
    SwitchTo(InputDevice::KeyboardAndMouse);
    _instance = this;
    _joystickCount = CountJoysticks();
    _lastInputDeviceCheck = time().time();
    if (dontDestroyOnLoad) runtime().KeepAcrossLoads(gameObject());
}

void InputAdapter::OnStart() {
    if (!_removed) StartRoutine(JoystickCountLoop());
}

engine::Routine InputAdapter::JoystickCountLoop() {
    for (;;) {
        _joystickCount = CountJoysticks();
        // Works one way only: a joystick that appears raises the count but doesn't switch the
        // device here.
        if (_joystickCount == 0 && _inputDevice == InputDevice::Joystick) {
            log().Warning("Lost connection with joystick. Switching to keyboard and mouse input.");
            SwitchTo(InputDevice::KeyboardAndMouse);
        }
        co_await engine::WaitForSeconds(updateJoystickCountInterval);
    }
}

void InputAdapter::OnDestroy() {
    if (_removed) return;
    runtime().devices().SetCursorVisible(true);
    StopAllRoutines();
    if (_instance == this) _instance = nullptr;
}

int InputAdapter::CountJoysticks() const { return static_cast<int>(runtime().devices().joystickNames().size()); }

// Device, cursor and configuration are set and the input is reset before the event goes out, so
// that listeners which query input find the new device in place.
void InputAdapter::SwitchTo(InputDevice device) {
    _inputDevice = device;
    if (device == InputDevice::Joystick) {
        runtime().devices().SetCursorVisible(false);
        InputManager::SetInputConfiguration(_joystickConfiguration, PlayerID::One);
        log().Info("Current Input Device: Joystick");
    } else {
        runtime().devices().SetCursorVisible(true);
        InputManager::SetInputConfiguration(_keyboardConfiguration, PlayerID::One);
        log().Info("Current Input Device: KeyboardAndMouse");
    }
    InputManager::ResetInputConfiguration(PlayerID::One);
    InputManager::ResetInputAxes();
    InputDeviceChanged.Invoke(_inputDevice);
}

void InputAdapter::OnUpdate() {
    if (allowRealtimeInputDeviceSwitch) {
        // With 4 checks per second the gap is 1 / 4 = 0.25 s, so after a check at 10.0 the next
        // one comes in the first frame at or past 10.25.
        const float now = time().time();
        if (checkInputDeviceEveryFrame ||
            now >= _lastInputDeviceCheck + 1.0f / static_cast<float>(inputDeviceChecksPerSecond)) {
            CheckDevice();
            _lastInputDeviceCheck = now;
        }
    }
    // Comes after the check, so a joystick switched to in this frame is sampled in it as well.
    Sample();
}

// Covers 20 key codes in a row from _firstJoystickKey, so it relies on the enum numbering them
// without gaps.
bool InputAdapter::AnyJoystickKeyHeld() const {
    const engine::DeviceInput& touch = runtime().devices();
    for (int i = 0; i < 20; ++i)
        if (touch.GetKey(static_cast<engine::KeyCode>(_firstJoystickKey + i))) return true;
    return false;
}

// Held keys decide first, and joystick keys win: with a pad button and a keyboard key down
// together, the joystick stays or becomes the device. Only with no key held is the other
// configuration asked through AnyInput, which lets an axis alone cause a switch.
void InputAdapter::CheckDevice() {
    const bool anyKey = runtime().devices().anyKey();
    if (_inputDevice == InputDevice::Joystick) {
        if (anyKey) {
            if (!AnyJoystickKeyHeld()) SwitchTo(InputDevice::KeyboardAndMouse);
        } else if (InputManager::AnyInput(std::string_view(_keyboardConfiguration))) {
            SwitchTo(InputDevice::KeyboardAndMouse);
        }
    } else {
        if (anyKey) {
            if (AnyJoystickKeyHeld()) SwitchTo(InputDevice::Joystick);
        } else if (InputManager::AnyInput(std::string_view(_joystickConfiguration))) {
            SwitchTo(InputDevice::Joystick);
        }
    }
}

// The old values must be saved before new ones are read, or the Down and Up queries would compare
// a sample with itself.
void InputAdapter::Sample() {
    if (_inputDevice == InputDevice::Joystick) {
        _lastDpadValues = _currentDpadValues;
        _currentDpadValues.x = InputManager::GetAxis(dpadHorizontalAxis, PlayerID::One);
        _currentDpadValues.y = InputManager::GetAxis(dpadVerticalAxis, PlayerID::One);
        _lastTriggerValues = _currentTriggerValues;
        _currentTriggerValues.x = InputManager::GetAxis(leftTriggerAxis, PlayerID::One);
        _currentTriggerValues.y = InputManager::GetAxis(rightTriggerAxis, PlayerID::One);
    } else {
        // Clearing both samples keeps old joystick values from counting as the earlier sample when
        // the joystick comes back into use.
        _lastDpadValues = _currentDpadValues = _lastTriggerValues = _currentTriggerValues = engine::Vector2{};
    }
}

// --- class-wide ------------------------------------------------------------------------------

InputDevice InputAdapter::inputDevice() { return _instance ? _instance->_inputDevice : InputDevice::KeyboardAndMouse; }

// Does nothing without an instance or when the device is already in use. A joystick request needs
// a joystick in the last count; otherwise keyboard and mouse is set.
void InputAdapter::SetInputDevice(InputDevice device) {
    if (!_instance || device == _instance->_inputDevice) return;
    if (device == InputDevice::Joystick && _instance->_joystickCount > 0)
        _instance->SwitchTo(InputDevice::Joystick);
    else
        _instance->SwitchTo(InputDevice::KeyboardAndMouse);
}

std::string InputAdapter::KeyboardConfiguration() {
    return _instance ? _instance->_keyboardConfiguration : std::string();
}
std::string InputAdapter::JoystickConfiguration() {
    return _instance ? _instance->_joystickConfiguration : std::string();
}
bool InputAdapter::IsUsingJoystick() { return inputDevice() == InputDevice::Joystick; }
bool InputAdapter::IsUsingKeyboardAndMouse() { return inputDevice() == InputDevice::KeyboardAndMouse; }

float InputAdapter::GetAxis(const std::string& axisName) { return InputManager::GetAxis(axisName, PlayerID::One); }
bool InputAdapter::GetButton(const std::string& buttonName) {
    return InputManager::GetButton(buttonName, PlayerID::One);
}
bool InputAdapter::GetButtonDown(const std::string& buttonName) {
    return InputManager::GetButtonDown(buttonName, PlayerID::One);
}
bool InputAdapter::GetButtonUp(const std::string& buttonName) {
    return InputManager::GetButtonUp(buttonName, PlayerID::One);
}
bool InputAdapter::GetMouseButton(int button) { return InputManager::GetMouseButton(button); }
bool InputAdapter::GetMouseButtonDown(int button) { return InputManager::GetMouseButtonDown(button); }
bool InputAdapter::GetMouseButtonUp(int button) { return InputManager::GetMouseButtonUp(button); }
engine::Vector3 InputAdapter::mousePosition() {
    const engine::Vector2 p = InputManager::mousePosition();
    return {p.x, p.y, 0.0f};
}

// _instance needs no check of its own: inputDevice() answers KeyboardAndMouse without one, so the
// first line returns. The value is read at call time and not taken from the sample.
float InputAdapter::GetTriggerAxis(InputTriggerAxis axis) {
    if (!IsUsingJoystick()) return 0.0f;
    return InputManager::GetAxis(
        axis == InputTriggerAxis::Right ? _instance->rightTriggerAxis : _instance->leftTriggerAxis, PlayerID::One);
}

float InputAdapter::GetDPADAxis(InputDPADAxis axis) {
    if (!IsUsingJoystick()) return 0.0f;
    return InputManager::GetAxis(
        axis == InputDPADAxis::Horizontal ? _instance->dpadHorizontalAxis : _instance->dpadVerticalAxis, PlayerID::One);
}

// Single directions ignore the other axis, so (-1, 1) is on for Left, Up and Left_Up alike. Any
// gives false here, so callers handle it beforehand.
bool InputAdapter::DpadOn(engine::Vector2 v, InputDPADButton direction) {
    switch (direction) {
        case InputDPADButton::Left: return v.x <= -1.0f;
        case InputDPADButton::Right: return v.x >= 1.0f;
        case InputDPADButton::Up: return v.y >= 1.0f;
        case InputDPADButton::Down: return v.y <= -1.0f;
        case InputDPADButton::Left_Up: return v.x <= -1.0f && v.y >= 1.0f;
        case InputDPADButton::Right_Up: return v.x >= 1.0f && v.y >= 1.0f;
        case InputDPADButton::Left_Down: return v.x <= -1.0f && v.y <= -1.0f;
        case InputDPADButton::Right_Down: return v.x >= 1.0f && v.y <= -1.0f;
        case InputDPADButton::Any: break;
    }
    return false;
}

namespace {

bool Zero(float v) { return engine::Mathf::Approximately(v, 0.0f); }

// The two single directions of a diagonal.
std::pair<InputDPADButton, InputDPADButton> Parts(InputDPADButton b) {
    // A single direction comes back twice, which lets the edge queries use one expression for both
    // cases: testing the same part again changes nothing.
    switch (b) {
        case InputDPADButton::Left_Up: return {InputDPADButton::Left, InputDPADButton::Up};
        case InputDPADButton::Right_Up: return {InputDPADButton::Right, InputDPADButton::Up};
        case InputDPADButton::Left_Down: return {InputDPADButton::Left, InputDPADButton::Down};
        case InputDPADButton::Right_Down: return {InputDPADButton::Right, InputDPADButton::Down};
        default: return {b, b};
    }
}

}  // namespace

bool InputAdapter::GetDPADButton(InputDPADButton button) {
    if (!IsUsingJoystick()) return false;
    const engine::Vector2 now = _instance->_currentDpadValues;
    // Any takes a small movement off 0, whereas a direction needs the full 1: (0.4, 0) is on for
    // Any but not for Right.
    if (button == InputDPADButton::Any) return !Zero(now.x) || !Zero(now.y);
    return DpadOn(now, button);
}

bool InputAdapter::GetDPADButtonDown(InputDPADButton button) {
    if (!IsUsingJoystick()) return false;
    const engine::Vector2 now = _instance->_currentDpadValues;
    const engine::Vector2 before = _instance->_lastDpadValues;
    if (button == InputDPADButton::Any) return (!Zero(now.x) && Zero(before.x)) || (!Zero(now.y) && Zero(before.y));
    const auto [a, b] = Parts(button);
    // Both parts of a diagonal have to turn on between the same two samples: (0, 0) to (1, 1) is a
    // Right_Up press, but (1, 0) to (1, 1) is one for Up alone.
    return DpadOn(now, a) && !DpadOn(before, a) && DpadOn(now, b) && !DpadOn(before, b);
}

bool InputAdapter::GetDPADButtonUp(InputDPADButton button) {
    if (!IsUsingJoystick()) return false;
    const engine::Vector2 now = _instance->_currentDpadValues;
    const engine::Vector2 before = _instance->_lastDpadValues;
    if (button == InputDPADButton::Any) return (Zero(now.x) && !Zero(before.x)) || (Zero(now.y) && !Zero(before.y));
    const auto [a, b] = Parts(button);
    // The reverse of the press: (1, 1) to (0, 0) releases Right_Up, while (1, 1) to (1, 0)
    // releases only Up.
    return !DpadOn(now, a) && DpadOn(before, a) && !DpadOn(now, b) && DpadOn(before, b);
}

bool InputAdapter::GetTriggerButton(InputTriggerButton button) {
    if (!IsUsingJoystick()) return false;
    // x is the left trigger and y the right, as Sample stores them. A pull counts from 1, so 0.9
    // reads as not pressed.
    const engine::Vector2 v = _instance->_currentTriggerValues;
    switch (button) {
        case InputTriggerButton::Left: return v.x >= 1.0f;
        case InputTriggerButton::Right: return v.y >= 1.0f;
        case InputTriggerButton::Any: return v.x >= 1.0f || v.y >= 1.0f;
    }
    return false;
}

bool InputAdapter::GetTriggerButtonDown(InputTriggerButton button) {
    if (!IsUsingJoystick()) return false;
    const engine::Vector2 now = _instance->_currentTriggerValues;
    const engine::Vector2 before = _instance->_lastTriggerValues;
    // The edge is the crossing of 1 between two samples: 0.7 to 1 is a press, and 1 to 0.9 is
    // already a release in GetTriggerButtonUp.
    const bool left = now.x >= 1.0f && before.x < 1.0f;
    const bool right = now.y >= 1.0f && before.y < 1.0f;
    switch (button) {
        case InputTriggerButton::Left: return left;
        case InputTriggerButton::Right: return right;
        case InputTriggerButton::Any: return left || right;
    }
    return false;
}

bool InputAdapter::GetTriggerButtonUp(InputTriggerButton button) {
    if (!IsUsingJoystick()) return false;
    const engine::Vector2 now = _instance->_currentTriggerValues;
    const engine::Vector2 before = _instance->_lastTriggerValues;
    const bool left = now.x < 1.0f && before.x >= 1.0f;
    const bool right = now.y < 1.0f && before.y >= 1.0f;
    switch (button) {
        case InputTriggerButton::Left: return left;
        case InputTriggerButton::Right: return right;
        case InputTriggerButton::Any: return left || right;
    }
    return false;
}

void InputAdapter::ResetInputAxes() {
    InputManager::ResetInputConfiguration(PlayerID::One);
    InputManager::ResetInputAxes();
}

std::vector<std::string> InputAdapter::GetJoystickNames() { return InputManager::GetJoystickNames(); }
