/*
 * Answers polls for named axes and buttons, separately for each player, and holds the state of a
 * rebinding scan. Calls go through static functions to the one instance, while the configurations,
 * look-up tables and scan fields live in that instance. Configurations are owned by a shared list;
 * player slots and tables only point into what the list owns, so a change to the list or to a slot
 * has to be followed through in them. A scan starts by storing its settings and handler here, and
 * then runs a step at a time until an input is accepted, it is stopped, or its time is up.
 */
#pragma once
// The one component that owns the game's input configurations: up to four players
// each have one active configuration, advanced once per frame and asked by name.
// Everything but the editing accessors is class-wide and acts on the live manager.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "input/axis_configuration.h"
#include "input/i_input_loader.h"
#include "input/i_input_saver.h"
#include "input/input_configuration.h"
#include "input/player_id.h"
#include "input/save_load_parameters.h"
#include "input/scan_result.h"
#include "input/scan_settings.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/devices/touch.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {
class TypeRegistry;
}

using RemoteUpdateDelegate = std::function<void(PlayerID)>;
using ScanHandler = std::function<bool(const ScanResult&)>;
using KeyScanHandler = std::function<bool(engine::KeyCode, const std::vector<std::any>&)>;
using AxisScanHandler = std::function<bool(int, const std::vector<std::any>&)>;

// Ownership runs one way: _inputConfigurations holds each configuration by shared_ptr, and a
// configuration holds its axis entries by unique_ptr. The raw pointers in the slots, in the tables
// and in the return values keep nothing alive, so removing a configuration or an entry leaves them
// dangling unless they are cleared or rebuilt.
class InputManager : public engine::Component {
public:
    // Polls look names up by view; the tables must not build a string to do it.
    struct NameHash {
        using is_transparent = void;
        // A std::string key converts to a view here, so a stored key and a polled view with the
        // same characters get the same hash. Look-up by view needs this transparent hash together
        // with the transparent std::equal_to<> in NameTable; with either one missing, find would
        // want a std::string.
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // Only look-ups such as find take a view. Inserting, or using operator[], still needs a
    // std::string key.
    template <class V>
    using NameTable = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    InputManager() = default;
    ~InputManager() override;

    static void Register(engine::TypeRegistry& registry);

    // --- events ---
    engine::Event<PlayerID> ConfigurationChanged;
    engine::Event<std::string> ConfigurationDirty;
    engine::Event<> Loaded;
    engine::Event<> Saved;
    engine::Event<PlayerID> RemoteUpdate;

    // --- authored ---
    std::vector<std::shared_ptr<InputConfiguration>> _inputConfigurations;
    std::string _playerOneDefault;
    std::string _playerTwoDefault;
    std::string _playerThreeDefault;
    std::string _playerFourDefault;
    bool _dontDestroyOnLoad = false;
    // Picks the clock for scan time-outs (see ScanClock). A running scan keeps the start time it
    // read from the earlier clock, so change this between scans, not during one.
    bool _ignoreTimescale = false;

    // --- editing accessors ---
    const std::vector<std::shared_ptr<InputConfiguration>>& inputConfigurations() const { return _inputConfigurations; }
    const std::string& playerOneDefault() const { return _playerOneDefault; }
    // Only stores the name. The player's slot and entry table stay as they are, and the same holds
    // for the setters of the other three players below.
    void SetPlayerOneDefault(std::string v) { _playerOneDefault = std::move(v); }
    const std::string& playerTwoDefault() const { return _playerTwoDefault; }
    void SetPlayerTwoDefault(std::string v) { _playerTwoDefault = std::move(v); }
    const std::string& playerThreeDefault() const { return _playerThreeDefault; }
    void SetPlayerThreeDefault(std::string v) { _playerThreeDefault = std::move(v); }
    const std::string& playerFourDefault() const { return _playerFourDefault; }
    void SetPlayerFourDefault(std::string v) { _playerFourDefault = std::move(v); }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    void SetDontDestroyOnLoad(bool v) { _dontDestroyOnLoad = v; }
    bool ignoreTimescale() const { return _ignoreTimescale; }
    void SetIgnoreTimescale(bool v) { _ignoreTimescale = v; }

