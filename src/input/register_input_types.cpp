// Scene data and scripts reach the input subsystem through these registrations.
// Class-wide operations take names as text, so they are bound through small adapters.
#include <memory>
#include <string>

#include "input/clone_controller_configuration.h"
#include "input/input_adapter.h"
#include "input/input_event_manager.h"
#include "input/input_manager.h"
#include "input/mouse_look1.h"
#include "input/simple_smooth_mouse_look.h"
#include "input/standalone_controller.h"
#include "input/standalone_input_module.h"
#include "input/toggel_move.h"
#include "input/tp_controller.h"
#include "input/u_input.h"
#include "platform/anim/animator.h"
#include "platform/scene_io/record_codec.h"
#include "platform/scene_io/type_registry.h"

using engine::KeyCode;

// Configurations and events are written inline in scene data as objects. They are read
// strictly (an unknown key is an error naming it): they only come from shipped scene
// files, never from saved state; the player's saved bindings are XML (input_loader_xml).
namespace engine {

// Ties each text key of an inline axis configuration to the member it fills. The XML saver writes
// the same fourteen names from its own separate list, so a new member of AxisConfiguration must be
// added in both places to be kept in scene data and in saved bindings alike.
template <>
struct RecordFields<AxisConfiguration> {
    // Describes the expected shape in words and names just a few of the keys; the tuple below is
    // the full list.
    static std::string Expected() {
        return "an axis configuration {\"name\": text, \"positive\": key, \"type\": InputType, ...}";
    }
    // A tuple is used because the member pointers differ in type (text, key codes, numbers, flags)
    // and could not share an array. The quoted keys are what scene files contain: a member can be
    // renamed in C++ while its key stays, but changing a key turns the old one into an unknown
    // key, which is an error on reading.
    static constexpr auto fields = std::make_tuple(
        RecordField{"name", &AxisConfiguration::name}, RecordField{"description", &AxisConfiguration::description},
        RecordField{"positive", &AxisConfiguration::positive}, RecordField{"negative", &AxisConfiguration::negative},
        RecordField{"altPositive", &AxisConfiguration::altPositive},
        RecordField{"altNegative", &AxisConfiguration::altNegative},
        RecordField{"deadZone", &AxisConfiguration::deadZone}, RecordField{"gravity", &AxisConfiguration::gravity},
        RecordField{"sensitivity", &AxisConfiguration::sensitivity}, RecordField{"snap", &AxisConfiguration::snap},
        RecordField{"invert", &AxisConfiguration::invert}, RecordField{"type", &AxisConfiguration::type},
        RecordField{"axis", &AxisConfiguration::axis}, RecordField{"joystick", &AxisConfiguration::joystick});
};

// A configuration is a name and a list of axis entries, and each entry is a record of the kind
// described above. This makes the data nest two levels deep: the configuration object, then one
// object for each axis inside "axes".
template <>
struct RecordFields<InputConfiguration> {
    static std::string Expected() { return "an input configuration {\"name\": text, \"axes\": [entries]}"; }
    static constexpr auto fields =
        std::make_tuple(RecordField{"name", &InputConfiguration::name}, RecordField{"axes", &InputConfiguration::axes});
};

// An event record has keys for an axis name, a button name and a key code side by side, whatever
// its eventType says. This table does not tie them together, so choosing the one that counts is
// left to the code that handles the event.
template <>
struct RecordFields<InputEvent> {
    static std::string Expected() { return "an input event {\"name\": text, \"eventType\": ..., \"onAction\": [...]}"; }
    // The onAction and onAxis members are listed like the plain values, so an event's reactions
    // are written in the same object as the input that sets them off.
    static constexpr auto fields = std::make_tuple(
        RecordField{"name", &InputEvent::name}, RecordField{"axisName", &InputEvent::axisName},
        RecordField{"buttonName", &InputEvent::buttonName}, RecordField{"keyCode", &InputEvent::keyCode},
        RecordField{"eventType", &InputEvent::eventType}, RecordField{"inputState", &InputEvent::inputState},
        RecordField{"playerID", &InputEvent::playerID}, RecordField{"onAction", &InputEvent::onAction},
        RecordField{"onAxis", &InputEvent::onAxis});
};

}  // namespace engine

