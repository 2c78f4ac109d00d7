#pragma once
// DeviceClock: the device's local wall clock, the one game code reads for timers that
// run across app restarts (the reward chest, the energy refill). Game code never asks
// the system clock itself, so scripts and tests can set and move this one.
//
// At first it follows the system's local time. Set() pins it to a moment; from then on
// it moves only when Advance() moves it (a script's `clock advance`), so every frame of
// a scripted run reads an exact, repeatable time. FollowSystem() lets go again.

#include <cstdint>

#include "platform/core/date_time.h"
#include "platform/core/service.h"

namespace engine {

class Runtime;

class DeviceClock final : public Service {
public:
    // The runtime's clock, added on first use.
    static DeviceClock& Of(Runtime& runtime);

    // The current local date and time.
    DateTime Now() const;
    std::int64_t NowTicks() const { return Now().Ticks(); }

    // Pins the clock to `moment`.
    void Set(DateTime moment);
    // Moves the clock by `seconds` (negative goes back). A clock that follows the system
    // is pinned at its current reading first.
    void Advance(double seconds);
    // Back to the system's local time.
    void FollowSystem() { pinned_ = false; }
    bool pinned() const { return pinned_; }

    // The system's local time, as the clock reads it when not pinned.
    static DateTime SystemNow();

private:
    bool pinned_ = false;
    DateTime moment_;
};

}  // namespace engine
