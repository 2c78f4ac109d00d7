// The editing operations of the input manager: configurations and their entries made,
// named and removed from code. Queries and the frame step are in input_manager.cpp.
#include "input/input_manager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/log.h"

namespace {

// Whether `value` is an index below `count`; logs `error` when it is not.
bool InRange(InputManager& manager, int value, int count, const char* error) {
    // Valid indexes run from 0 to count - 1: with a count of 3, the value 2 passes, while 3 and -1
    // are logged and refused.
    if (value >= 0 && value < count) return true;
    manager.log().Error(error);
    return false;
}

}  // namespace

// Adds an empty configuration to the owning list and to both name tables. No player is moved to
// it, and inserting leaves existing entry tables at their addresses, so the player tables need no
// refresh.
InputConfiguration* InputManager::CreateInputConfiguration(std::string_view name) {
    if (!_instance) return nullptr;
    InputManager& m = *_instance;
    if (m._configurationTable.contains(name)) {
        m.log().Error("An input configuration named '" + std::string(name) + "' already exists");
        return nullptr;
    }
    auto config = std::make_shared<InputConfiguration>(std::string(name));
    m._inputConfigurations.push_back(config);
    // The pointer stays good when the vector grows, because only the shared_ptr moves and not the
    // configuration it owns.
    m._configurationTable.emplace(config->name, config.get());
    // The empty table must exist from the start: CheckEntryName treats a configuration without one
    // as missing and would refuse its first entry.
    m._axesTable.emplace(config->name, NameTable<AxisConfiguration*>{});
    return config.get();
}

// Takes a configuration out of the player slots, both name tables and the owning list. An unknown
// name returns false without a message. Raw pointers to the configuration or its entries must not
// be used afterwards.
bool InputManager::DeleteInputConfiguration(std::string_view name) {
    if (!_instance) return false;
    InputManager& m = *_instance;
    auto it = m._configurationTable.find(name);
    if (it == m._configurationTable.end()) return false;
    InputConfiguration* config = it->second;
    // Runs while the configuration is still alive, because the comparison reads the name through
    // the slot's pointer. The loop does not stop at the first match, so each player using this
    // name is left with none.
    for (PlayerID id : kAllPlayers)
        if (m.PlayerSlot(id) && m.PlayerSlot(id)->name == name) m.PlayerSlot(id) = nullptr;
    m._configurationTable.erase(it);
    // This destroys the entry table that a player table may still point to, so nothing may poll
    // between here and RefreshPlayerTables below.
    if (auto t = m._axesTable.find(name); t != m._axesTable.end()) m._axesTable.erase(t);
    // Ownership is dropped only after the look-ups, because the caller's name may be a view of
    // this configuration's own string.
    std::erase_if(m._inputConfigurations, [config](const auto& c) { return c.get() == config; });
    m.RefreshPlayerTables();
    return true;
}

// Decides whether an entry can be added: the configuration must be in both tables and the entry
// name still free in it. Either failure is logged here, so callers just return.
bool InputManager::CheckEntryName(std::string_view inputConfigName, std::string_view axisName) {
    auto table = _axesTable.find(inputConfigName);
    if (!_configurationTable.contains(inputConfigName) || table == _axesTable.end()) {
        LogMissingConfiguration(inputConfigName);
        return false;
    }
    // Names are unique within one configuration only, and matching is case-sensitive: "Jump" and
    // "jump" can stand side by side.
    if (table->second.contains(axisName)) {
        log().Error("The input configuration named " + std::string(inputConfigName) +
                    " already contains an axis configuration named " + std::string(axisName));
        return false;
    }
    return true;
}

