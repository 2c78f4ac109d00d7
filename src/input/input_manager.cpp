/*
 * Holds the input configurations, assigns them to four players and answers static queries through
 * one live instance. OnCreate claims that instance and Initialize builds the name tables; after
 * that InputFrameService calls FrameStep once per frame to update the active entries, which the
 * queries then read. The tables and player slots are raw pointers into _inputConfigurations, so
 * replacing or editing that list calls for another Initialize. Saving and loading go through
 * exchangeable saver and loader objects.
 */
#include "input/input_manager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "input/input_frame_service.h"
#include "input/input_loader_xml.h"
#include "input/input_runtime.h"
#include "input/input_saver_xml.h"
#include "platform/core/runtime.h"

// The manager that static calls act on. It is null before the first OnCreate and after that
// manager is gone, so static members test it before use.
InputManager* InputManager::_instance = nullptr;
bool InputManager::_multiTouchEnabled = true;
bool InputManager::_compensateSensors = true;

namespace {

// Reached both when the entry is missing and when the player has no active configuration, as
// FindEntry returns null for either.
void MissingAxis(std::string_view name, PlayerID id) {
    input_runtime::Error("An axis named '" + std::string(name) +
                         "' does not exist in the active input configuration for player " +
                         std::string(PlayerIDName(id)));
}

void MissingButton(std::string_view name, PlayerID id) {
    input_runtime::Error("An button named '" + std::string(name) +
                         "' does not exist in the active input configuration for player " +
                         std::string(PlayerIDName(id)));
}

}  // namespace

void InputManager::LogMissingConfiguration(std::string_view name) {
    input_runtime::Error("An input configuration named '" + std::string(name) + "' does not exist");
}

InputManager::~InputManager() {
    // The comparison matters: a rejected duplicate is destroyed too and must not clear the pointer
    // to the manager that stays.
    if (_instance == this) _instance = nullptr;
}

// Forgets the instance without destroying it; static calls then behave as if there were no manager
// until an OnCreate claims the place again.
void InputManager::ResetProcessState() { _instance = nullptr; }

// --- lifecycle -------------------------------------------------------------------------

void InputManager::OnCreate() {
    // The first manager created wins. A later one asks for its own destruction and returns before
    // it registers anything or builds tables.
    if (_instance && _instance != this) {
        log().Warning("You have multiple InputManager instances in the scene!", &gameObject());
        runtime().Destroy(this);
        return;
    }
    if (_dontDestroyOnLoad) runtime().KeepAcrossLoads(gameObject());
    _instance = this;

    const auto all = engine::AllKeyCodes();
    _keys.assign(all.begin(), all.end());
    _configurationTable.clear();
    _axesTable.clear();

    _rawMouseAxes.clear();
    for (int a = 0; a < AxisConfiguration::MaxMouseAxes; ++a)
        _rawMouseAxes.push_back("mouse_axis_" + std::to_string(a));
    _rawJoystickAxes.clear();
    // The names form one flat list, joystick by joystick: axis a of joystick j is at j *
    // MaxJoystickAxes + a, so "joy_1_axis_0" directly follows the last axis of joystick 0.
    _rawJoystickAxes.reserve(AxisConfiguration::MaxJoysticks * AxisConfiguration::MaxJoystickAxes);
    for (int j = 0; j < AxisConfiguration::MaxJoysticks; ++j)
        for (int a = 0; a < AxisConfiguration::MaxJoystickAxes; ++a)
            _rawJoystickAxes.push_back("joy_" + std::to_string(j) + "_axis_" + std::to_string(a));

    // Called for its effect: it adds the service whose OnFrameBegin drives FrameStep.
    InputFrameService::Of(runtime());
    Initialize();
}

void InputManager::OnDestroy() {
    // The destructor repeats this for a manager that goes away without this call.
    if (_instance == this) _instance = nullptr;
}