namespace {

using S = const std::string&;

// Gives the registry the text for each enumerator of the enums that the input types share. The
// tables are written by hand and the compiler does not compare them with the enums, so a new
// enumerator needs a pair here too. RegisterInputTypes calls this first, so the names are in place
// before any component is registered.
void RegisterEnums(engine::TypeRegistry& r) {
    r.Enum<PlayerID>(
        "PlayerID",
        {{"One", PlayerID::One}, {"Two", PlayerID::Two}, {"Three", PlayerID::Three}, {"Four", PlayerID::Four}});
    // The seven names are spelled as InputTypeName spells them, so a type reads the same in a
    // scene record and in the saved XML. Change both together.
    r.Enum<InputType>("InputType", {{"Button", InputType::Button},
                                    {"MouseAxis", InputType::MouseAxis},
                                    {"DigitalAxis", InputType::DigitalAxis},
                                    {"AnalogAxis", InputType::AnalogAxis},
                                    {"RemoteAxis", InputType::RemoteAxis},
                                    {"RemoteButton", InputType::RemoteButton},
                                    {"AnalogButton", InputType::AnalogButton}});
    r.Enum<InputEventType>(
        "InputEventType",
        {{"Axis", InputEventType::Axis}, {"Button", InputEventType::Button}, {"Key", InputEventType::Key}});
    r.Enum<InputState>(
        "InputState",
        {{"Pressed", InputState::Pressed}, {"Released", InputState::Released}, {"Held", InputState::Held}});
    // This is the type of the class-wide inputDevice property on InputAdapter, which can be both
    // read and set by name.
    r.Enum<InputDevice>("InputDevice",
                        {{"KeyboardAndMouse", InputDevice::KeyboardAndMouse}, {"Joystick", InputDevice::Joystick}});
}

}  // namespace

// UInput is registered through Static rather than Component, so this entry offers class-wide calls
// and no fields. Each adapter is a lambda without captures, and the unary plus turns it into a
// plain function pointer, from which a template can deduce the argument and result types. The
// polls take just a name here, while the InputManager entries of the same names also take a
// player.
void UInputRegister(engine::TypeRegistry& r) {
    r.Static<UInput>("UInput")
        .StaticOperation(
            "GetAxis", +[](S n) { return UInput::GetAxis(n); })
        .StaticOperation(
            "GetAxisRaw", +[](S n) { return UInput::GetAxisRaw(n); })
        .StaticOperation(
            "GetButton", +[](S n) { return UInput::GetButton(n); })
        .StaticOperation(
            "GetButtonDown", +[](S n) { return UInput::GetButtonDown(n); })
        .StaticOperation(
            "GetButtonUp", +[](S n) { return UInput::GetButtonUp(n); });
}

