// Scanning for rebinding: the manager's frame step offers each input the player moves
// to a handler until one is accepted or the scan ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "input/input_manager.h"
#include "input/input_runtime.h"
#include "platform/core/runtime.h"

namespace {

// Joystick-specific buttons come in blocks of 20, one block per joystick: 350 to 369 is the first,
// 370 to 389 the second. Up to 509 that makes eight blocks.
constexpr int kFirstJoystickSpecific = static_cast<int>(engine::KeyCode::Joystick1Button0);  // 350
constexpr int kLastKeyCode = engine::kMaxKeyCode;                                            // 509
// Start of the block of 20 codes that name a button on any joystick, 330 to 349. It is also where
// the keyboard scan ends.
constexpr int kFirstAnyJoystick = static_cast<int>(engine::KeyCode::JoystickButton0);        // 330

// The pointer form of any_cast gives null instead of throwing when userData is empty or holds
// another type. The static list then gives the returned reference something that outlives the
// call.
const std::vector<std::any>& UserList(const ScanResult& result) {
    static const std::vector<std::any> none;
    const auto* list = std::any_cast<std::vector<std::any>>(&result.userData);
    return list ? *list : none;
}

// An empty handler becomes one that refuses everything, so the scan still runs until it is
// cancelled or times out.
ScanHandler WrapKey(KeyScanHandler handler) {
    return
        [handler = std::move(handler)](const ScanResult& r) { return handler ? handler(r.key, UserList(r)) : false; };
}

// No value passes, as it means no restriction. 0 and 10 pass; -1 and 11 do not.
bool JoystickOutOfRange(const std::optional<int>& joystick) { return joystick && (*joystick < 0 || *joystick > 10); }

}  // namespace

bool InputManager::IsScanning() { return _instance && _instance->_scanFlags != ScanFlags::None; }

void InputManager::StartScan(ScanSettings settings, ScanHandler scanHandler) {
    if (!_instance) return;
    if (JoystickOutOfRange(settings.joystick)) {
        _instance->log().Error("Joystick is out of range. Cannot start scan.");
        return;
    }
    _instance->StartScanImpl(std::move(settings), std::move(scanHandler));
}

void InputManager::StartKeyScan(KeyScanHandler scanHandler, float timeout, std::string cancelScanButton,
                                std::vector<std::any> userData) {
    if (!_instance) return;
    // The user data is wrapped as exactly a std::vector<std::any>, the type UserList casts back
    // to; with another type the handler would get an empty list.
    _instance->StartScanImpl({ScanFlags::Key | ScanFlags::JoystickButton, std::nullopt, timeout,
                              std::move(cancelScanButton), std::any(std::move(userData))},
                             WrapKey(std::move(scanHandler)));
}

void InputManager::StartKeyboardButtonScan(KeyScanHandler scanHandler, float timeout, std::string cancelScanButton,
                                           std::vector<std::any> userData) {
    if (!_instance) return;
    _instance->StartScanImpl(
        {ScanFlags::Key, std::nullopt, timeout, std::move(cancelScanButton), std::any(std::move(userData))},
        WrapKey(std::move(scanHandler)));
}

void InputManager::StartMouseAxisScan(AxisScanHandler scanHandler, float timeout, std::string cancelScanButton,
                                      std::vector<std::any> userData) {
    if (!_instance) return;
    _instance->StartScanImpl(
        {ScanFlags::MouseAxis, std::nullopt, timeout, std::move(cancelScanButton), std::any(std::move(userData))},
        [handler = std::move(scanHandler)](const ScanResult& r) {
            return handler ? handler(r.mouseAxis, UserList(r)) : false;
        });
}

void InputManager::StartJoystickButtonScan(KeyScanHandler scanHandler, std::optional<int> joystick, float timeout,
                                           std::string cancelScanButton, std::vector<std::any> userData) {
    if (!_instance) return;
    if (JoystickOutOfRange(joystick)) {
        _instance->log().Error("Joystick is out of range. Cannot start joystick axis scan.");
        return;
    }
    _instance->StartScanImpl(
        {ScanFlags::JoystickButton, joystick, timeout, std::move(cancelScanButton), std::any(std::move(userData))},
        WrapKey(std::move(scanHandler)));
}

