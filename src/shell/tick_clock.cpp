/*
 * Converts moments to and from their saved decimal text; Parse accepts a number only if it fills
 * the whole text, so "12x" gives 0.
 */
#include "shell/tick_clock.h"

#include <charconv>

#include "platform/core/runtime.h"

std::uint64_t TickClock::Now(engine::Runtime&) { return 0; }

std::uint64_t TickClock::Parse(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string TickClock::Format(std::uint64_t ticks) { return std::to_string(ticks); }
