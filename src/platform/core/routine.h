#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   engine::Routine WitchHit::Wait() {
//       co_await engine::WaitForSeconds(0.5f);
//       shield->SetActive(false);
//   }
//   ...
//   StartRoutine(Wait());
//
// A routine runs at once up to its first wait, then resumes at the frame phase its
// wait names. It never outlives its component, nor its object's shown state. A
// routine may await another routine, which then runs to its end first.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

namespace detail {
// Coroutine frames come from a per-thread pool of sized blocks, so a hit that starts a
// one-second sequence (every skull hit does) allocates nothing once the game is warm.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class RoutineScheduler;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, nullptr); }

    // Awaiting a routine runs it inside the awaiting one's task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind { Frame, GameSeconds, RealSeconds, PhysicsStep, EndOfFrame };

// Base of the awaitables below: records the wait in the running task.
struct RoutineWait {
    WaitKind kind;
    double seconds = 0;
    bool absolute = false;  // `seconds` is a moment of the clock, not a duration
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (follows the time scale).
inline RoutineWait WaitForSeconds(float seconds) { return {WaitKind::GameSeconds, seconds}; }
// Waits `seconds` of real time (ignores the time scale and pauses).
inline RoutineWait WaitForSecondsRealtime(float seconds) { return {WaitKind::RealSeconds, seconds}; }
// Waits until the game clock reads `moment` (repeating calls use it to avoid drift).
inline RoutineWait WaitUntilGameTime(double moment) { return {WaitKind::GameSeconds, moment, true}; }
// Resumes in the next frame, after the frame steps.
inline RoutineWait NextFrame() { return {WaitKind::Frame, 0}; }
// Resumes after the next physics step's simulation.
inline RoutineWait NextPhysicsStep() { return {WaitKind::PhysicsStep, 0}; }
// Resumes at the end of this frame (of the next one if already there).
inline RoutineWait EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Identifies a started routine so its owner can stop that one alone.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