// Takes ownership of the entry and makes it reachable by name. Call it only after
// ManagerForNewEntry has succeeded, since both find results are dereferenced without a test.
AxisConfiguration* InputManager::AddEntry(std::string_view inputConfigName, std::unique_ptr<AxisConfiguration> entry) {
    // Callers set the type, keys and device fields first, so Initialize sees them filled in.
    entry->Initialize();
    // The move below empties the unique_ptr, so the address is kept for the table and the return
    // value.
    AxisConfiguration* raw = entry.get();
    _configurationTable.find(inputConfigName)->second->axes.push_back(std::move(entry));
    // The inner table changes in place, so a player whose table pointer leads here can find the
    // new entry without a refresh.
    _axesTable.find(inputConfigName)->second.emplace(raw->name, raw);
    return raw;
}

// The null test must come first, as CheckEntryName runs on the instance. The create functions call
// this before they allocate anything.
InputManager* InputManager::ManagerForNewEntry(std::string_view inputConfigName, std::string_view entryName) {
    if (!_instance || !_instance->CheckEntryName(inputConfigName, entryName)) return nullptr;
    return _instance;
}

AxisConfiguration* InputManager::CreateButton(std::string_view inputConfigName, std::string_view buttonName,
                                              engine::KeyCode primaryKey) {
    // KeyCode::None stands for no second key, so both overloads share one path.
    return CreateButton(inputConfigName, buttonName, primaryKey, engine::KeyCode::None);
}

AxisConfiguration* InputManager::CreateButton(std::string_view inputConfigName, std::string_view buttonName,
                                              engine::KeyCode primaryKey, engine::KeyCode secondaryKey) {
    InputManager* m = ManagerForNewEntry(inputConfigName, buttonName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(buttonName));
    entry->type = InputType::Button;
    entry->positive = primaryKey;
    entry->altPositive = secondaryKey;
    return m->AddEntry(inputConfigName, std::move(entry));
}

AxisConfiguration* InputManager::CreateDigitalAxis(std::string_view inputConfigName, std::string_view axisName,
                                                   engine::KeyCode positive, engine::KeyCode negative, float gravity,
                                                   float sensitivity) {
    // The short form is the full one with None for both alternative keys.
    return CreateDigitalAxis(inputConfigName, axisName, positive, negative, engine::KeyCode::None,
                             engine::KeyCode::None, gravity, sensitivity);
}

AxisConfiguration* InputManager::CreateDigitalAxis(std::string_view inputConfigName, std::string_view axisName,
                                                   engine::KeyCode positive, engine::KeyCode negative,
                                                   engine::KeyCode altPositive, engine::KeyCode altNegative,
                                                   float gravity, float sensitivity) {
    InputManager* m = ManagerForNewEntry(inputConfigName, axisName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(axisName));
    entry->type = InputType::DigitalAxis;
    entry->positive = positive;
    entry->negative = negative;
    entry->altPositive = altPositive;
    entry->altNegative = altNegative;
    // Gravity and sensitivity are stored as given, with no range check.
    entry->gravity = gravity;
    entry->sensitivity = sensitivity;
    return m->AddEntry(inputConfigName, std::move(entry));
}

AxisConfiguration* InputManager::CreateMouseAxis(std::string_view inputConfigName, std::string_view axisName, int axis,
                                                 float sensitivity) {
    InputManager* m = ManagerForNewEntry(inputConfigName, axisName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(axisName));
    // Nothing has been added at this point, so a refused index just lets the local unique_ptr free
    // the entry.
    if (!InRange(*m, axis, AxisConfiguration::MaxMouseAxes,
                 "Mouse axis is out of range. Cannot create new mouse axis."))
        return nullptr;
    entry->type = InputType::MouseAxis;
    entry->axis = axis;
    entry->sensitivity = sensitivity;
    return m->AddEntry(inputConfigName, std::move(entry));
}

