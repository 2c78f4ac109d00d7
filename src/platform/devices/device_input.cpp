#include "platform/devices/device_input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Generous enough that a busy frame on a multi-touch screen plus a gamepad never
// grows the queues; if one does, it grows once and then stays.
constexpr std::size_t kReservedKeyEvents = 256;
constexpr std::size_t kReservedAxisEvents = 2 * kRawAxisCount;
constexpr std::size_t kReservedTouches = 32;
// Real fingers cannot outrun the frame rate for long; a feeder that does must not
// leave the game ever further behind, nor grow the backlog without end.
constexpr std::size_t kMaxDeferredTouches = kReservedTouches;

bool IsLifted(TouchPhase phase) noexcept { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Folds a later update of the same finger into an earlier one: its place and phase
// win, and the movement of both adds up.
void FoldInto(Touch& earlier, const Touch& later) noexcept {
    earlier.position = later.position;
    earlier.deltaPosition.x += later.deltaPosition.x;
    earlier.deltaPosition.y += later.deltaPosition.y;
    earlier.phase = later.phase;
}

}  // namespace

DeviceInput::DeviceInput() {
    for (auto* keys : {&applyingKeys_, &queuedKeys_}) keys->reserve(kReservedKeyEvents);
    for (auto* axes : {&applyingAxes_, &queuedAxes_}) axes->reserve(kReservedAxisEvents);
    for (auto* touches : {&touches_, &deferredTouches_, &queuedTouches_}) touches->reserve(kReservedTouches);
    // The batch holds the deferred updates plus everything queued in one frame.
    touchBatch_.reserve(2 * kReservedTouches);
    touchUpdated_.reserve(kReservedTouches);
}

const Touch& DeviceInput::GetTouch(int index) const noexcept {
    static const Touch kNoTouch{-1, {}, {}, TouchPhase::Canceled};
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return touches_[static_cast<std::size_t>(index)];
}

void DeviceInput::BeginFrame() {
    applyingKeys_.clear();
    applyingAxes_.clear();
    touchBatch_.clear();
    // Updates held back from last frame come first: they happened before anything queued since.
    touchBatch_.insert(touchBatch_.end(), deferredTouches_.begin(), deferredTouches_.end());
    deferredTouches_.clear();
    {
        std::lock_guard lock(mutex_);
        applyingKeys_.swap(queuedKeys_);
        applyingAxes_.swap(queuedAxes_);
        touchBatch_.insert(touchBatch_.end(), queuedTouches_.begin(), queuedTouches_.end());
        queuedTouches_.clear();
        if (pointerQueued_) {
            pointer_ = queuedPointer_;
            pointerQueued_ = false;
        }
        if (joystickNamesQueued_) {
            // The old names are freed by the next SetJoystickNames, off the frame's path.
            joystickNames_.swap(queuedJoystickNames_);
            joystickNamesQueued_ = false;
        }
    }

    // A taken key stays the UI's through the frame of its release, and no longer.
    if (takenCount_ > 0) {
        for (std::size_t code = 0; code < taken_.size(); ++code) {
            if (taken_[code] && !(keys_[code] & kPressed)) {
                taken_[code] = 0;
                --takenCount_;
            }
        }
    }
    // Likewise the UI's finger, once it has lifted.
    if (uiFinger_ >= 0 && std::none_of(touches_.begin(), touches_.end(), [this](const Touch& t) {
            return t.fingerId == uiFinger_ && !IsLifted(t.phase);
        }))
        uiFinger_ = -1;

    // Most frames bring no key at all; the edges are cleared only after frames that made some.
    if (keyEdges_) {
        for (std::uint8_t& flags : keys_) flags &= kPressed;
        keyEdges_ = false;
    }
    wentDownCount_ = 0;
    for (const KeyEvent& event : applyingKeys_) ApplyKey(event);

    for (const AxisEvent& event : applyingAxes_) {
        raw_[static_cast<std::size_t>(event.index)] = event.raw;
        smoothed_[static_cast<std::size_t>(event.index)] = event.smoothed;
    }

    ApplyTouches();
}

void DeviceInput::ApplyKey(KeyEvent event) noexcept {
    std::uint8_t& flags = keys_[static_cast<std::size_t>(event.code)];
    if (event.down) {
        if (flags & kPressed) return;
        flags |= kPressed;
        ++pressedCount_;
        if (!(flags & kWentDown)) {
            flags |= kWentDown;
            ++wentDownCount_;
        }
        keyEdges_ = true;
    } else {
        if (!(flags & kPressed)) return;
        flags = static_cast<std::uint8_t>((flags & ~kPressed) | kWentUp);
        --pressedCount_;
        keyEdges_ = true;
    }
}