void InputManager::StartJoystickAxisScan(AxisScanHandler scanHandler, std::optional<int> joystick, float timeout,
                                         std::string cancelScanButton, std::vector<std::any> userData) {
    if (!_instance) return;
    if (JoystickOutOfRange(joystick)) {
        _instance->log().Error("Joystick is out of range. Cannot start joystick axis scan.");
        return;
    }
    _instance->StartScanImpl(
        {ScanFlags::JoystickAxis, joystick, timeout, std::move(cancelScanButton), std::any(std::move(userData))},
        [handler = std::move(scanHandler)](const ScanResult& r) {
            return handler ? handler(r.joystickAxis, UserList(r)) : false;
        });
}

// Goes through StopScan, so the waiting handler is told with an empty result. Does nothing when no
// scan runs.
void InputManager::CancelScan() {
    if (_instance && _instance->_scanFlags != ScanFlags::None) _instance->StopScan();
}

float InputManager::ScanClock() const { return _ignoreTimescale ? time().realtimeSinceStartup() : time().time(); }

void InputManager::StartScanImpl(ScanSettings settings, ScanHandler handler) {
    // Ends the running scan first, so its handler hears that it is over. This must come before the
    // fields are set, because StopScan clears them.
    if (_scanFlags != ScanFlags::None) StopScan();
    ++_scanGeneration;
    _scanTimeout = settings.timeout;
    _scanFlags = settings.scanFlags;
    _scanStartTime = ScanClock();
    _cancelScanButton = std::move(settings.cancelScanButton);
    _scanJoystick = settings.joystick;
    _scanUserData = std::move(settings.userData);
    _scanHandler = std::move(handler);
}

void InputManager::StopScan() {
    // Everything is cleared before the handler hears of it, so a handler that starts
    // the next scan right away is not wiped out afterwards.
    ScanHandler handler = std::move(_scanHandler);
    // Tells an Offer still waiting for its handler to return that the scan it was serving is gone.
    ++_scanGeneration;
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    _scanHandler = nullptr;
    _scanFlags = ScanFlags::None;
    _scanJoystick.reset();
    _scanResult = ScanResult{};
    _scanResult.userData = std::move(_scanUserData);
    _scanUserData.reset();
    // The handler gets a local copy, because a scan it starts may rewrite _scanResult while it is
    // still reading.
    const ScanResult empty = _scanResult;
    _scanResult.userData.reset();
    if (handler) handler(empty);
}

bool InputManager::Offer() {
    // Copied and not moved, so a refused offer leaves the user data in place for the next one.
    _scanResult.userData = _scanUserData;
    ScanHandler handler = _scanHandler;  // the handler may start another scan while it runs
    // If the generation is 5 and the handler calls StartScan, StopScan makes it 6 and the new
    // start 7. As 7 differs from 5, the new scan's fields are left alone.
    const std::uint64_t generation = _scanGeneration;
    const bool accepted = handler && handler(_scanResult);
    // A handler that started or stopped a scan owns the state now.
    if (_scanGeneration != generation) return true;
    if (!accepted) return false;
    // Cleared by hand and not through StopScan, which would call the handler a second time with an
    // empty result.
    _scanHandler = nullptr;
    _scanResult.userData.reset();
    _scanUserData.reset();
    _scanJoystick.reset();
    _scanFlags = ScanFlags::None;
    return true;
}

void InputManager::ScanStep() {
    const float now = ScanClock();
    // Tested before any input is offered, so the press that cancels is not itself taken as the new
    // binding.
    if (!_cancelScanButton.empty() && GetButtonDown(_cancelScanButton, PlayerID::One)) {
        StopScan();
        return;
    }
    // With a start at 10 and a timeout of 5, the scan ends on the first step at 15 or later. A
    // timeout of zero or less ends it on its first step, before anything is offered.
    if (now - _scanStartTime >= _scanTimeout) {
        StopScan();
        return;
    }
    // The kinds are tried in a fixed order, and a true result ends the step. A refused input lets
    // the search go on, so a handler can be called several times in one frame.
    const ScanFlags flags = _scanFlags;
    if (HasFlag(flags, ScanFlags::Key) && ScanKeys()) return;
    if (HasFlag(flags, ScanFlags::JoystickButton) && ScanJoystickButtons()) return;
    if (HasFlag(flags, ScanFlags::JoystickAxis) && ScanJoystickAxes()) return;
    if (HasFlag(flags, ScanFlags::MouseAxis)) ScanMouseAxes();
}

