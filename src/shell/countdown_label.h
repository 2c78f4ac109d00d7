#pragma once
// The chest and energy countdowns: how long is left of a wait that began at a saved
// moment, and the "1h 02m 05s " label of it.

#include <cstdint>
#include <string>

struct CountdownLabel {
    // Seconds left of a `msToWait` wait begun at `since`, as seen at `now`. A clock
    // set back before `since` makes the unsigned difference huge, so the wait is over.
    static float Remaining(std::uint64_t now, std::uint64_t since, float msToWait);
    // "Hh MMm SSs " of `remaining` seconds. Minutes and seconds are both cut to whole
    // numbers (rounding the seconds showed 119.6 s as "0h 01m 60s"), and a wait that is
    // over shows as 0.
    static void Format(float remaining, std::string& text);
};
