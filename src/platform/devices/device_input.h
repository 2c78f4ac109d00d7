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
class DeviceInput {
public:
    DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    // --- polls: const, allocation-free, O(1) for keys ---
    // A key that went down this frame reads held this frame even if it was also
    // released before the frame began, so code that only polls GetKey sees taps.
    bool GetKey(KeyCode code) const noexcept { return (Flags(code) & (kPressed | kWentDown)) != 0; }
    bool GetKeyDown(KeyCode code) const noexcept { return (Flags(code) & kWentDown) != 0; }
    bool GetKeyUp(KeyCode code) const noexcept { return (Flags(code) & kWentUp) != 0; }
    bool anyKey() const noexcept { return pressedCount_ > 0 || wentDownCount_ > 0; }
    bool anyKeyDown() const noexcept { return wentDownCount_ > 0; }

    bool GetMouseButton(int button) const noexcept { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const noexcept { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const noexcept { return GetKeyUp(MouseKey(button)); }

    float GetAxis(std::string_view rawName) const noexcept { return AxisValue(smoothed_, rawName); }
    float GetAxisRaw(std::string_view rawName) const noexcept { return AxisValue(raw_, rawName); }

    Vector2 mousePosition() const noexcept { return pointer_; }  // pixels, origin bottom-left

    int touchCount() const noexcept { return static_cast<int>(touches_.size()); }
    // Out of range yields a Canceled touch with fingerId -1 rather than undefined behaviour.
    const Touch& GetTouch(int index) const noexcept;

    bool cursorLocked() const noexcept { return cursorLocked_.load(std::memory_order_relaxed); }
    bool cursorVisible() const noexcept { return cursorVisible_.load(std::memory_order_relaxed); }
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
    static float AxisValue(const std::array<float, kRawAxisCount>& values, std::string_view name) noexcept {
        const int index = RawAxisIndex(name);
        return index < 0 ? 0.0f : values[static_cast<std::size_t>(index)];
    }

    void ApplyKey(KeyEvent event) noexcept;
    void ApplyTouches();
    void ClearQueuesLocked();

    // Frame state: game thread only.
    std::array<std::uint8_t, kMaxKeyCode + 1> keys_{};
    int pressedCount_ = 0;
    int wentDownCount_ = 0;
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
    std::atomic<bool> cursorLocked_{false};
    std::atomic<bool> cursorVisible_{true};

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