bool InputManager::ScanKeys() {
    const engine::DeviceInput& touch = runtime().devices();
    for (engine::KeyCode key : _keys) {
        // Leaves the joystick codes to ScanJoystickButtons, so a button press is not offered here
        // as a key.
        if (static_cast<int>(key) >= kFirstAnyJoystick) break;
        if (!touch.GetKeyDown(key)) continue;
        _scanResult = ScanResult{ScanFlags::Key, key, -1, -1, 0.0f, -1, {}};
        if (Offer()) return true;
    }
    return false;
}

bool InputManager::ScanJoystickButtons() {
    const engine::DeviceInput& touch = runtime().devices();
    int first = kFirstJoystickSpecific;
    int last = kLastKeyCode;
    const std::optional<int> restriction = _scanJoystick;
    if (restriction) {
        // Joystick 2 gives 390 to 409. The cap keeps codes within 509; from joystick 8 on, first
        // is already past it and the loop does not run.
        first = kFirstJoystickSpecific + 20 * *restriction;
        last = std::min(first + 19, kLastKeyCode);
    }
    for (int code = first; code <= last; ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        if (!touch.GetKeyDown(key)) continue;
        // A restricted scan reports the specific key and the index it was given. An unrestricted
        // one reports the any-joystick key and a number counted from 1: code 373 is 23 past 350,
        // which gives key 333 (330 + 3) and joystick 2 (23 / 20 + 1).
        if (restriction)
            _scanResult = ScanResult{ScanFlags::JoystickButton, key, *restriction, -1, 0.0f, -1, {}};
        else
            _scanResult =
                ScanResult{ScanFlags::JoystickButton,
                           static_cast<engine::KeyCode>(kFirstAnyJoystick + (code - kFirstJoystickSpecific) % 20),
                           (code - kFirstJoystickSpecific) / 20 + 1,
                           -1,
                           0.0f,
                           -1,
                           {}};
        if (Offer()) return true;
    }
    return false;
}

bool InputManager::ScanJoystickAxes() {
    const engine::DeviceInput& touch = runtime().devices();
    int first = 0;
    int end = static_cast<int>(_rawJoystickAxes.size());
    // A restriction narrows the search to that joystick's run of MaxJoystickAxes names. The list
    // must reach to the end of that run, as the index is not checked.
    if (_scanJoystick) {
        first = *_scanJoystick * AxisConfiguration::MaxJoystickAxes;
        end = first + AxisConfiguration::MaxJoystickAxes;
    }
    for (int i = first; i < end; ++i) {
        const float v = touch.GetAxisRaw(_rawJoystickAxes[static_cast<std::size_t>(i)]);
        // Only full deflection counts, so a stick at 0.9 is passed over and drift or a light touch
        // does not become a binding. The sign is kept in the result, which shows the direction.
        if (std::abs(v) < 1.0f) continue;
        _scanResult = ScanResult{ScanFlags::JoystickAxis,
                                 engine::KeyCode::None,
                                 i / AxisConfiguration::MaxJoystickAxes,
                                 i % AxisConfiguration::MaxJoystickAxes,
                                 v,
                                 -1,
                                 {}};
        if (Offer()) return true;
    }
    return false;
}

bool InputManager::ScanMouseAxes() {
    const engine::DeviceInput& touch = runtime().devices();
    for (int a = 0; a < AxisConfiguration::MaxMouseAxes; ++a) {
        // Any movement at all counts here, unlike the joystick axes. The result carries only the
        // axis index; its value field stays 0.
        if (touch.GetAxis(_rawMouseAxes[static_cast<std::size_t>(a)]) == 0.0f) continue;
        _scanResult = ScanResult{ScanFlags::MouseAxis, engine::KeyCode::None, -1, -1, 0.0f, a, {}};
        if (Offer()) return true;
    }
    return false;
}