// Binds the manager's scene fields and its class-wide calls under one name. As a member function
// it can name the class's members whatever their access, and the lambdas inside it find GetAxis,
// Save and the others in class scope without a qualifier. Several operations are bound twice under
// one name, and the two forms always differ in the number of arguments: CreateButton takes three
// or four, CreateDigitalAxis six or eight, and Save none or one. Keep that difference when adding
// a form, so the count alone tells them apart.
void InputManager::Register(engine::TypeRegistry& r) {
    // The adapters for the Create calls compare the returned pointer with nullptr, so a script
    // gets true or false and never holds a pointer into the manager's data. A function pointer
    // carries no default arguments, so each shorter form needs an adapter of its own. Among the
    // properties, only multiTouchEnabled and compensateSensors pass a setter; the others,
    // IgnoreTimescale included, pass just a getter, although the _ignoreTimescale field can be set
    // from scene data.
    r.Component<InputManager>("InputManager")
        .Field("ConfigurationChanged", &InputManager::ConfigurationChanged)
        .Field("ConfigurationDirty", &InputManager::ConfigurationDirty)
        .Field("Loaded", &InputManager::Loaded)
        .Field("Saved", &InputManager::Saved)
        .Field("RemoteUpdate", &InputManager::RemoteUpdate)
        .Field("_inputConfigurations", &InputManager::_inputConfigurations)
        .Field("_playerOneDefault", &InputManager::_playerOneDefault)
        .Field("_playerTwoDefault", &InputManager::_playerTwoDefault)
        .Field("_playerThreeDefault", &InputManager::_playerThreeDefault)
        .Field("_playerFourDefault", &InputManager::_playerFourDefault)
        .Field("_dontDestroyOnLoad", &InputManager::_dontDestroyOnLoad)
        .Field("_ignoreTimescale", &InputManager::_ignoreTimescale)
        // The class-wide polls on the same entry: registering the name a second time would
        // replace the component's fields.
        .StaticOperation(
            "GetAxis", +[](S n, PlayerID p) { return GetAxis(n, p); })
        .StaticOperation(
            "GetAxisRaw", +[](S n, PlayerID p) { return GetAxisRaw(n, p); })
        .StaticOperation(
            "GetButton", +[](S n, PlayerID p) { return GetButton(n, p); })
        .StaticOperation(
            "GetButtonDown", +[](S n, PlayerID p) { return GetButtonDown(n, p); })
        .StaticOperation(
            "GetButtonUp", +[](S n, PlayerID p) { return GetButtonUp(n, p); })
        .StaticOperation(
            "SetInputConfiguration", +[](S n, PlayerID p) { SetInputConfiguration(n, p); })
        .StaticOperation(
            "SetInputConfiguration", +[](S n) { SetInputConfiguration(n); })
        .StaticOperation(
            "CreateInputConfiguration", +[](S n) { return CreateInputConfiguration(n) != nullptr; })
        .StaticOperation(
            "DeleteInputConfiguration", +[](S n) { return DeleteInputConfiguration(n); })
        .StaticOperation(
            "CreateButton", +[](S c, S n, KeyCode k) { return CreateButton(c, n, k) != nullptr; })
        .StaticOperation(
            "CreateButton", +[](S c, S n, KeyCode k, KeyCode k2) { return CreateButton(c, n, k, k2) != nullptr; })
        .StaticOperation(
            "CreateDigitalAxis", +[](S c, S n, KeyCode p, KeyCode m, float g,
                                     float s) { return CreateDigitalAxis(c, n, p, m, g, s) != nullptr; })
        .StaticOperation(
            "CreateDigitalAxis", +[](S c, S n, KeyCode p, KeyCode m, KeyCode ap, KeyCode am, float g,
                                     float s) { return CreateDigitalAxis(c, n, p, m, ap, am, g, s) != nullptr; })
        .StaticOperation(
            "CreateMouseAxis", +[](S c, S n, int a, float s) { return CreateMouseAxis(c, n, a, s) != nullptr; })
        .StaticOperation(
            "CreateAnalogAxis",
            +[](S c, S n, int j, int a, float s, float d) { return CreateAnalogAxis(c, n, j, a, s, d) != nullptr; })
        .StaticOperation(
            "CreateRemoteAxis", +[](S c, S n) { return CreateRemoteAxis(c, n) != nullptr; })
        .StaticOperation(
            "CreateRemoteButton", +[](S c, S n) { return CreateRemoteButton(c, n) != nullptr; })
        .StaticOperation(
            "CreateAnalogButton", +[](S c, S n, int j, int a) { return CreateAnalogButton(c, n, j, a) != nullptr; })
        .StaticOperation(
            "CreateEmptyAxis", +[](S c, S n) { return CreateEmptyAxis(c, n) != nullptr; })
        .StaticOperation(
            "DeleteAxisConfiguration", +[](S c, S n) { return DeleteAxisConfiguration(c, n); })
        .StaticOperation(
            "SetConfigurationDirty", +[](S c) { SetConfigurationDirty(c); })
        .StaticOperation(
            "SetRemoteAxisValue", +[](S c, S n, float v) { SetRemoteAxisValue(c, n, v); })
        .StaticOperation(
            "SetRemoteAxisValue", +[](S n, float v) { SetRemoteAxisValue(n, v); })
        .StaticOperation(
            "SetRemoteButtonValue", +[](S c, S n, bool d, bool j) { SetRemoteButtonValue(c, n, d, j); })
        .StaticOperation(
            "SetRemoteButtonValue", +[](S n, bool d, bool j) { SetRemoteButtonValue(n, d, j); })
        .StaticOperation(
            "ResetInputConfiguration", +[](PlayerID p) { ResetInputConfiguration(p); })
        .StaticOperation(
            "Reinitialize", +[] { Reinitialize(); })
        .StaticOperation(
            "AnyInput", +[] { return AnyInput(); })
        .StaticOperation(
            "AnyInput", +[](PlayerID p) { return AnyInput(p); })
        .StaticOperation(
            "Save", +[] { Save(); })
        .StaticOperation(
            "Save", +[](S f) { Save(f); })
        .StaticOperation(
            "Load", +[] { Load(); })
        .StaticOperation(
            "Load", +[](S f) { Load(f); })
        .StaticOperation(
            "CancelScan", +[] { CancelScan(); })
        .StaticOperation(
            "GetKey", +[](KeyCode k) { return GetKey(k); })
        .StaticOperation(
            "GetKeyDown", +[](KeyCode k) { return GetKeyDown(k); })
        .StaticOperation(
            "GetKeyUp", +[](KeyCode k) { return GetKeyUp(k); })
        .StaticOperation(
            "GetMouseButton", +[](int b) { return GetMouseButton(b); })
        .StaticOperation(
            "GetMouseButtonDown", +[](int b) { return GetMouseButtonDown(b); })
        .StaticOperation(
            "GetMouseButtonUp", +[](int b) { return GetMouseButtonUp(b); })
        .StaticOperation(
            "GetJoystickNames", +[] { return GetJoystickNames(); })
        .StaticProperty(
            "anyKey", +[] { return anyKey(); })
        .StaticProperty(
            "anyKeyDown", +[] { return anyKeyDown(); })
        .StaticProperty(
            "mousePosition", +[] { return mousePosition(); })
        .StaticProperty(
            "touchCount", +[] { return touchCount(); })
        .StaticProperty(
            "mousePresent", +[] { return mousePresent(); })
        .StaticProperty(
            "touchSupported", +[] { return touchSupported(); })
        .StaticProperty(
            "multiTouchEnabled", +[] { return multiTouchEnabled(); }, +[](bool v) { SetMultiTouchEnabled(v); })
        .StaticProperty(
            "compensateSensors", +[] { return compensateSensors(); }, +[](bool v) { SetCompensateSensors(v); })
        .StaticProperty(
            "IsScanning", +[] { return IsScanning(); })
        .StaticProperty(
            "IgnoreTimescale", +[] { return IgnoreTimescale(); })
        .StaticProperty(
            "CurrentConfigurationName", +[] {
                // There may be no current configuration, and then the property reads as empty text
                // instead of following a null pointer.
                InputConfiguration* c = CurrentConfiguration();
                // Both branches yield a std::string by value, so the caller gets a copy of the
                // name that stays valid if the configuration is later renamed or deleted.
                return c ? c->name : std::string();
            });
}