// Joystick and axis are both plain ints, joystick first, so the compiler will not notice a call
// that swaps them.
AxisConfiguration* InputManager::CreateAnalogAxis(std::string_view inputConfigName, std::string_view axisName,
                                                  int joystick, int axis, float sensitivity, float deadZone) {
    InputManager* m = ManagerForNewEntry(inputConfigName, axisName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(axisName));
    // The axis is tested first and || stops there, so when both indexes are bad only the axis
    // message is logged.
    if (!InRange(*m, axis, AxisConfiguration::MaxJoystickAxes,
                 "Joystick axis is out of range. Cannot create new analog axis.") ||
        !InRange(*m, joystick, AxisConfiguration::MaxJoysticks,
                 "Joystick is out of range. Cannot create new analog axis."))
        return nullptr;
    entry->axis = axis;
    entry->joystick = joystick;
    entry->deadZone = deadZone;
    entry->type = InputType::AnalogAxis;
    entry->sensitivity = sensitivity;
    return m->AddEntry(inputConfigName, std::move(entry));
}

AxisConfiguration* InputManager::CreateRemoteAxis(std::string_view inputConfigName, std::string_view axisName) {
    InputManager* m = ManagerForNewEntry(inputConfigName, axisName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(axisName));
    // No key or device field is set: a remote entry gets its value from code, through
    // SetRemoteAxisValue.
    entry->type = InputType::RemoteAxis;
    return m->AddEntry(inputConfigName, std::move(entry));
}

AxisConfiguration* InputManager::CreateRemoteButton(std::string_view inputConfigName, std::string_view buttonName) {
    InputManager* m = ManagerForNewEntry(inputConfigName, buttonName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(buttonName));
    entry->type = InputType::RemoteButton;
    return m->AddEntry(inputConfigName, std::move(entry));
}

AxisConfiguration* InputManager::CreateAnalogButton(std::string_view inputConfigName, std::string_view buttonName,
                                                    int joystick, int axis) {
    InputManager* m = ManagerForNewEntry(inputConfigName, buttonName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(buttonName));
    // The same limits and order of tests as in CreateAnalogAxis. Sensitivity and dead zone are not
    // set here and keep the entry's defaults.
    if (!InRange(*m, axis, AxisConfiguration::MaxJoystickAxes,
                 "Joystick axis is out of range. Cannot create new analog button.") ||
        !InRange(*m, joystick, AxisConfiguration::MaxJoysticks,
                 "Joystick is out of range. Cannot create new analog button."))
        return nullptr;
    entry->axis = axis;
    entry->joystick = joystick;
    entry->type = InputType::AnalogButton;
    return m->AddEntry(inputConfigName, std::move(entry));
}

// Sets the name alone and leaves the type and the rest at their defaults. Whatever the caller
// fills in through the returned pointer comes after Initialize has already run in AddEntry.
AxisConfiguration* InputManager::CreateEmptyAxis(std::string_view inputConfigName, std::string_view axisName) {
    InputManager* m = ManagerForNewEntry(inputConfigName, axisName);
    if (!m) return nullptr;
    auto entry = std::make_unique<AxisConfiguration>(std::string(axisName));
    return m->AddEntry(inputConfigName, std::move(entry));
}

// Removes one entry from the name table and from its owner. A missing manager, configuration or
// entry returns false without a message.
bool InputManager::DeleteAxisConfiguration(std::string_view inputConfigName, std::string_view axisName) {
    if (!_instance) return false;
    InputManager& m = *_instance;
    auto config = m._configurationTable.find(inputConfigName);
    auto table = m._axesTable.find(inputConfigName);
    if (config == m._configurationTable.end() || table == m._axesTable.end()) return false;
    auto entry = table->second.find(axisName);
    if (entry == table->second.end()) return false;
    // Read before the erase ends the iterator; the address is what identifies the owning
    // unique_ptr below.
    AxisConfiguration* raw = entry->second;
    // The name goes first, so it never leads to a destroyed entry. The inner table itself stays
    // where it is, and player tables pointing to it need no refresh.
    table->second.erase(entry);
    std::erase_if(config->second->axes, [raw](const auto& e) { return e.get() == raw; });
    return true;
}

// The name is passed on without a look-up, so listeners may receive one that no configuration has.
void InputManager::SetConfigurationDirty(std::string_view inputConfigName) {
    if (_instance) _instance->ConfigurationDirty.Invoke(std::string(inputConfigName));
}
