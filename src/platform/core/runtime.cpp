/*
 * Builds the runtime, steps it frame by frame and tears it down. Step advances the clocks once,
 * then runs the phases in a fixed order, and each phase reads what the earlier ones left in the
 * shared time, component and service lists. Components are reached through ForEachRunning, which
 * needs the running bit that RunStarts sets through SyncRunning. Removals queued by Destroy and
 * pending scene loads wait for EndOfFrame, which then closes the gaps that freed components left
 * in the lists.
 */
#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <typeinfo>

#include "platform/core/component_types.h"

namespace engine {

namespace {
// One pointer for the whole process, not one per thread.
Runtime* currentRuntime = nullptr;
}  // namespace

// ---------------------------------------------------------------------------------------
// Lifetime

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), random_(options_.seed), routines_(time_, log_) {
    // Remembered so the destructor can put it back; nested runtimes must therefore be destroyed in
    // reverse order of creation.
    previousCurrent_ = currentRuntime;
    currentRuntime = this;

    application_.SetPlatform(options_.platform);
    application_.SetPersistentDataPath(options_.dataDir);
    for (const auto& sink : options_.logSinks) log_.AddSink(sink);
    if (options_.dataDir.empty()) {
        prefs_ = std::make_unique<PrefsStore>();
    } else {
        PrefsStore::Settings store;
        // These callbacks write to log_, which is declared before prefs_ and so is destroyed after
        // the store.
        store.onError = [this](const std::string& message) { log_.Error(message); };
        store.onWarning = [this](const std::string& message) { log_.Warning(message); };
        prefs_ = std::make_unique<PrefsStore>(options_.dataDir / "prefs.sqlite3", std::move(store));
    }

    // The kept scene and the template library take the first two places in scenes_, so the reverse
    // walk in Shutdown reaches them last.
    scenes_.push_back(std::make_unique<Scene>("KeptAcrossLoads", -1, SceneKind::KeptAcrossLoads));
    kept_ = scenes_.back().get();
    kept_->loaded_ = true;
    scenes_.push_back(std::make_unique<Scene>("Templates", -1, SceneKind::TemplateLibrary));
    templates_ = scenes_.back().get();
    templates_->loaded_ = true;

    objects_.reserve(1024);
    components_.reserve(1024);
    componentSteps_.reserve(1024);
    pendingStart_.reserve(256);
    pendingDestroy_.reserve(64);
}

Runtime::~Runtime() {
    // Runs before the pointer is restored, so teardown steps can still find a runtime through
    // Current.
    Shutdown();
    currentRuntime = previousCurrent_;
}

Runtime* Runtime::Current() { return currentRuntime; }

Runtime* Runtime::MakeCurrent(Runtime* runtime) {
    Runtime* previous = currentRuntime;
    currentRuntime = runtime;
    return previous;
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set before any work, so the destructor's call after an explicit Shutdown returns at once.
    shutDown_ = true;
    // Flushed before teardown and again at the end, which also covers values written by OnDestroy
    // steps.
    prefs_->Flush();
    // Scenes go in reverse creation order so that kept objects outlive the level.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) DestroySceneObjects(**it);
    routines_.StopEverything();
    services_.clear();
    prefs_->Flush();
}

// ---------------------------------------------------------------------------------------
// The frame

template <class F>
void Runtime::ForEachRunning(std::uint8_t which, F&& step) {
    // Components added during the phase wait for the next frame; freed ones are null.
    const std::size_t count = components_.size();
    // Walks by index because a step may add components and make the vector reallocate. Freed
    // components leave a null slot, so the indices of the others hold during the walk.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t wanted = which | Component::kRunning;
        if ((componentSteps_[i] & wanted) != wanted) continue;
        Component* c = components_[i];
        if (c && c->started_ && c->enabledState_) step(*c);
    }
}

