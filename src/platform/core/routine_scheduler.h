#pragma once
// Runs the timed sequences of every component at the frame phases they wait for.
// Owned by the runtime; components reach it through StartRoutine and friends.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace engine {

class Component;
class Log;
class Time;

struct RoutineTask {
    RoutineId id;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;  // the innermost awaiting frame
    WaitKind wait = WaitKind::Frame;
    double until = 0;
    std::int64_t frameMark = 0;  // frame in which it suspended
    std::int64_t stepMark = 0;   // physics steps done when it suspended
    std::uint64_t passMark = 0;  // scheduler pass during which it suspended
    bool isCall = false;         // a delayed or repeating call rather than a sequence
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` now up to its first wait. Returns an empty id when it already ended.
    RoutineId Start(Component* owner, Routine routine, bool isCall = false);
    void Stop(RoutineId id);
    // Ends the owner's sequences, calls, or both.
    void StopOwned(const Component* owner, bool sequences, bool calls);
    void StopEverything();

    void RunFramePass();       // waits for the next frame, game or real seconds
    void RunPhysicsPass();     // waits for the physics step
    void RunEndOfFramePass();  // waits for the end of the frame

    std::size_t CountOwned(const Component* owner, bool calls = false) const;
    std::size_t size() const;

    // The task whose coroutine is executing right now (awaitables record into it).
    static RoutineTask* CurrentTask();
    static RoutineScheduler* Current();

    const Time& time() const { return time_; }
    std::uint64_t passSerial() const { return passSerial_; }

private:
    template <class Ready>
    void RunPass(Ready ready);
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::unique_ptr<RoutineTask>> spare_;  // finished, kept for the next starts
    unsigned long long nextId_ = 1;
    std::uint64_t passSerial_ = 0;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
