/*
 * Offers one shared access point for player One's input: static queries use the single live
 * adapter, whose frame update keeps the device choice and the axis samples current. Without an
 * adapter the device reads as keyboard and mouse, so pad queries return zero or false. Press and
 * release queries reflect the latest update, so several calls between two updates give the same
 * answer.
 */
#pragma once
// Decides whether keyboard and mouse or a joystick drives player One, selects the
// matching configuration and switches when the other device is used. It also reads a
// pad's trigger and D-pad axes as buttons.

#include <string>

#include "input/input_device.h"
#include "input/input_dpad_axis.h"
#include "input/input_dpad_button.h"
#include "input/input_trigger_axis.h"
#include "input/input_trigger_button.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
class TypeRegistry;
}

class InputAdapter : public engine::Component {
public:
    ~InputAdapter() override;
    static void Register(engine::TypeRegistry& registry);

    // Also raised for the initial keyboard selection during OnCreate.
    engine::Event<InputDevice> InputDeviceChanged;
    bool dontDestroyOnLoad = false;
    bool allowRealtimeInputDeviceSwitch = true;
    // Lifts the rate limit below, but has no effect while allowRealtimeInputDeviceSwitch is false.
    bool checkInputDeviceEveryFrame = false;
    // Used as a divisor, so it must be greater than zero.
    int inputDeviceChecksPerSecond = 15;
    // Seconds between two joystick counts.
    float updateJoystickCountInterval = 1.0f;
    std::string keyboardConfiguration = "KeyboardAndMouse";
    std::string windowsJoystickConfiguration = "Windows_Gamepad";
    std::string osxJoystickConfiguration = "OSX_Gamepad";
    std::string linuxJoystickConfiguration = "Linux_Gamepad";
    // The four axis names are looked up at each read, so unlike the configuration names they can
    // be changed while running.
    std::string leftTriggerAxis = "LeftTrigger";
    std::string rightTriggerAxis = "RightTrigger";
    std::string dpadHorizontalAxis = "DPADHorizontal";
    std::string dpadVerticalAxis = "DPADVertical";

    static InputAdapter* Instance() { return _instance; }
    static InputDevice inputDevice();
    static void SetInputDevice(InputDevice device);
    static std::string KeyboardConfiguration();
    static std::string JoystickConfiguration();
    static bool IsUsingJoystick();
    static bool IsUsingKeyboardAndMouse();

    static float GetAxis(const std::string& axisName);
    static bool GetButton(const std::string& buttonName);
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static engine::Vector3 mousePosition();
    static float GetTriggerAxis(InputTriggerAxis axis);
    static float GetDPADAxis(InputDPADAxis axis);
    static bool GetDPADButton(InputDPADButton button);
    static bool GetDPADButtonDown(InputDPADButton button);
    static bool GetDPADButtonUp(InputDPADButton button);
    static bool GetTriggerButton(InputTriggerButton button);
    static bool GetTriggerButtonDown(InputTriggerButton button);
    static bool GetTriggerButtonUp(InputTriggerButton button);
    static void ResetInputAxes();
    static std::vector<std::string> GetJoystickNames();

    // Only forgets the adapter and does not destroy it; OnCreate of another one can then take its
    // place.
    static void ResetProcessState() { _instance = nullptr; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Sampled state, for tests and tools.
    engine::Vector2 currentDpadValues() const { return _currentDpadValues; }
    engine::Vector2 currentTriggerValues() const { return _currentTriggerValues; }

private:
    void SwitchTo(InputDevice device);
    void CheckDevice();
    bool AnyJoystickKeyHeld() const;
    void Sample();
    int CountJoysticks() const;
    engine::Routine JoystickCountLoop();

    static bool DpadOn(engine::Vector2 v, InputDPADButton direction);

    // Each last and current pair holds two consecutive samples; Sample is the only writer.
    engine::Vector2 _lastDpadValues;
    engine::Vector2 _currentDpadValues;
    engine::Vector2 _lastTriggerValues;
    engine::Vector2 _currentTriggerValues;
    InputDevice _inputDevice = InputDevice::KeyboardAndMouse;
    float _lastInputDeviceCheck = 0.0f;
    int _joystickCount = 0;
    int _firstJoystickKey = 330;
    // The platform's choice among the three joystick configurations, made in OnCreate.
    std::string _joystickConfiguration;
    std::string _keyboardConfiguration;
    // Set on a duplicate, for which OnStart and OnDestroy then do nothing.
    bool _removed = false;

    static InputAdapter* _instance;
};
