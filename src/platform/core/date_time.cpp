/*
 * Converts between calendar fields, text and a single tick count. Parse reads the text strictly
 * from left to right and leaves range checks to FromFields, which turns a date into days and then
 * ticks; the getters and ToString run the day conversion backwards. Values built here stay between
 * zero and kMaxTicks, and the day arithmetic relies on that, since its divisions would round the
 * wrong way for negative years or days.
 */
#include "platform/core/date_time.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/device_clock.h"
#include "platform/core/runtime.h"

namespace engine {

namespace {

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar, and back,
// by counting 400-year eras from 1 March of year 0 (so the leap day ends a year).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the previous year.
    y -= m <= 2;
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    // The 153/5 factor reproduces the 31 and 30 day pattern from March on. For 1 January, (153 *
    // 10 + 2) / 5 gives 306, so 0001-01-01 ends up as day 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr std::int64_t kDaysFromYear0March = 306;  // 0000-03-01 .. 0001-01-01
    return era * 146097 + doe - kDaysFromYear0March;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Removes the leap days before dividing by 365. On an era's last day, 146096, this is (146096
    // - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, one year too far.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year, undoing the shift made in
    // DaysFromCivil.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    // `pos` moves only on success, but `out` may hold a partial number after a failure.
    if (pos + count > text.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond) {
    // The month test must come before DaysInMonth, which uses the month as an array index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    if (millisecond < 0 || millisecond > 999) return {};
    const std::int64_t seconds = DaysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return {};
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return {};
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return {};
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is rejected rather than rounded, as a tick is the seventh decimal
            // place.
            if (++digits > 7) return {};
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return {};
        // Pads to whole ticks: ".5" becomes 5,000,000, half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    // Trailing text fails the parse, including a zone suffix such as "Z".
    if (pos != text.size()) return {};
    auto moment = FromFields(year, month, day, hour, minute, second);
    if (!moment) return {};
    // FromFields takes only milliseconds, so the finer fraction is added here. It is under one
    // second and cannot pass kMaxTicks.
    return DateTime(moment->ticks_ + fraction);
}

DateTime DateTime::Now() {
    Runtime* runtime = Runtime::Current();
    // Throws when no runtime is current, so callers need a running game.
    if (!runtime) throw std::logic_error("no engine runtime is running");
    return DeviceClock::Of(*runtime).Now();
}

int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }

std::string DateTime::ToString() const {
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    char buffer[96];  // room for any int the compiler imagines in the fields
    // Seven padded digits keep every tick, so Parse restores the same moment.
    const auto fraction = static_cast<long long>(ticks_ % kTicksPerSecond);
    if (fraction == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                      Second());
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month, c.day, Hour(),
                      Minute(), Second(), fraction);
    return buffer;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Both limits are tested as doubles first, because converting an out-of-range double to an
    // integer is undefined. They also keep the sum in AddTicks from overflowing, as each term is
    // at most kMaxTicks in size.
    if (ticks >= static_cast<double>(kMaxTicks)) return FromTicks(kMaxTicks);
    if (ticks <= -static_cast<double>(kMaxTicks)) return FromTicks(0);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

}  // namespace engine