// Rebuilds all derived state from _inputConfigurations and the default names. OnCreate,
// Reinitialize and Load use it, so it has to work on a manager that already has tables and
// selections.
void InputManager::Initialize() {
    // The slots may still point at configurations that Load has just replaced, so they are dropped
    // first, without being read.
    _playerConfigs.fill(nullptr);
    _playerTables.fill(nullptr);
    // The tables point into the list: an emptied list must not leave them pointing at
    // configurations that are gone.
    _configurationTable.clear();
    _axesTable.clear();
    // With an empty list every player stays without a configuration: FrameStep has no entries to
    // update and queries find nothing.
    if (_inputConfigurations.empty()) return;

    for (const auto& config : _inputConfigurations) {
        // try_emplace keeps the first configuration of a given name. A later one stays in the list
        // but can't be reached by name.
        if (!_configurationTable.try_emplace(config->name, config.get()).second)
            log().Warning("An input configuration named '" + config->name + "' already exists in the lookup table");
    }
    for (const auto& config : _inputConfigurations) {
        NameTable<AxisConfiguration*> entries;
        for (const auto& entry : config->axes)
            if (!entries.try_emplace(entry->name, entry.get()).second)
                log().Warning("Input configuration '" + config->name + "' already contains an axis named '" +
                              entry->name + "'");
        // The same first-wins rule as in _configurationTable keeps the two tables in step: with
        // two configurations named "Default", both tables refer to the first.
        _axesTable.try_emplace(config->name, std::move(entries));
    }

    // An empty or unknown name gives null without a message, which leaves the decision to the
    // assignments below.
    auto pick = [this](const std::string& name) -> InputConfiguration* {
        if (name.empty()) return nullptr;
        auto it = _configurationTable.find(name);
        return it == _configurationTable.end() ? nullptr : it->second;
    };
    PlayerSlot(PlayerID::One) = pick(_playerOneDefault);
    // Player One alone falls back to the first configuration. With "Keyboard" and "Pad" in the
    // list and a default of "Gone", One gets "Keyboard"; another player with that default gets
    // none.
    if (!PlayerSlot(PlayerID::One)) PlayerSlot(PlayerID::One) = _inputConfigurations.front().get();
    PlayerSlot(PlayerID::Two) = pick(_playerTwoDefault);
    PlayerSlot(PlayerID::Three) = pick(_playerThreeDefault);
    PlayerSlot(PlayerID::Four) = pick(_playerFourDefault);

    // Has to follow both the filling of _axesTable and the choice of slots, since it links one to
    // the other.
    RefreshPlayerTables();
    // Entries of inactive configurations are initialised as well, so SetInputConfiguration can
    // switch to one later with just a reset.
    for (const auto& config : _inputConfigurations)
        for (const auto& entry : config->axes) entry->Initialize();
    ResetInputAxes();
}

void InputManager::FrameStep() {
    const engine::Runtime* r = engine::Runtime::Current();
    // One clock is built for the whole step, so every player's entries advance by the same time.
    // Without a running runtime the delta is 0.
    const AxisFrameClock clock{input_runtime::RealTime(), r ? r->time().deltaTime() : 0.0f, IgnoreTimescale()};
    for (PlayerID id : kAllPlayers) {
        // The slot is read afresh for each player because a RemoteUpdate handler for an earlier
        // one may have switched or reloaded configurations.
        InputConfiguration* config = PlayerSlot(id);
        if (!config) continue;
        // The size is checked again each turn, so an entry appended during an update does not
        // invalidate the loop as it would an iterator.
        for (std::size_t i = 0; i < config->axes.size(); ++i) config->axes[i]->Update(clock);
        // Comes after the player's entries have updated, so values a handler sets are applied on
        // top of this frame's update.
        RemoteUpdate.Invoke(id);
    }
    if (_scanFlags != ScanFlags::None) {
        // A scan needs player One's configuration. If that has gone, for example after loading an
        // empty list, the scan is stopped instead of left pending.
        if (PlayerSlot(PlayerID::One))
            ScanStep();
        else
            StopScan();
    }
}

// --- queries ---------------------------------------------------------------------------------

void InputManager::RefreshPlayerTables() {
    // Caches each player's entry table, so a query needs one name lookup instead of two. Run it
    // again whenever _playerConfigs or _axesTable changes, or queries will use the old table.
    for (std::size_t i = 0; i < _playerConfigs.size(); ++i) {
        _playerTables[i] = nullptr;
        if (!_playerConfigs[i]) continue;
        // The configuration is matched by name, which must still be the one Initialize indexed;
        // otherwise the player is left without a table.
        auto table = _axesTable.find(std::string_view(_playerConfigs[i]->name));
        if (table != _axesTable.end()) _playerTables[i] = &table->second;
    }
}

AxisConfiguration* InputManager::FindEntry(PlayerID playerID, std::string_view name) const {
    const auto index = static_cast<std::size_t>(playerID);
    // The unsigned cast turns a negative value into a huge one, so this single test rejects ids
    // outside the array on either side.
    if (index >= _playerTables.size()) return nullptr;
    const NameTable<AxisConfiguration*>* table = _playerTables[index];
    if (!table) return nullptr;
    auto entry = table->find(name);
    return entry == table->end() ? nullptr : entry->second;
}

