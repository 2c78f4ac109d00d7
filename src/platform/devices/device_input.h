#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/key_code.h"
#include "platform/devices/raw_axis.h"
#include "platform/devices/touch.h"
#include "platform/math/vector2.h"

namespace engine {

// The device layer: the input state the game reads in one frame, whatever device fed
// it. Feeders (the on-screen controls of platform/touch, desktop devices, scripts)
// queue what happened; BeginFrame, called by the
// runtime before anything else in a frame, turns the queue into this frame's
// state. Between two BeginFrame calls every poll reads the same answer, so
// gameplay code can poll freely and in any order.
//
// Threads: polls, BeginFrame and Reset belong to the game thread. Queue* and
// SetJoystickNames may be called from any thread (touch events arrive on the
// platform's UI thread on phones); they only touch the queue, under a lock.
//
// Several feeders may drive the same key: the last event queued wins, and a
// repeated "down" for a held key is ignored (keyboard auto-repeat).
//
// One pointer owner at a time: the UI (platform/ui) tells the layer, right after
// BeginFrame, whether a UI that takes the pointer is up (a popup, a pause or end panel)
// and which presses it took. The game's polls (GetKey*, the mouse-button forms, GetAxis*)
// then read what the UI left: a taken key is released, without edges, until the frame
// after its release; while the UI holds the pointer the view's axes (the mouse, the
// pads' triggers and right sticks) rest and the cursor is free and visible whatever the
// game asked. Until the view takes the mouse back (the next click in the 3D view), the
// view's axes rest too. The UI itself and recorders read the devices' own state
// (DeviceKey*, DeviceAxisRaw).
class DeviceInput {
public:
    DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // --- polls: const, allocation-free, O(1) for keys ---
    // A key that went down this frame reads held this frame even if it was also
    // released before the frame began, so code that only polls GetKey sees taps.
    bool GetKey(KeyCode code) const noexcept { return (GameFlags(code) & (kPressed | kWentDown)) != 0; }
    bool GetKeyDown(KeyCode code) const noexcept { return (GameFlags(code) & kWentDown) != 0; }
    bool GetKeyUp(KeyCode code) const noexcept { return (GameFlags(code) & kWentUp) != 0; }
    // Any key of any device, taken by the UI or not.
    bool anyKey() const noexcept { return pressedCount_ > 0 || wentDownCount_ > 0; }
    bool anyKeyDown() const noexcept { return wentDownCount_ > 0; }