// Only the name is bound. Scene data can refer to the component by it, but this entry adds no
// fields or operations.
void StandaloneController::Register(engine::TypeRegistry& r) {
    r.Component<StandaloneController>("StandaloneController");
}

// Joins the settings of one adapter instance with the class-wide polls. The keyboard has one
// configuration field, while joysticks have one for each desktop platform. Unlike the polls on the
// InputManager entry, these take no player.
void InputAdapter::Register(engine::TypeRegistry& r) {
    // Writing inputDevice goes through SetInputDevice rather than straight into a variable, so a
    // script's change takes the same path as a call from C++. IsUsingJoystick and
    // IsUsingKeyboardAndMouse are bound as operations, so scripts call them with no arguments
    // instead of reading them as properties.
    r.Component<InputAdapter>("InputAdapter")
        .Field("InputDeviceChanged", &InputAdapter::InputDeviceChanged)
        .Field("dontDestroyOnLoad", &InputAdapter::dontDestroyOnLoad)
        .Field("allowRealtimeInputDeviceSwitch", &InputAdapter::allowRealtimeInputDeviceSwitch)
        .Field("checkInputDeviceEveryFrame", &InputAdapter::checkInputDeviceEveryFrame)
        .Field("inputDeviceChecksPerSecond", &InputAdapter::inputDeviceChecksPerSecond)
        .Field("updateJoystickCountInterval", &InputAdapter::updateJoystickCountInterval)
        .Field("keyboardConfiguration", &InputAdapter::keyboardConfiguration)
        .Field("windowsJoystickConfiguration", &InputAdapter::windowsJoystickConfiguration)
        .Field("osxJoystickConfiguration", &InputAdapter::osxJoystickConfiguration)
        .Field("linuxJoystickConfiguration", &InputAdapter::linuxJoystickConfiguration)
        .Field("leftTriggerAxis", &InputAdapter::leftTriggerAxis)
        .Field("rightTriggerAxis", &InputAdapter::rightTriggerAxis)
        .Field("dpadHorizontalAxis", &InputAdapter::dpadHorizontalAxis)
        .Field("dpadVerticalAxis", &InputAdapter::dpadVerticalAxis)
        // Class-wide members on the same entry (a second entry of the name would replace the fields).
        .StaticProperty(
            "inputDevice", +[] { return inputDevice(); }, +[](InputDevice d) { SetInputDevice(d); })
        .StaticOperation(
            "GetAxis", +[](S n) { return GetAxis(n); })
        .StaticOperation(
            "GetButton", +[](S n) { return GetButton(n); })
        .StaticOperation(
            "GetButtonDown", +[](S n) { return GetButtonDown(n); })
        .StaticOperation(
            "GetButtonUp", +[](S n) { return GetButtonUp(n); })
        .StaticOperation(
            "IsUsingJoystick", +[] { return IsUsingJoystick(); })
        .StaticOperation(
            "IsUsingKeyboardAndMouse", +[] { return IsUsingKeyboardAndMouse(); });
}