float InputManager::GetAxis(std::string_view name, PlayerID playerID) {
    // No manager gives a quiet 0, whereas a missing entry is reported on every such call before 0
    // is returned.
    if (!_instance) return 0.0f;
    if (AxisConfiguration* e = _instance->FindEntry(playerID, name)) return e->GetAxis();
    MissingAxis(name, playerID);
    return 0.0f;
}

float InputManager::GetAxisRaw(std::string_view name, PlayerID playerID) {
    if (!_instance) return 0.0f;
    if (AxisConfiguration* e = _instance->FindEntry(playerID, name)) return e->GetAxisRaw();
    MissingAxis(name, playerID);
    return 0.0f;
}

bool InputManager::GetButton(std::string_view name, PlayerID playerID) {
    if (!_instance) return false;
    // Buttons and axes share one entry table, so a name leads to the same entry whichever kind of
    // query is made; the kinds differ in what they read from it and in the message.
    if (AxisConfiguration* e = _instance->FindEntry(playerID, name)) return e->GetButton();
    MissingButton(name, playerID);
    return false;
}

bool InputManager::GetButtonDown(std::string_view name, PlayerID playerID) {
    if (!_instance) return false;
    if (AxisConfiguration* e = _instance->FindEntry(playerID, name)) return e->GetButtonDown();
    MissingButton(name, playerID);
    return false;
}

bool InputManager::GetButtonUp(std::string_view name, PlayerID playerID) {
    if (!_instance) return false;
    if (AxisConfiguration* e = _instance->FindEntry(playerID, name)) return e->GetButtonUp();
    MissingButton(name, playerID);
    return false;
}

// --- selection and look-up ---------------------------------------------------------------------

InputConfiguration* InputManager::PlayerOneConfiguration() { return GetInputConfiguration(PlayerID::One); }
InputConfiguration* InputManager::PlayerTwoConfiguration() { return GetInputConfiguration(PlayerID::Two); }
InputConfiguration* InputManager::PlayerThreeConfiguration() { return GetInputConfiguration(PlayerID::Three); }
InputConfiguration* InputManager::PlayerFourConfiguration() { return GetInputConfiguration(PlayerID::Four); }

InputConfiguration* InputManager::GetInputConfiguration(PlayerID playerID) {
    // Null means either that there is no manager or that the player has no configuration.
    return _instance ? _instance->PlayerSlot(playerID) : nullptr;
}

InputConfiguration* InputManager::GetInputConfiguration(std::string_view name) {
    if (!_instance) return nullptr;
    auto it = _instance->_configurationTable.find(name);
    return it == _instance->_configurationTable.end() ? nullptr : it->second;
}

AxisConfiguration* InputManager::GetAxisConfiguration(std::string_view inputConfigName, std::string_view axisName) {
    if (!_instance) return nullptr;
    // Goes through the configuration's name rather than a player, so it also finds entries of
    // configurations nobody is using.
    auto table = _instance->_axesTable.find(inputConfigName);
    if (table == _instance->_axesTable.end()) return nullptr;
    auto entry = table->second.find(axisName);
    return entry == table->second.end() ? nullptr : entry->second;
}

AxisConfiguration* InputManager::GetAxisConfiguration(PlayerID playerID, std::string_view axisName) {
    return _instance ? _instance->FindEntry(playerID, axisName) : nullptr;
}

void InputManager::ResetInputConfiguration(PlayerID playerID) {
    if (_instance) _instance->ResetImpl(playerID);
}

void InputManager::ResetImpl(PlayerID playerID) {
    // Affects the player's active configuration; a player without one is left alone.
    if (InputConfiguration* config = PlayerSlot(playerID))
        for (const auto& entry : config->axes) entry->Reset();
}

// Needed after code has changed the configuration list, its names or its entries directly, because
// the lookup tables don't follow such edits. It also returns players to their defaults, dropping
// choices made with SetInputConfiguration.
void InputManager::Reinitialize() {
    if (_instance) _instance->Initialize();
}

void InputManager::SetInputConfiguration(std::string_view name, PlayerID playerID) {
    if (_instance) _instance->SetInputConfigurationImpl(name, playerID);
}