    // --- per-player queries ---
    static float GetAxis(std::string_view name, PlayerID playerID = PlayerID::One);
    static float GetAxisRaw(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool GetButton(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool GetButtonDown(std::string_view name, PlayerID playerID = PlayerID::One);
    static bool GetButtonUp(std::string_view name, PlayerID playerID = PlayerID::One);

    // --- selection and look-up ---
    static InputManager* Instance() { return _instance; }
    // "Current" means player one's configuration, whatever the other players have selected.
    static InputConfiguration* CurrentConfiguration() { return PlayerOneConfiguration(); }
    static InputConfiguration* PlayerOneConfiguration();
    static InputConfiguration* PlayerTwoConfiguration();
    static InputConfiguration* PlayerThreeConfiguration();
    static InputConfiguration* PlayerFourConfiguration();
    // False also when there is no live manager, so it can be asked at any time.
    static bool IgnoreTimescale() { return _instance && _instance->_ignoreTimescale; }
    static bool IsScanning();
    static void SetInputConfiguration(std::string_view name, PlayerID playerID);
    static void SetInputConfiguration(std::string_view name) { SetInputConfiguration(name, PlayerID::One); }
    // The pointer does not keep the configuration alive. Look it up again after a delete or a load
    // instead of storing it.
    static InputConfiguration* GetInputConfiguration(std::string_view name);
    static InputConfiguration* GetInputConfiguration(PlayerID playerID);
    static AxisConfiguration* GetAxisConfiguration(std::string_view inputConfigName, std::string_view axisName);
    static AxisConfiguration* GetAxisConfiguration(PlayerID playerID, std::string_view axisName);
    static void ResetInputConfiguration(PlayerID playerID);
    static void Reinitialize();

    // --- editing ---
    static InputConfiguration* CreateInputConfiguration(std::string_view name);
    static bool DeleteInputConfiguration(std::string_view name);
    // Like the other creators below, this hands back a plain pointer to an entry; the unique_ptr
    // in the configuration's axes list is what owns it. Callers must not delete it.
    static AxisConfiguration* CreateButton(std::string_view inputConfigName, std::string_view buttonName,
                                           engine::KeyCode primaryKey);
    static AxisConfiguration* CreateButton(std::string_view inputConfigName, std::string_view buttonName,
                                           engine::KeyCode primaryKey, engine::KeyCode secondaryKey);
    static AxisConfiguration* CreateDigitalAxis(std::string_view inputConfigName, std::string_view axisName,
                                                engine::KeyCode positive, engine::KeyCode negative, float gravity,
                                                float sensitivity);
    static AxisConfiguration* CreateDigitalAxis(std::string_view inputConfigName, std::string_view axisName,
                                                engine::KeyCode positive, engine::KeyCode negative,
                                                engine::KeyCode altPositive, engine::KeyCode altNegative, float gravity,
                                                float sensitivity);
    static AxisConfiguration* CreateMouseAxis(std::string_view inputConfigName, std::string_view axisName, int axis,
                                              float sensitivity);
    static AxisConfiguration* CreateAnalogAxis(std::string_view inputConfigName, std::string_view axisName,
                                               int joystick, int axis, float sensitivity, float deadZone);
    static AxisConfiguration* CreateRemoteAxis(std::string_view inputConfigName, std::string_view axisName);
    static AxisConfiguration* CreateRemoteButton(std::string_view inputConfigName, std::string_view buttonName);
    static AxisConfiguration* CreateAnalogButton(std::string_view inputConfigName, std::string_view buttonName,
                                                 int joystick, int axis);
    static AxisConfiguration* CreateEmptyAxis(std::string_view inputConfigName, std::string_view axisName);
    static bool DeleteAxisConfiguration(std::string_view inputConfigName, std::string_view axisName);
    static void SetConfigurationDirty(std::string_view inputConfigName);

    // --- values set by code ---
    static void SetRemoteAxisValue(std::string_view inputConfigName, std::string_view axisName, float value);
    static void SetRemoteButtonValue(std::string_view inputConfigName, std::string_view buttonName, bool down,
                                     bool justChanged);
    static void SetRemoteAxisValue(std::string_view axisName, float value);
    static void SetRemoteButtonValue(std::string_view buttonName, bool down, bool justChanged);

    // --- activity ---
    static bool AnyInput();
    static bool AnyInput(PlayerID playerID);
    static bool AnyInput(std::string_view inputConfigName);
    static bool AnyInput(const InputConfiguration* inputConfig);

    // --- whole-set load and save; a failed read or write throws std::runtime_error ---
    static void Save();
    static void Save(const std::string& filename);
    static void Save(IInputSaver* inputSaver);
    static void Load();
    static void Load(const std::string& filename);
    // Takes the bindings from a source other than a named file, for example an InputLoaderXML
    // built on a stream or made with FromText.
    static void Load(IInputLoader* inputLoader);
    // "input_config.xml" in the persistent data folder.
    static std::string DefaultConfigPath();

    // --- scanning ---
    static void StartScan(ScanSettings settings, ScanHandler scanHandler);
    // The handler returns true to take the offered key and end the scan, or false to keep waiting.
    // It is also called when the scan ends without a taken input (cancel, time-out or another
    // start), with the fields of a default ScanResult; its return value is then ignored. A handler
    // must tell that call from a real key.
    static void StartKeyScan(KeyScanHandler scanHandler, float timeout, std::string cancelScanButton,
                             std::vector<std::any> userData = {});
    static void StartKeyboardButtonScan(KeyScanHandler scanHandler, float timeout, std::string cancelScanButton,
                                        std::vector<std::any> userData = {});
    // The int passed to the handler is the mouse axis index, counted from 0.
    static void StartMouseAxisScan(AxisScanHandler scanHandler, float timeout, std::string cancelScanButton,
                                   std::vector<std::any> userData = {});
    // Without a joystick value, all specific joystick buttons are scanned. A value outside 0 to 10
    // logs an error and starts nothing, so the handler is not called.
    static void StartJoystickButtonScan(KeyScanHandler scanHandler, std::optional<int> joystick, float timeout,
                                        std::string cancelScanButton, std::vector<std::any> userData = {});
    // The handler gets the axis index within its joystick, but not which joystick moved. Use
    // StartScan with a ScanHandler when the joystick number matters.
    static void StartJoystickAxisScan(AxisScanHandler scanHandler, std::optional<int> joystick, float timeout,
                                      std::string cancelScanButton, std::vector<std::any> userData = {});
    static void CancelScan();

    // --- pass-through to the touch-controls layer and the device ---
    static bool GetKey(engine::KeyCode key);
    static bool GetKeyDown(engine::KeyCode key);
    static bool GetKeyUp(engine::KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool anyKey();
    static bool anyKeyDown();
    static engine::Vector2 mousePosition();
    static int touchCount();
    static engine::Touch GetTouch(int index);
    static engine::Vector3 acceleration() { return {}; }  // no accelerometer on the headless or desktop builds
    static int accelerationEventCount() { return 0; }
    static bool mousePresent();
    static bool touchSupported();
    static bool multiTouchEnabled() { return _multiTouchEnabled; }
    // Stored for the class and not in the instance, so the value outlives any one manager. It is
    // only remembered here and passed on to nothing.
    static void SetMultiTouchEnabled(bool v) { _multiTouchEnabled = v; }
    static bool compensateSensors() { return _compensateSensors; }
    static void SetCompensateSensors(bool v) { _compensateSensors = v; }
    static std::vector<std::string> GetJoystickNames();
    static void ResetInputAxes() {}  // the layer keeps no smoothing of its own to reset

    // Between runs of the app in one process (tests) only.
    static void ResetProcessState();

    // The frame step; the input frame service runs it right after the touch layer advanced.
    void FrameStep();

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Returns a reference, so the slot can be assigned through it. The id must convert to 0 to 3,
    // because operator[] on the array does no check. After an assignment call RefreshPlayerTables,
    // or polls keep using the former configuration's entries.
    InputConfiguration*& PlayerSlot(PlayerID id) { return _playerConfigs[static_cast<std::size_t>(id)]; }
    void Initialize();
    void SetInputConfigurationImpl(std::string_view name, PlayerID playerID);
    void ResetImpl(PlayerID playerID);
    AxisConfiguration* CreateEntry(std::string_view inputConfigName, std::string_view axisName);
    AxisConfiguration* AddEntry(std::string_view inputConfigName, std::unique_ptr<AxisConfiguration> entry);
    bool CheckEntryName(std::string_view inputConfigName, std::string_view axisName);
    // The live manager when `entryName` is free in that configuration, else null (logged).
    static void LogMissingConfiguration(std::string_view name);
    static InputManager* ManagerForNewEntry(std::string_view inputConfigName, std::string_view entryName);
    AxisConfiguration* FindEntry(PlayerID playerID, std::string_view name) const;
    SaveLoadParameters GetSaveParameters() const;

    // Scanning.
    void StartScanImpl(ScanSettings settings, ScanHandler handler);
    void ScanStep();
    void StopScan();
    float ScanClock() const;
    // True tells the scan loops to stop for this frame: either the handler took the input, or it
    // started or stopped a scan itself. False lets them go on to the next input.
    bool Offer();
    bool ScanKeys();
    bool ScanJoystickButtons();
    bool ScanJoystickAxes();
    bool ScanMouseAxes();

    // Null while no manager is live, which is why the static scan functions test it first and
    // quietly do nothing.
    static InputManager* _instance;
    static bool _multiTouchEnabled;
    static bool _compensateSensors;

    std::array<InputConfiguration*, 4> _playerConfigs{};
    // Each player's entry table, kept in step with _playerConfigs so a poll costs one
    // hash look-up.
    std::array<const NameTable<AxisConfiguration*>*, 4> _playerTables{};
    // Needed after a slot changes and after the tables are rebuilt, since either one can leave
    // _playerTables pointing at the wrong or a destroyed table.
    void RefreshPlayerTables();

    ScanHandler _scanHandler;
    // Working copy, rebuilt for each offered input. Its userData is filled in just before the
    // handler is called.
    ScanResult _scanResult;
    // Doubles as the "scan is running" mark: None means idle, and IsScanning tests nothing else.
    ScanFlags _scanFlags = ScanFlags::None;
    // Name of a button in player one's bindings. Empty means the scan has no cancel button.
    std::string _cancelScanButton;
    float _scanStartTime = 0.0f;
    float _scanTimeout = 0.0f;
    // Joystick index counted from 0; no value means all joysticks.
    std::optional<int> _scanJoystick;
    // Kept apart from _scanResult because that is overwritten for every offer, while this has to
    // last for the whole scan.
    std::any _scanUserData;
    // Lets Offer notice that a handler replaced the scan. The flags could not show it, as the new
    // scan may use the same ones.
    std::uint64_t _scanGeneration = 0;  // bumped by every start and stop

    // The position in the list is the mouse axis index, and ScanMouseAxes reads MaxMouseAxes
    // entries without checking the size.
    std::vector<std::string> _rawMouseAxes;
    // Flat list in joystick order: axis a of joystick j, both counted from 0, is at j *
    // MaxJoystickAxes + a. The scan turns a position back into the pair by division and remainder.
    std::vector<std::string> _rawJoystickAxes;
    // Must be in ascending order, because ScanKeys stops at the first joystick code.
    std::vector<engine::KeyCode> _keys;
    NameTable<InputConfiguration*> _configurationTable;
    // Configuration name, then entry name. An inner table stays at its address when the outer one
    // rehashes, but not when its element is erased or the outer table is cleared.
    NameTable<NameTable<AxisConfiguration*>> _axesTable;
};
