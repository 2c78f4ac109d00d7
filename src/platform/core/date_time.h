#pragma once
// DateTime: a moment of the local wall clock, counted in ticks of 100 ns since midnight
// at the start of 1 January of year 1 (the proleptic Gregorian calendar, no time zone).
// Saved timestamps are these tick counts written as decimal text, so the count is the
// value's identity; the calendar fields are derived from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last moment a DateTime holds.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // Ticks are clamped to 0 .. kMaxTicks.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks));
    }
    // Nothing when a field is out of range (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int millisecond = 0);
    // "YYYY-MM-DDTHH:MM:SS" with optional ".fraction" (up to 7 digits); a space may stand
    // for the "T". Nothing when the text is not such a moment.
    static std::optional<DateTime> Parse(std::string_view text);

    // The local wall clock of the running game's device (Runtime::Current()).
    static DateTime Now();

    // --- the moment -------------------------------------------------------------------
    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
    int Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
    int Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
    int Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond); }
    // "YYYY-MM-DDTHH:MM:SS", with ".fffffff" only when there is a fraction of a second.
    std::string ToString() const;

    // --- arithmetic (clamped to the range like FromTicks) ----------------------------------
    DateTime AddSeconds(double seconds) const;
    constexpr DateTime AddTicks(std::int64_t ticks) const { return FromTicks(ticks_ + ticks); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}

    std::int64_t ticks_ = 0;
};

}  // namespace engine