void InputManager::SetInputConfigurationImpl(std::string_view name, PlayerID playerID) {
    // A configuration can't be given to a second player here. With One on "Keyboard", asking for
    // it for Two logs an error and changes nothing; asking for it again for One returns quietly,
    // without a reset or an event.
    for (PlayerID other : kAllPlayers) {
        InputConfiguration* config = PlayerSlot(other);
        if (!config || config->name != name) continue;
        if (other != playerID)
            log().Error("The input configuration named '" + std::string(name) + "' is already being used by player " +
                        std::string(PlayerIDName(other)));
        return;
    }
    auto it = _configurationTable.find(name);
    // An unknown name leaves the player's current configuration in place.
    if (it == _configurationTable.end()) {
        LogMissingConfiguration(name);
        return;
    }
    // The order counts: the slot changes first, the cached table follows it, the new entries are
    // reset, and listeners are told last, so a handler that queries input already sees the new
    // configuration.
    PlayerSlot(playerID) = it->second;
    RefreshPlayerTables();
    ResetImpl(playerID);
    ConfigurationChanged.Invoke(playerID);
}

// --- values set by code -----------------------------------------------------------------------------

void InputManager::SetRemoteAxisValue(std::string_view inputConfigName, std::string_view axisName, float value) {
    // The lookup returns null without a manager too, so unlike the queries this reports an error
    // in that case.
    if (AxisConfiguration* e = GetAxisConfiguration(inputConfigName, axisName))
        e->SetRemoteAxisValue(value);
    else
        input_runtime::Error("An axis named '" + std::string(axisName) +
                             "' does not exist in the input configuration named '" + std::string(inputConfigName) +
                             "'");
}

void InputManager::SetRemoteButtonValue(std::string_view inputConfigName, std::string_view buttonName, bool down,
                                        bool justChanged) {
    if (AxisConfiguration* e = GetAxisConfiguration(inputConfigName, buttonName))
        e->SetRemoteButtonValue(down, justChanged);
    else
        input_runtime::Error("A remote button named '" + std::string(buttonName) +
                             "' does not exist in the input configuration named '" + std::string(inputConfigName) +
                             "'");
}

// Without an active configuration for player One there is nothing to name; the same
// error as for a missing entry tells the caller, rather than reading through null.
void InputManager::SetRemoteAxisValue(std::string_view axisName, float value) {
    // The target is whatever player One is using at the time of the call, so it moves when that
    // selection changes.
    InputConfiguration* config = PlayerOneConfiguration();
    SetRemoteAxisValue(config ? std::string_view(config->name) : std::string_view(), axisName, value);
}

void InputManager::SetRemoteButtonValue(std::string_view buttonName, bool down, bool justChanged) {
    InputConfiguration* config = PlayerOneConfiguration();
    SetRemoteButtonValue(config ? std::string_view(config->name) : std::string_view(), buttonName, down, justChanged);
}

// --- activity -------------------------------------------------------------------------------------------

bool InputManager::AnyInput() {
    // Stops at the first player with activity.
    for (PlayerID id : kAllPlayers)
        if (AnyInput(id)) return true;
    return false;
}

bool InputManager::AnyInput(PlayerID playerID) { return AnyInput(GetInputConfiguration(playerID)); }

bool InputManager::AnyInput(std::string_view inputConfigName) {
    return AnyInput(GetInputConfiguration(inputConfigName));
}

bool InputManager::AnyInput(const InputConfiguration* inputConfig) {
    // The other overloads end here, so a missing manager, an unassigned player and an unknown name
    // all count as no input.
    if (!inputConfig) return false;
    for (const auto& entry : inputConfig->axes)
        if (entry->AnyInput()) return true;
    return false;
}

// --- load and save ---------------------------------------------------------------------------------------

std::string InputManager::DefaultConfigPath() {
    engine::Runtime* r = engine::Runtime::Current();
    // Without a runtime the folder is empty and the result is the bare file name, relative to the
    // working directory.
    const std::filesystem::path folder = r ? r->application().persistentDataPath() : std::filesystem::path();
    return (folder / "input_config.xml").string();
}

SaveLoadParameters InputManager::GetSaveParameters() const {
    SaveLoadParameters p;
    // Copies the list, not the configurations: the record shares the live objects, so a saver
    // should treat them as read-only.
    p.inputConfigurations = _inputConfigurations;
    // The stored default names are saved, not the current selection; SetInputConfiguration changes
    // a player's slot without touching them.
    p.playerOneDefault = _playerOneDefault;
    p.playerTwoDefault = _playerTwoDefault;
    p.playerThreeDefault = _playerThreeDefault;
    p.playerFourDefault = _playerFourDefault;
    return p;
}

void InputManager::Save() { Save(DefaultConfigPath()); }

void InputManager::Save(const std::string& filename) {
    InputSaverXML saver(filename);
    Save(&saver);
}

void InputManager::Save(IInputSaver* inputSaver) {
    if (!_instance) return;
    if (!inputSaver) {
        _instance->log().Error("InputSaver is null. Cannot save input configurations.");
        return;
    }
    // Saved is raised after the saver returns, so a saver that throws raises no event.
    inputSaver->Save(_instance->GetSaveParameters());
    _instance->Saved.Invoke();
}

