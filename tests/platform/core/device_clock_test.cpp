/*
 * Checks how DateTime reads, prints and shifts moments, and how DeviceClock supplies the current
 * one. The DateTime tests need no runtime: text goes through Parse, and the result is compared as
 * ticks, as calendar fields or as text again. The clock test takes the one clock of the fixture's
 * runtime, pins it with Set, moves it with Advance and then lets it go back to system time.
 */
#include <gtest/gtest.h>

#include "platform/core/date_time.h"
#include "platform/core/device_clock.h"
#include "support/runtime_fixture.h"

namespace {

using engine::DateTime;
using engine::DeviceClock;

class DeviceClockTest : public engine::test::RuntimeFixture {};

TEST(DateTimeTest, TicksCountHundredNanosecondsFromTheStartOfYearOne) {
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {"0001-01-01T00:00:00", 0},
        {"0001-01-02T00:00:00", DateTime::kTicksPerDay},
        {"2026-12-24T10:00:00", 639337032000000000},
        {"2000-02-29 23:59:59", 630874655990000000},
        {"2026-12-24T10:00:00.5", 639337032000000000 + DateTime::kTicksPerSecond / 2},
        {"9999-12-31T23:59:59.9999999", DateTime::kMaxTicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto moment = DateTime::Parse(c.text);
        ASSERT_TRUE(moment.has_value());
        EXPECT_EQ(moment->Ticks(), c.ticks);
    }
    // A quarter second is 2500000 ticks, so ToString prints seven fraction digits; a moment on a
    // whole second prints none.
    const DateTime leap = *DateTime::Parse("2000-02-29T23:59:59.25");
    EXPECT_EQ(leap.Year(), 2000);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
    EXPECT_EQ(leap.Second(), 59);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(leap.ToString(), "2000-02-29T23:59:59.2500000");
    EXPECT_EQ(DateTime::Parse("2026-12-24T10:00:00")->ToString(), "2026-12-24T10:00:00");
}

TEST(DateTimeTest, RefusesTextThatIsNotAMoment) {
    // Each text breaks the form in its own way: 2026 has no 29 February, hour 24 is refused, and
    // eight fraction digits are one more than a tick can hold.
    for (const char* text : {"", "2026-12-24", "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-12-24T24:00:00",
                             "2026-12-24T10:00", "2026-12-24T10:00:00Z", "2026-12-24T10:00:00.", "26-12-24T10:00:00",
                             "2026-12-24T10:00:00.12345678", "0000-01-01T00:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text).has_value());
    }
}

TEST(DateTimeTest, ArithmeticStaysInsideTheCalendar) {
    const DateTime eve = *DateTime::Parse("2026-12-31T23:59:30");
    EXPECT_EQ(eve.AddSeconds(45).ToString(), "2027-01-01T00:00:15");
    EXPECT_EQ(eve.AddSeconds(-86400).ToString(), "2026-12-30T23:59:30");
    EXPECT_EQ(DateTime().AddSeconds(-1).Ticks(), 0);
    // 1e30 seconds would be 1e37 ticks, far more than an int64 holds, so the sum has to stop at
    // kMaxTicks instead of wrapping.
    EXPECT_EQ(eve.AddSeconds(1e30).Ticks(), DateTime::kMaxTicks);
}

TEST_F(DeviceClockTest, FollowsTheSystemUntilPinnedThenMovesOnlyWhenAdvanced) {
    DeviceClock& clock = DeviceClock::Of(runtime());
    EXPECT_EQ(&clock, &DeviceClock::Of(runtime()));
    EXPECT_FALSE(clock.pinned());
    const DateTime before = DeviceClock::SystemNow();
    const DateTime read = clock.Now();
    EXPECT_GE(read, before);
    EXPECT_GT(read.Year(), 2000);

    clock.Set(*DateTime::Parse("2026-12-24T10:00:00"));
    StepSeconds(2);
    // DateTime::Now takes no runtime, yet it must give the pinned time.
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-24T10:00:00") << "a pinned clock ignores frames";
    clock.Advance(1800);
    EXPECT_EQ(DateTime::Now().ToString(), "2026-12-24T10:30:00");
    clock.Advance(-3600);
    EXPECT_EQ(clock.Now().ToString(), "2026-12-24T09:30:00");

    clock.FollowSystem();
    EXPECT_GE(clock.Now(), before);
}

}  // namespace