// Both fields are bound by member pointer with no setter named, so nothing in this entry reacts
// when one of them is written.
void CloneControllerConfiguration::Register(engine::TypeRegistry& r) {
    r.Component<CloneControllerConfiguration>("CloneControllerConfiguration")
        .Field("_inputConfiguration", &CloneControllerConfiguration::_inputConfiguration)
        .Field("_numberOfClones", &CloneControllerConfiguration::_numberOfClones);
}

// The events in _inputEvents are written inline in scene data, with the keys that the InputEvent
// record above lists. EventCount is bound as read-only, so it can be inspected but not assigned
// through this entry.
void InputEventManager::Register(engine::TypeRegistry& r) {
    r.Component<InputEventManager>("InputEventManager")
        .Field("_inputEvents", &InputEventManager::_inputEvents)
        .ReadOnly("EventCount", &InputEventManager::EventCount);
}

// Registers a nested enum and then the component that exposes it. The enum goes first so that its
// names are known when the inputMode member is bound.
void StandaloneInputModule::Register(engine::TypeRegistry& r) {
    // The text carries the class name as a prefix, which keeps this enum apart from another
    // InputMode that a different class might register.
    r.Enum<InputMode>("StandaloneInputModule::InputMode",
                      {{"Mouse", InputMode::Mouse}, {"Buttons", InputMode::Buttons}});
    // Settings are bound as fields, while the state the module keeps as it runs, such as
    // m_PrevActionTime and m_ConsecutiveMoveCount, is read-only, so it can be watched but not
    // overwritten from outside. allowActivationOnMobileDevice also names a setter, so that a write
    // goes through SetAllowActivationOnMobileDevice; binding the member alone would bypass it.
    // ActivateModule, DeactivateModule and Process are bound with Operation, not StaticOperation,
    // and so act on one instance.
    r.Component<StandaloneInputModule>("StandaloneInputModule")
        .Field("m_HorizontalAxis", &StandaloneInputModule::m_HorizontalAxis)
        .Field("m_VerticalAxis", &StandaloneInputModule::m_VerticalAxis)
        .Field("m_SubmitButton", &StandaloneInputModule::m_SubmitButton)
        .Field("m_CancelButton", &StandaloneInputModule::m_CancelButton)
        .Field("m_InputActionsPerSecond", &StandaloneInputModule::m_InputActionsPerSecond)
        .Field("m_RepeatDelay", &StandaloneInputModule::m_RepeatDelay)
        .Field("m_ForceModuleActive", &StandaloneInputModule::m_ForceModuleActive)
        .Field("selected", &StandaloneInputModule::selected)
        .Field("firstSelected", &StandaloneInputModule::firstSelected)
        .Field("sendNavigationEvents", &StandaloneInputModule::sendNavigationEvents)
        .Field("allowActivationOnMobileDevice", &StandaloneInputModule::allowActivationOnMobileDevice,
               &StandaloneInputModule::SetAllowActivationOnMobileDevice)
        .ReadOnly("inputMode", &StandaloneInputModule::inputMode)
        .ReadOnly("m_PrevActionTime", &StandaloneInputModule::m_PrevActionTime)
        .ReadOnly("m_LastMoveVector", &StandaloneInputModule::m_LastMoveVector)
        .ReadOnly("m_ConsecutiveMoveCount", &StandaloneInputModule::m_ConsecutiveMoveCount)
        .ReadOnly("m_LastMousePosition", &StandaloneInputModule::m_LastMousePosition)
        .ReadOnly("m_MousePosition", &StandaloneInputModule::m_MousePosition)
        .Operation("ActivateModule", &StandaloneInputModule::ActivateModule)
        .Operation("DeactivateModule", &StandaloneInputModule::DeactivateModule)
        .Operation("Process", &StandaloneInputModule::Process);
}