void Runtime::Step(float realSeconds) {
    // A negative duration counts as zero, so the real-time clocks do not run backwards.
    if (realSeconds < 0) realSeconds = 0;
    Runtime* previous = MakeCurrent(this);

    time_.frameCount_ += 1;
    time_.unscaledDeltaTime_ = realSeconds;
    // With realSeconds 0.02 and a time scale of 0.5, game time moves by 0.01 while the unscaled
    // clocks move by 0.02.
    time_.deltaTime_ = realSeconds * time_.timeScale_;
    time_.realtime_ += realSeconds;
    time_.unscaledTime_ += realSeconds;
    time_.time_ += time_.deltaTime_;

    devices_.BeginFrame();  // 1
    ForEachService([&](Service& s) { s.OnFrameBegin(); });
    RunPhysicsSteps();                                                           // 2
    RunStarts();                                                                 // 3
    ForEachRunning(Component::kUpdateStep, [](Component& c) { c.OnUpdate(); });  // 4
    routines_.RunFramePass();                                                    // 5
    // 6: navigation agents move, then the animation service runs the state machines and
    // the root-motion and IK steps of animated objects (which read where agents went).
    ForEachService([&](Service& s) { s.OnNavigationStep(); });
    ForEachService([&](Service& s) { s.OnAnimationPass(); });
    ForEachRunning(Component::kLateUpdateStep, [](Component& c) { c.OnLateUpdate(); });  // 7
    ForEachRunning(Component::kGuiStep, [](Component& c) { c.OnGui(); });                // 8
    ForEachService([&](Service& s) { s.OnRender(); });
    routines_.RunEndOfFramePass();  // 9
    EndOfFrame();                   // 10

    MakeCurrent(previous);
}

void Runtime::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime_;
    // Unused time carries over: with a 0.02 step, a 0.05 frame runs two steps and leaves 0.01 for
    // the next frame.
    time_.physicsAccumulator_ += time_.deltaTime_;
    int steps = 0;
    // A hair of tolerance: fifty frames of 0.02 s summed in float must give fifty steps.
    while (time_.physicsAccumulator_ + 1e-7 >= step) {
        if (steps == time_.maxPhysicsSteps_) {
            time_.physicsAccumulator_ = 0;  // drop what a slow frame could not catch up on
            break;
        }
        time_.physicsAccumulator_ -= step;
        ++steps;
        time_.fixedTime_ += step;
        time_.inPhysicsStep_ = true;
        ForEachRunning(Component::kPhysicsStep, [](Component& c) { c.OnPhysicsStep(); });
        ForEachService([&](Service& s) { s.OnPhysicsSimulate(static_cast<float>(step)); });
        // Counted before the pass, so sequences resumed by it see this step as done.
        time_.physicsSteps_ += 1;
        routines_.RunPhysicsPass();
        time_.inPhysicsStep_ = false;
    }
    // The tolerance can take slightly more than was there: 0.01999995 minus a step of 0.02 falls
    // just below zero.
    if (time_.physicsAccumulator_ < 0) time_.physicsAccumulator_ = 0;
}

void Runtime::RunStarts() {
    // Starts may add components; those start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component that is not enabled keeps its place in the list and is looked at again next
        // frame.
        if (!c || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        // Sets the running bit now, so the component gets its first OnUpdate later in this same
        // frame.
        SyncRunning(*c);
        c->startSlot_ = Component::kNoSlot;
        c->OnStart();
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->startSlot_ = i;
}

void Runtime::EndOfFrame() {
    ProcessDestroys();

    // A background load needs at least two frame ends: the first raises progress to 0.9, a later
    // one makes it the pending load. Only one can take that place per frame, and a load already
    // pending goes first.
    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        if (op->progress_ < 0.9f)
            op->progress_ = 0.9f;  // "loaded", waiting to be switched in
        else if (op->allowActivation_ && pendingLoad_ < 0) {
            pendingLoad_ = op->sceneIndex_;
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });

    if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        // Cleared before the load runs, so a load requested during the switch is kept for the next
        // frame end.
        pendingLoad_ = -1;
        PerformLoad(index);
    }
    ForEachService([&](Service& s) { s.OnEndOfFrame(); });
    // Comes last because the removals, the scene load and the service hooks above may all leave
    // null slots.
    if (listsDirty_) CompactLists();
}

void Runtime::NotifyAppPause(bool paused) {
    application_.paused_ = paused;
    // Goes to enabled components even if OnStart has not run yet; those added by a callback are
    // left out.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->enabledState_) c->OnAppPause(paused);
}

}  // namespace engine
