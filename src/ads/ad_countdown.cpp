/*
 * Counts a timer down and formats its label parts.
 */
#include "ads/ad_countdown.h"

#include <cmath>
#include <cstdlib>

bool AdCountdown::Step(float& timecount, float dt, float& minutes, float& seconds) {
    timecount -= dt;
    minutes = std::trunc(timecount / 60);
    seconds = std::trunc(std::fmod(timecount, 60.0f));
    // Truncation ends the countdown early: 0.9 seconds left already gives 0 and 0, so this returns
    // true.
    return seconds <= 0 && minutes <= 0;
}

std::string AdCountdown::Format(float seconds) {
    const long v = std::lround(seconds);
    std::string digits = std::to_string(std::labs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}
