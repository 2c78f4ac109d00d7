/*
 * Links a component to its game object and, through that, to the runtime's services. The owner
 * pointer is the gate: plain accessors need an attached component, while the switch and timed
 * calls check for one first. Delayed and repeating calls are routines owned by the component,
 * started with a flag that sets them apart from ordinary routines.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"

namespace engine {

// The owner, lifecycle flags and list slots keep their defaults; copying them would make the copy
// claim the original's places in the runtime's lists.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::OnUpdate() { HasNoStep(kUpdateStep); }
void Component::OnPhysicsStep() { HasNoStep(kPhysicsStep); }
void Component::OnLateUpdate() { HasNoStep(kLateUpdateStep); }
void Component::OnGui() { HasNoStep(kGuiStep); }

// Reached from the base steps, so an override must not call its base version, or its own step gets
// dropped.
void Component::HasNoStep(std::uint8_t step) {
    if (gameObject_ && inRuntimeList_) runtime().DropStep(*this, step);
}

Transform& Component::transform() const { return gameObject_->transform(); }
Runtime& Component::runtime() const { return gameObject_->runtime(); }
std::string_view Component::displayName() const { return gameObject_ ? std::string_view(gameObject_->name()) : ""; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return gameObject_ && enabled_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag is stored, so OnEnable cannot run ahead of OnCreate from here.
    if (!gameObject_ || !created_) return;
    SetEnabledState(isActiveAndEnabled());
}

void Component::SetEnabledState(bool on) {
    if (enabledState_ == on) return;
    // The state is stored before the callback, so an OnEnable that calls SetEnabled(false) sees
    // itself as on and gets its OnDisable.
    enabledState_ = on;
    if (inRuntimeList_) runtime().SyncRunning(*this);
    if (on)
        OnEnable();
    else
        OnDisable();
}

RoutineId Component::StartRoutine(Routine routine) {
    // A hidden object runs no sequences; starting one there is a no-op, as its
    // routine would be ended at once anyway.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
    return runtime().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (gameObject_) runtime().routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (gameObject_) runtime().routines().StopOwned(this, true, false);
}

namespace {
// The callback is taken by value so that it lives in the coroutine across waits.
Routine DelayedCall(double at, double interval, bool repeat, std::function<void()> fn) {
    for (;;) {
        co_await WaitUntilGameTime(at);
        fn();
        if (!repeat) co_return;
        if (interval > 0)
            at += interval;
        else
            co_await NextFrame();
    }
}
}  // namespace

RoutineId Component::CallLater(float delay, std::function<void()> fn) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
    const double at = time().timeAsDouble() + delay;
    return runtime().routines().Start(this, DelayedCall(at, 0, false, std::move(fn)), true);
}

RoutineId Component::CallRepeating(float first, float interval, std::function<void()> fn) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
    const double at = time().timeAsDouble() + first;
    return runtime().routines().Start(this, DelayedCall(at, interval, true, std::move(fn)), true);
}

void Component::CancelCalls() {
    // The flags are the reverse of those in StopAllRoutines, so each leaves the other's kind
    // running.
    if (gameObject_) runtime().routines().StopOwned(this, false, true);
}

bool Component::IsCalling() const { return gameObject_ && runtime().routines().CountOwned(this, true) > 0; }

const Time& Component::time() const { return runtime().time(); }
Log& Component::log() const { return runtime().log(); }
PrefsStore& Component::prefs() const { return runtime().prefs(); }
Random& Component::random() const { return runtime().random(); }

}  // namespace engine
