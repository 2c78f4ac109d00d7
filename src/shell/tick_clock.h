#pragma once
// The device clock as the chest and energy timers read it: the local time as a tick
// count (100 ns units since the start of year 1), and the saved form of a moment.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

struct TickClock {
    static constexpr std::uint64_t kTicksPerMillisecond = 10000;

    // The device clock's local time now, in ticks.
    static std::uint64_t Now(engine::Runtime& runtime);
    // A saved moment: an unsigned decimal; absent, empty or unreadable text gives 0.
    static std::uint64_t Parse(std::string_view text);
    static std::string Format(std::uint64_t ticks);
};
