/*
 * Reads local time from the system, or from a stored moment once pinned_ is set; Now() picks
 * between them on every call, so nothing needs refreshing.
 */
#include "platform/core/device_clock.h"

#include <chrono>
#include <ctime>

#include "platform/core/runtime.h"

namespace engine {

DeviceClock& DeviceClock::Of(Runtime& runtime) {
    if (auto* clock = runtime.GetService<DeviceClock>()) return *clock;
    return runtime.AddService<DeviceClock>();
}

DateTime DeviceClock::Now() const { return pinned_ ? moment_ : SystemNow(); }

void DeviceClock::Set(DateTime moment) {
    pinned_ = true;
    moment_ = moment;
}

void DeviceClock::Advance(double seconds) {
    // Pin first, since Now() ignores moment_ until pinned_ is true.
    if (!pinned_) Set(SystemNow());
    moment_ = moment_.AddSeconds(seconds);
}

DateTime DeviceClock::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Ticks are ten-millionths of a second: a quarter second past the whole one gives 2,500,000.
    const auto sub = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                         now.time_since_epoch() - duration_cast<system_clock::duration>(std::chrono::seconds(seconds)))
                         .count();
    // tm counts years from 1900 and months from 0; a leap second's 60 becomes 59.
    const auto day = DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                          local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59);
    return day ? day->AddTicks(sub < 0 ? 0 : sub) : DateTime();
}

}  // namespace engine
