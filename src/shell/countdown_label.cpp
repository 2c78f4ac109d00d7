/*
 * Turns two clock stamps into the seconds left of a wait, and those seconds into label text.
 * Format accepts the negative values Remaining gives after the end.
 */
#include "shell/countdown_label.h"

#include <charconv>
#include <cmath>

float CountdownLabel::Remaining(std::uint64_t now, std::uint64_t since, float msToWait) {
    // With msToWait 5000, 12,000,000 ticks are 1200 ms, which leaves 3.8 s.
    const std::uint64_t elapsed = (now - since) / 10000;  // 100 ns ticks to milliseconds
    return (msToWait - static_cast<float>(elapsed)) / 1000.0f;
}

namespace {
char* TwoDigits(char* p, long long v) {
    if (v < 10) *p++ = '0';
    return std::to_chars(p, p + 20, v).ptr;
}
}  // namespace

void CountdownLabel::Format(float remaining, std::string& text) {
    // 3725.9 is cut to 3725, giving h = 1, m = 125 / 60 = 2 and s = 125 % 60 = 5.
    const long long whole = remaining > 0 ? static_cast<long long>(std::trunc(remaining)) : 0;
    const long long h = whole / 3600;
    const long long m = (whole - 3600 * h) / 60;
    const long long s = (whole - 3600 * h) % 60;
    char buffer[64];
    char* p = std::to_chars(buffer, buffer + 24, h).ptr;
    *p++ = 'h';
    *p++ = ' ';
    p = TwoDigits(p, m);
    *p++ = 'm';
    *p++ = ' ';
    p = TwoDigits(p, s);
    *p++ = 's';
    *p++ = ' ';
    const std::string_view result(buffer, static_cast<std::size_t>(p - buffer));
    if (text != result) text.assign(result);
}