// The values _mouseAbsolute and _smoothMouse are bound as writable fields beside the settings, so
// outside code can set them as well as read them. The limits are four separate numbers, a minimum
// and a maximum each for X and Y, and not one range value for each axis.
void SimpleSmoothMouseLook::Register(engine::TypeRegistry& r) {
    r.Component<SimpleSmoothMouseLook>("SimpleSmoothMouseLook")
        .Field("_mouseAbsolute", &SimpleSmoothMouseLook::_mouseAbsolute)
        .Field("_smoothMouse", &SimpleSmoothMouseLook::_smoothMouse)
        .Field("clampInDegrees", &SimpleSmoothMouseLook::clampInDegrees)
        .Field("lockCursor", &SimpleSmoothMouseLook::lockCursor)
        .Field("sensitivity", &SimpleSmoothMouseLook::sensitivity)
        .Field("smoothing", &SimpleSmoothMouseLook::smoothing)
        .Field("targetDirection", &SimpleSmoothMouseLook::targetDirection)
        .Field("targetCharacterDirection", &SimpleSmoothMouseLook::targetCharacterDirection)
        .Field("minimumX", &SimpleSmoothMouseLook::minimumX)
        .Field("maximumX", &SimpleSmoothMouseLook::maximumX)
        .Field("minimumY", &SimpleSmoothMouseLook::minimumY)
        .Field("maximumY", &SimpleSmoothMouseLook::maximumY)
        .Field("characterBody", &SimpleSmoothMouseLook::characterBody);
}

// No fields are listed, so the sensitivities and limits of the nested MouseLook cannot be set
// through this entry. They start from the defaults in the header, such as -90 to 90 for X, until
// C++ code changes them.
void MouseLook1::Register(engine::TypeRegistry& r) { r.Component<MouseLook1>("MouseLook1"); }

// The quoted name has the same spelling as the class, and scene data must use exactly that text,
// so correcting one without the other would break the match. The anim member can be read but not
// replaced, and both moves act on one instance.
void ToggelMove::Register(engine::TypeRegistry& r) {
    r.Component<ToggelMove>("ToggelMove")
        .ReadOnly("anim", &ToggelMove::anim)
        .Operation("MoveRight", &ToggelMove::MoveRight)
        .Operation("MoveLeft", &ToggelMove::MoveLeft);
}

// Runs every registration of the input subsystem on one registry. A new component needs a call
// here, because defining its Register function does not by itself add it. Each name should be
// entered once, since a second entry under a name replaces the first along with its fields.
void RegisterInputTypes(engine::TypeRegistry& r) {
    RegisterEnums(r);
    UInputRegister(r);
    InputManager::Register(r);
    StandaloneController::Register(r);
    // This type is entered directly, by name alone, with no fields or operations, so its
    // registration is this single line.
    r.Component<TPController>("TPController");
    InputAdapter::Register(r);
    CloneControllerConfiguration::Register(r);
    InputEventManager::Register(r);
    // This call also registers the module's own nested enum, which is why RegisterEnums does not
    // list InputMode.
    StandaloneInputModule::Register(r);
    SimpleSmoothMouseLook::Register(r);
    MouseLook1::Register(r);
    ToggelMove::Register(r);
}
