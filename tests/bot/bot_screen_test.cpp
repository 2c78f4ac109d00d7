/*
 * Checks how figures are read from screen text and how a level's result is written as one line.
 * The readers return whether they succeeded and pass the figure through their second argument, so
 * both are tested.
 */
#include <gtest/gtest.h>

#include "bot/bot_screen.h"
#include "bot/level_result.h"

namespace {

TEST(BotScreen, ReadsTheFiguresTheScreenShows) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"Targets:3", true, 3}, {"100%", true, 100}, {"1730 $", true, 1730}, {"/12", true, 12},
                 {"FREE $", false, 0},   {"", false, 0},      {"-5", true, -5}};
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(BotScreen::ReadNumber(c.text, value), c.ok) << c.text;
        // What a failed read leaves in value is not part of the test.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(BotScreen, ReadsTheCountdown) {
    struct Case {
        const char* text;
        int seconds;
    } cases[] = {{"0:59", 59}, {"1:05", 65}, {"12:00", 720}, {"42", 42}};
    for (const Case& c : cases) {
        // No case expects -1, so a reader that reports success without writing a result fails.
        // "1:05" is 60 + 5 = 65, and "42" is plain seconds.
        int seconds = -1;
        EXPECT_TRUE(BotScreen::ReadClock(c.text, seconds)) << c.text;
        EXPECT_EQ(seconds, c.seconds) << c.text;
    }
    int seconds = 0;
    EXPECT_FALSE(BotScreen::ReadClock("-:--", seconds));
}

TEST(LevelResult, OneLinePerLevel) {
    LevelResult r{3, LevelOutcome::OutOfAmmo, 12, 40, 150, 97, 860};
    EXPECT_EQ(r.Line(), "autoplay level=3 outcome=out_of_ammo time_left=12 health=40 shots=150 hits=97 coins=860");
    r.outcome = LevelOutcome::Died;
    EXPECT_NE(r.Line().find(" outcome=died "), std::string::npos);
}

}  // namespace
