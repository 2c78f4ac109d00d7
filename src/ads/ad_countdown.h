#pragma once
// The countdown step the two ad timers share, and their label format.

#include <string>

struct AdCountdown {
    // timecount -= dt; minutes and seconds truncated toward zero (seconds within the
    // minute, with timecount's sign). True when both are at or below 0: run out.
    static bool Step(float& timecount, float dt, float& minutes, float& seconds);
    // Whole seconds with at least two digits: "05", "00", "-01".
    static std::string Format(float seconds);
};
