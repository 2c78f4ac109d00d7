/*
 * Checks times saved as decimal text: how stored text is read back, and how the device clock is
 * stamped into a key. Text that does not hold a fitting unsigned number reads as 0, the same as a
 * missing key.
 */
#include <gtest/gtest.h>

#include "game/save_keys.h"
#include "platform/core/date_time.h"
#include "platform/core/device_clock.h"
#include "support/runtime_fixture.h"

namespace {

class TimestampKeyTest : public engine::test::RuntimeFixture {};

TEST_F(TimestampKeyTest, ReadsTheUnsignedDecimalTextOrZero) {
    struct Case {
        const char* what;
        bool absent;
        const char* stored;
        std::uint64_t expected;
    };
    // The largest 64-bit value is read, and one more gives 0 instead of wrapping round. Blanks and
    // a plus sign are allowed, but trailing letters spoil the whole text.
    const Case cases[] = {
        {"absent", true, "", 0},
        {"empty", false, "", 0},
        {"a tick count", false, "639337032000000000", 639337032000000000},
        {"the largest", false, "18446744073709551615", 18446744073709551615ull},
        {"too large", false, "18446744073709551616", 0},
        {"negative", false, "-5", 0},
        {"not a number", false, "soon", 0},
        {"trailing text", false, "12ab", 0},
        {"blanks and a plus", false, " +42 ", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs().DeleteAll();
        if (!c.absent) prefs().SetString("LastChestOpen", c.stored);
        EXPECT_EQ(SaveKeys::GetTimestamp(prefs(), SaveKeys::LastChestOpen), c.expected);
    }
    prefs().DeleteAll();
    prefs().SetInt("LastEnergyBar", 77);
    EXPECT_EQ(SaveKeys::GetTimestamp(prefs(), SaveKeys::LastEnergyBar), 0u) << "an integer is not the text";
}

TEST_F(TimestampKeyTest, StampsTheDeviceClockAsTextThatOutlivesTheRun) {
    auto& clock = engine::DeviceClock::Of(runtime());
    clock.Set(*engine::DateTime::Parse("2026-12-24T10:00:00"));
    // The stamp counts steps of 100 nanoseconds from the start of year 1: 739973 days x
    // 864000000000, plus 360000000000 for ten hours, makes 639337032000000000.
    EXPECT_EQ(SaveKeys::StampNow(prefs(), SaveKeys::LastChestOpen, clock), 639337032000000000u);
    Relaunch();
    EXPECT_EQ(prefs().KindOf("LastChestOpen"), engine::PrefsStore::Kind::String);
    EXPECT_EQ(prefs().GetString("LastChestOpen"), "639337032000000000");
    EXPECT_EQ(SaveKeys::GetTimestamp(prefs(), SaveKeys::LastChestOpen), 639337032000000000u);
}

}  // namespace