void InputManager::Load() {
    const std::string path = DefaultConfigPath();
    std::error_code ignored;
    // No file yet is a normal state and keeps the current configurations. The error_code overload
    // makes a failed check count as "not there" instead of throwing; a file that exists but can't
    // be read still throws from the loader.
    if (std::filesystem::exists(path, ignored)) Load(path);
}

void InputManager::Load(const std::string& filename) {
    InputLoaderXML loader(filename);
    // There is no existence test on this path, so with a live manager a missing file ends in the
    // loader's exception.
    Load(&loader);
}

void InputManager::Load(IInputLoader* inputLoader) {
    if (!_instance) return;
    InputManager& m = *_instance;
    if (!inputLoader) {
        m.log().Error("InputLoader is null. Cannot load input configurations.");
        return;
    }
    // The loader finishes before any member is changed, so if it throws, the present
    // configurations and tables remain in use.
    if (std::optional<SaveLoadParameters> record = inputLoader->Load()) {
        // This can release the old configurations while tables and slots still point at them, so
        // nothing may query between here and Initialize. Pointers that callers kept from
        // GetInputConfiguration or GetAxisConfiguration may be left dangling as well.
        m._inputConfigurations = std::move(record->inputConfigurations);
        m._playerOneDefault = std::move(record->playerOneDefault);
        m._playerTwoDefault = std::move(record->playerTwoDefault);
        m._playerThreeDefault = std::move(record->playerThreeDefault);
        m._playerFourDefault = std::move(record->playerFourDefault);
    }
    // Runs even when the loader gave no record, which returns players to their defaults. Loaded
    // follows it, so handlers find rebuilt tables.
    m.Initialize();
    m.Loaded.Invoke();
}

// --- pass-through -----------------------------------------------------------------------------------------

bool InputManager::GetKey(engine::KeyCode key) {
    // The raw key, mouse and touch calls go to the touch layer and don't need a manager instance.
    // Without that layer they give a neutral value: false, zero or an empty list.
    const auto* t = input_runtime::Touch();
    return t && t->GetKey(key);
}
bool InputManager::GetKeyDown(engine::KeyCode key) {
    const auto* t = input_runtime::Touch();
    return t && t->GetKeyDown(key);
}
bool InputManager::GetKeyUp(engine::KeyCode key) {
    const auto* t = input_runtime::Touch();
    return t && t->GetKeyUp(key);
}
bool InputManager::GetMouseButton(int button) {
    const auto* t = input_runtime::Touch();
    return t && t->GetMouseButton(button);
}
bool InputManager::GetMouseButtonDown(int button) {
    const auto* t = input_runtime::Touch();
    return t && t->GetMouseButtonDown(button);
}
bool InputManager::GetMouseButtonUp(int button) {
    const auto* t = input_runtime::Touch();
    return t && t->GetMouseButtonUp(button);
}
bool InputManager::anyKey() {
    const auto* t = input_runtime::Touch();
    return t && t->anyKey();
}
bool InputManager::anyKeyDown() {
    const auto* t = input_runtime::Touch();
    return t && t->anyKeyDown();
}
engine::Vector2 InputManager::mousePosition() {
    const auto* t = input_runtime::Touch();
    return t ? t->mousePosition() : engine::Vector2{};
}
int InputManager::touchCount() {
    const auto* t = input_runtime::Touch();
    return t ? t->touchCount() : 0;
}
engine::Touch InputManager::GetTouch(int index) {
    const auto* t = input_runtime::Touch();
    // Phase Canceled keeps this placeholder from being taken for a finger that has just gone down.
    if (!t) return engine::Touch{-1, {}, {}, engine::TouchPhase::Canceled};
    return t->GetTouch(index);
}
bool InputManager::mousePresent() {
    engine::Runtime* r = engine::Runtime::Current();
    // Decided by the kind of platform, not by detecting hardware. With a runtime this is the
    // opposite of touchSupported; without one both are false.
    return r && !r->application().isMobilePlatform();
}
bool InputManager::touchSupported() {
    engine::Runtime* r = engine::Runtime::Current();
    return r && r->application().isMobilePlatform();
}
std::vector<std::string> InputManager::GetJoystickNames() {
    const auto* t = input_runtime::Touch();
    if (!t) return {};
    const auto names = t->joystickNames();
    // Copies the names into strings of their own, so the result does not depend on the touch
    // layer's storage.
    return {names.begin(), names.end()};
}