void DeviceInput::ApplyTouches() {
    std::erase_if(touches_, [](const Touch& touch) { return IsLifted(touch.phase); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    touchUpdated_.assign(touches_.size(), 0);

    const auto lastDeferred = [this](int fingerId) -> Touch* {
        for (auto it = deferredTouches_.rbegin(); it != deferredTouches_.rend(); ++it) {
            if (it->fingerId == fingerId) return &*it;
        }
        return nullptr;
    };

    for (const Touch& update : touchBatch_) {
        // Once one update of a finger waits, the later ones wait behind it to keep their order.
        if (Touch* waiting = lastDeferred(update.fingerId)) {
            if (deferredTouches_.size() < kMaxDeferredTouches) {
                deferredTouches_.push_back(update);
            } else {
                FoldInto(*waiting, update);
            }
            continue;
        }
        const auto it = std::find_if(touches_.begin(), touches_.end(),
                                     [&](const Touch& touch) { return touch.fingerId == update.fingerId; });
        if (it == touches_.end()) {
            touches_.push_back(update);
            touchUpdated_.push_back(1);
            continue;
        }
        const auto index = static_cast<std::size_t>(it - touches_.begin());
        Touch& current = *it;
        if (!touchUpdated_[index]) {
            current = update;
            touchUpdated_[index] = 1;
            continue;
        }
        // A second update of the same finger before the game saw the first. A begin,
        // or an end right after a begin, must stay visible for a frame of its own, so
        // such an update waits for the next frame.
        const bool losesPhase = IsLifted(current.phase) || update.phase == TouchPhase::Began ||
                                (current.phase == TouchPhase::Began && IsLifted(update.phase));
        if (losesPhase && deferredTouches_.size() < kMaxDeferredTouches) {
            deferredTouches_.push_back(update);
            continue;
        }
        const TouchPhase shown = current.phase;
        FoldInto(current, update);
        // Began outranks movement; Moved outranks standing still.
        if (!losesPhase && (shown == TouchPhase::Began || update.phase == TouchPhase::Stationary))
            current.phase = shown;
    }
}

void DeviceInput::Reset() {
    {
        std::lock_guard lock(mutex_);
        ClearQueuesLocked();
    }
    keys_.fill(0);
    keyEdges_ = false;
    pressedCount_ = 0;
    wentDownCount_ = 0;
    raw_.fill(0.0f);
    smoothed_.fill(0.0f);
    pointer_ = {};
    touches_.clear();
    touchUpdated_.clear();
    touchBatch_.clear();
    deferredTouches_.clear();
    applyingKeys_.clear();
    applyingAxes_.clear();
    joystickNames_.clear();
    cursorLocked_.store(false, std::memory_order_relaxed);
    cursorVisible_.store(true, std::memory_order_relaxed);
    taken_.fill(0);
    takenCount_ = 0;
    uiHoldsPointer_ = false;
    lockWithheld_ = false;
    uiFinger_ = -1;
}

void DeviceInput::SetUiHoldsPointer(bool held) noexcept {
    // Letting go of the pointer: the view takes the mouse back on its next click, not
    // at once under the player's hand. That holds too when mouse look lets go of the
    // lock while paused and asks for it again only once the pause has closed.
    if (uiHoldsPointer_ && !held) lockWithheld_ = true;
    uiHoldsPointer_ = held;
}

void DeviceInput::TakeForUi(KeyCode code) noexcept {
    const auto value = static_cast<std::size_t>(code);
    if (code == KeyCode::None || value >= taken_.size() || taken_[value]) return;
    taken_[value] = 1;
    ++takenCount_;
}

bool DeviceInput::takenByUi(KeyCode code) const noexcept {
    const auto value = static_cast<std::size_t>(code);
    return value < taken_.size() && taken_[value] != 0;
}

float DeviceInput::DeviceAxisRaw(std::string_view rawName) const noexcept {
    const int index = RawAxisIndex(rawName);
    return index < 0 ? 0.0f : raw_[static_cast<std::size_t>(index)];
}

void DeviceInput::ClearQueuesLocked() {
    queuedKeys_.clear();
    queuedAxes_.clear();
    queuedTouches_.clear();
    queuedPointer_ = {};
    pointerQueued_ = false;
    queuedJoystickNames_.clear();
    joystickNamesQueued_ = false;
}

void DeviceInput::QueueKey(KeyCode code, bool down) {
    // None and values that are no key code would only make anyKey() lie.
    if (code == KeyCode::None || KeyCodeName(code).empty()) return;
    std::lock_guard lock(mutex_);
    queuedKeys_.push_back({code, down});
}

void DeviceInput::QueueAxis(std::string_view rawName, float raw, float smoothed) {
    const int index = RawAxisIndex(rawName);
    if (index < 0) return;
    std::lock_guard lock(mutex_);
    queuedAxes_.push_back({index, raw, smoothed});
}

void DeviceInput::QueuePointer(Vector2 position) {
    std::lock_guard lock(mutex_);
    queuedPointer_ = position;
    pointerQueued_ = true;
}

void DeviceInput::QueueTouch(const Touch& touch) {
    std::lock_guard lock(mutex_);
    queuedTouches_.push_back(touch);
}

void DeviceInput::SetJoystickNames(std::vector<std::string> names) {
    std::vector<std::string> replaced;
    {
        std::lock_guard lock(mutex_);
        replaced.swap(queuedJoystickNames_);
        queuedJoystickNames_ = std::move(names);
        joystickNamesQueued_ = true;
    }
    // `replaced` (the previous or stale names) is freed here, outside the lock.
}

}  // namespace engine