    bool GetMouseButton(int button) const noexcept { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const noexcept { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const noexcept { return GetKeyUp(MouseKey(button)); }

    float GetAxis(std::string_view rawName) const noexcept { return AxisValue(smoothed_, rawName); }
    float GetAxisRaw(std::string_view rawName) const noexcept { return AxisValue(raw_, rawName); }

    // --- who has the pointer: the UI or the game (set by the UI each frame) ---
    // A UI that takes the pointer is up. On-screen controls ask this too: under a popup
    // a tap must not fire, move or turn.
    bool uiHoldsPointer() const noexcept { return uiHoldsPointer_; }
    void SetUiHoldsPointer(bool held) noexcept;
    // A press the UI took (it landed on a control or a panel, or came while the UI holds
    // the pointer): the game reads the key released until the frame after its release.
    void TakeForUi(KeyCode code) noexcept;
    bool takenByUi(KeyCode code) const noexcept;
    // A finger that went down on the UI: it is the UI's until it lifts.
    void TakeTouchForUi(int fingerId) noexcept { uiFinger_ = fingerId; }
    bool touchTakenByUi(int fingerId) const noexcept { return uiFinger_ >= 0 && uiFinger_ == fingerId; }
    // The devices' own key state, whatever the UI took: for the UI and for recorders.
    bool DeviceKey(KeyCode code) const noexcept { return (Flags(code) & (kPressed | kWentDown)) != 0; }
    bool DeviceKeyDown(KeyCode code) const noexcept { return (Flags(code) & kWentDown) != 0; }
    bool DeviceKeyUp(KeyCode code) const noexcept { return (Flags(code) & kWentUp) != 0; }
    float DeviceAxisRaw(std::string_view rawName) const noexcept;

    Vector2 mousePosition() const noexcept { return pointer_; }  // pixels, origin bottom-left

    int touchCount() const noexcept { return static_cast<int>(touches_.size()); }
    // Out of range yields a Canceled touch with fingerId -1 rather than undefined behaviour.
    const Touch& GetTouch(int index) const noexcept;

    // The cursor as the player has it: locked only while the game asks for the lock, the
    // UI does not hold the pointer, and the view has taken the mouse back since the UI
    // last let go of it (GiveLockBack: the next click in the 3D view, as desktop shooters
    // do it). Visible whenever it is free and the game did not hide it, and always while
    // the lock is withheld.
    bool cursorLocked() const noexcept {
        return cursorLocked_.load(std::memory_order_relaxed) && !uiHoldsPointer_ && !lockWithheld_;
    }
    bool cursorVisible() const noexcept {
        return cursorVisible_.load(std::memory_order_relaxed) || uiHoldsPointer_ || lockWithheld_;
    }
    // The game wants the lock (mouse look), and the UI has let go of the pointer: the
    // next click in the 3D view gives it back.
    bool cursorLockWithheld() const noexcept { return cursorLocked_.load(std::memory_order_relaxed) && lockWithheld_; }
    void GiveLockBack() noexcept { lockWithheld_ = false; }
    void SetCursorLocked(bool locked) noexcept { cursorLocked_.store(locked, std::memory_order_relaxed); }
    void SetCursorVisible(bool visible) noexcept { cursorVisible_.store(visible, std::memory_order_relaxed); }

    std::span<const std::string> joystickNames() const noexcept { return joystickNames_; }

    // --- frame ---
    void BeginFrame();
    // Releases everything without went-up edges and drops the queue: a clean slate
    // between test runs or when the game loses focus.
    void Reset();

    // --- feeder writes, seen from the next BeginFrame on ---
    void QueueKey(KeyCode code, bool down);
    // Unknown names are ignored; values persist until queued again.
    void QueueAxis(std::string_view rawName, float raw, float smoothed);
    void QueuePointer(Vector2 position);
    // A finger's state for the next frame. A finger that gets no update in a frame
    // reads Stationary; an Ended or Canceled finger is gone the frame after. Moves
    // queued for one frame add up; a begin and an end queued for the same frame
    // show in two frames, so a quick tap is not lost.
    void QueueTouch(const Touch& touch);
    void SetJoystickNames(std::vector<std::string> names);

private:
    static constexpr std::uint8_t kPressed = 1;   // held at the end of the queued events
    static constexpr std::uint8_t kWentDown = 2;  // this frame
    static constexpr std::uint8_t kWentUp = 4;    // this frame

    struct KeyEvent {
        KeyCode code;
        bool down;
    };
    struct AxisEvent {
        int index;
        float raw;
        float smoothed;
    };

    static KeyCode MouseKey(int button) noexcept {
        if (button < 0 || button > 6) return KeyCode::None;
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    }
    std::uint8_t Flags(KeyCode code) const noexcept {
        const auto value = static_cast<unsigned>(code);
        return value < keys_.size() ? keys_[value] : 0;
    }
    std::uint8_t GameFlags(KeyCode code) const noexcept {
        const auto value = static_cast<unsigned>(code);
        return value < keys_.size() && !taken_[value] ? keys_[value] : 0;
    }
    // The view waits: the UI has the pointer, or mouse look waits for its click back.
    bool viewResting() const noexcept { return uiHoldsPointer_ || cursorLockWithheld(); }
    // The axes that turn the view or fire: at rest for the game while the view waits.
    static bool IsViewAxis(int index) noexcept {
        if (index >= kRawMouseAxisBase) return true;
        const int axis = index % kRawAxesPerJoystick;
        return axis >= 2 && axis <= 5;  // triggers and right stick
    }
    float AxisValue(const std::array<float, kRawAxisCount>& values, std::string_view name) const noexcept {
        const int index = RawAxisIndex(name);
        if (index < 0 || (viewResting() && IsViewAxis(index))) return 0.0f;
        return values[static_cast<std::size_t>(index)];
    }

    void ApplyKey(KeyEvent event) noexcept;
    void ApplyTouches();
    void ClearQueuesLocked();

    // Frame state: game thread only.
    std::array<std::uint8_t, kMaxKeyCode + 1> keys_{};
    int pressedCount_ = 0;
    int wentDownCount_ = 0;
    bool keyEdges_ = false;  // some key went down or up in the last applied events
    std::array<float, kRawAxisCount> raw_{};
    std::array<float, kRawAxisCount> smoothed_{};
    Vector2 pointer_;
    std::vector<Touch> touches_;
    std::vector<std::uint8_t> touchUpdated_;  // parallel to touches_, during BeginFrame
    std::vector<Touch> touchBatch_;           // deferred + queued updates being applied
    // Updates that would erase a phase the game has not seen yet (a finger that began
    // and ended between two frames) wait for the following frame.
    std::vector<Touch> deferredTouches_;
    std::vector<KeyEvent> applyingKeys_;
    std::vector<AxisEvent> applyingAxes_;
    std::vector<std::string> joystickNames_;
    std::atomic<bool> cursorLocked_{false};  // the game's wish
    std::atomic<bool> cursorVisible_{true};
    // What the UI took: game thread only.
    std::array<std::uint8_t, kMaxKeyCode + 1> taken_{};
    int takenCount_ = 0;
    bool uiHoldsPointer_ = false;
    bool lockWithheld_ = false;
    int uiFinger_ = -1;

    // Queue: guarded by mutex_. BeginFrame swaps the vectors rather than copying
    // them, so both sides keep their capacity and steady-state frames never allocate.
    std::mutex mutex_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<AxisEvent> queuedAxes_;
    std::vector<Touch> queuedTouches_;
    Vector2 queuedPointer_;
    bool pointerQueued_ = false;
    std::vector<std::string> queuedJoystickNames_;
    bool joystickNamesQueued_ = false;
};

}  // namespace engine
