/*
 * Runs coroutines in slices: a coroutine suspends on a wait, the wait is written into its task,
 * and a later pass resumes the task once that wait is met. Resume publishes the running task and
 * scheduler in two file-level pointers, through which the awaiters record the wait and the
 * innermost frame to continue. Finishing a task destroys its frame but leaves the task listed
 * while a pass or start is under way; passDepth_ counts those, and Compact moves finished tasks to
 * the spare list at zero.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

namespace {
RoutineTask* currentTask = nullptr;
RoutineScheduler* currentScheduler = nullptr;
constexpr double kTimeTolerance = 1e-6;  // frame times summed in float lose a little
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Control goes straight back to the coroutine that awaited this one, which is again the
    // innermost frame to resume. A root has no continuation, so the no-op handle returns control
    // to Resume, which then sees root.done().
    auto continuation = h.promise().continuation;
    if (continuation) {
        if (currentTask) currentTask->resumePoint = continuation;
        return continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    if (currentTask) currentTask->resumePoint = handle_;
    return handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void RoutineWait::await_suspend(std::coroutine_handle<> handle) const {
    RoutineTask* task = currentTask;
    RoutineScheduler* scheduler = currentScheduler;
    if (!task || !scheduler) return;  // awaited outside the scheduler: it simply never resumes
    const Time& time = scheduler->time();
    task->resumePoint = handle;
    task->wait = kind;
    task->frameMark = time.frameCount();
    task->stepMark = time.physicsStepCount();
    // RunPass skips marks equal to its own serial: a task that suspends during pass 7 gets mark 7
    // and is first considered in pass 8.
    task->passMark = scheduler->passSerial();
    switch (kind) {
        // A relative wait becomes a deadline: 2.5 seconds asked for at game time 10 gives 12.5. An
        // absolute one already is that deadline.
        case WaitKind::GameSeconds: task->until = absolute ? seconds : time.timeAsDouble() + seconds; break;
        case WaitKind::RealSeconds: task->until = time.realtimeAsDouble() + seconds; break;
        default: task->until = 0; break;
    }
}

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) { tasks_.reserve(64); }

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineTask* RoutineScheduler::CurrentTask() { return currentTask; }
RoutineScheduler* RoutineScheduler::Current() { return currentScheduler; }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, bool isCall) {
    if (!routine.valid()) return {};
    // Finished tasks are kept for reuse, so starting a sequence allocates nothing warm.
    std::unique_ptr<RoutineTask> task;
    if (spare_.empty()) {
        task = std::make_unique<RoutineTask>();
    } else {
        // The reset that follows clears the finished and cancelled flags of the last use, which
        // would make every pass skip the task.
        task = std::move(spare_.back());
        spare_.pop_back();
        *task = RoutineTask{};
    }
    task->id = RoutineId{nextId_++};
    task->owner = owner;
    task->root = routine.release();
    task->resumePoint = task->root;
    task->isCall = isCall;
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    ++passDepth_;  // keeps `ref` alive through its first run
    Resume(ref);
    --passDepth_;
    const RoutineId id = ref.finished ? RoutineId{} : ref.id;
    if (passDepth_ == 0 && needsCompact_) Compact();
    return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Saved because a running coroutine may start another one, which nests a Resume inside this
    // one.
    RoutineTask* previousTask = currentTask;
    RoutineScheduler* previousScheduler = currentScheduler;
    currentTask = &task;
    currentScheduler = this;
    task.running = true;
    task.resumePoint.resume();
    task.running = false;
    currentTask = previousTask;
    currentScheduler = previousScheduler;

    if (task.root.done()) {
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log_.Error(std::string("A timed sequence ended with an error: ") + e.what());
            } catch (...) {
                log_.Error("A timed sequence ended with an unknown error");
            }
        }
        Finish(task);
    } else if (task.cancelled) {
        // Stop could not destroy a frame that was executing, so it set the flag, and the frame
        // goes now that control has come back.
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.finished) return;
    // Set before the frame is destroyed: destructors of its locals may call Stop again, and the
    // flag turns that into a no-op.
    task.finished = true;
    task.owner = nullptr;
    if (task.root) task.root.destroy();
    task.root = nullptr;
    task.resumePoint = nullptr;
    needsCompact_ = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& task : tasks_) {
        if (task->id == id && !task->finished) {
            if (task->running)
                task->cancelled = true;
            else
                Finish(*task);
            // Leaving at once is required, as Finish may have compacted tasks_ and invalidated the
            // loop's iterators.
            return;
        }
    }
}

void RoutineScheduler::StopOwned(const Component* owner, bool sequences, bool calls) {
    ++passDepth_;  // keep indices stable while frames are destroyed
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.owner != owner) continue;
        if (task.isCall ? !calls : !sequences) continue;
        if (task.running)
            task.cancelled = true;
        else
            Finish(task);
    }
    --passDepth_;
    if (passDepth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::StopEverything() {
    ++passDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished) continue;
        if (task.running)
            task.cancelled = true;
        else
            Finish(task);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

template <class Ready>
void RoutineScheduler::RunPass(Ready ready) {
    ++passSerial_;
    ++passDepth_;
    // Routines started during the pass already ran to their first wait.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.finished || task.cancelled || task.running) continue;
        if (task.passMark >= passSerial_) continue;  // suspended during this very pass
        if (!ready(task)) continue;
        Resume(task);
    }
    --passDepth_;
    if (passDepth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::RunFramePass() {
    const std::int64_t frame = time_.frameCount();
    const double now = time_.timeAsDouble();
    const double real = time_.realtimeAsDouble();
    RunPass([&](const RoutineTask& task) {
        // Even a wait of zero seconds lasts until the next frame: suspended in frame 10, it is
        // first tested in frame 11.
        if (task.frameMark >= frame) return false;
        switch (task.wait) {
            case WaitKind::Frame: return true;
            case WaitKind::GameSeconds: return now + kTimeTolerance >= task.until;
            case WaitKind::RealSeconds: return real + kTimeTolerance >= task.until;
            default: return false;
        }
    });
}

void RoutineScheduler::RunPhysicsPass() {
    const std::int64_t steps = time_.physicsStepCount();
    // A wait begun in a component's physics step resumes right after that same step, since the
    // runtime raises the step count before this pass.
    RunPass([&](const RoutineTask& task) { return task.wait == WaitKind::PhysicsStep && task.stepMark < steps; });
}

void RoutineScheduler::RunEndOfFramePass() {
    // No frame mark is tested, so a wait begun earlier in the frame ends in this same frame; the
    // pass mark stops it from resuming twice in one pass.
    RunPass([&](const RoutineTask& task) { return task.wait == WaitKind::EndOfFrame; });
}

std::size_t RoutineScheduler::CountOwned(const Component* owner, bool calls) const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return !t->finished && !t->cancelled && t->owner == owner && t->isCall == calls;
    }));
}

std::size_t RoutineScheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished && !t->cancelled; }));
}

void RoutineScheduler::Compact() {
    // Moving leaves null entries behind, which the erase drops while keeping start order. Must not
    // run during a pass, whose indices would shift.
    for (auto& t : tasks_)
        if (t->finished) spare_.push_back(std::move(t));
    std::erase_if(tasks_, [](const auto& t) { return !t; });
    needsCompact_ = false;
}

}  // namespace engine
