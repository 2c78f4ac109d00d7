#include <gtest/gtest.h>

#include "tools/difficulty/countdown_fit.h"

namespace {

TEST(CountdownFit, LearningLevelsLeaveTimeAndLaterOnesTheShareTheCurveAsks) {
    const std::vector<double> ten{12, 14, 15, 16, 18, 20, 21, 25, 30, 41};
    struct Case {
        int level;
        std::vector<double> cleared;
        int runs;
        int countdown;
    } cases[] = {
        {1, ten, 10, 61},           // slowest 41 + 20 over the first level's 60
        {2, {5, 6, 8}, 3, 40},      // a quick learning level keeps the floor
        {45, ten, 10, 19},          // 45 % of 10 runs: the 5th fastest, 18, and a second
        {27, ten, 10, 26},          // 72.5 %: 8 of 10, 25 + 1
        {45, {50, 60}, 10, 61},     // fewer wins than the share asks: every win counts
        {30, {}, 4, 301},           // no win at all: the long countdown
        {40, {2, 3, 4, 5}, 4, 10},  // never under the shortest
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownFit::Countdown(c.level, 45, c.cleared, c.runs), c.countdown) << "level " << c.level;
    EXPECT_DOUBLE_EQ(CountdownFit::TargetShare(9, 45), 1.0);
    EXPECT_DOUBLE_EQ(CountdownFit::TargetShare(45, 45), CountdownFit::kLastLevelShare);
}

TEST(CountdownFit, RewritesOnlyTheFirstColumnOfTheLevelLines) {
    const std::string table =
        "# time skulls\n"
        "60     3      100\n"
        "\n"
        "8      4      130\n"
        "  125  5      140";
    std::string out;
    ASSERT_TRUE(CountdownFit::WithCountdowns(table, {45, 112, 9}, out));
    EXPECT_EQ(out,
              "# time skulls\n"
              "45     3      100\n"
              "\n"
              "112    4      130\n"
              "  9    5      140\n");
    EXPECT_FALSE(CountdownFit::WithCountdowns(table, {45, 112}, out));
    EXPECT_FALSE(CountdownFit::WithCountdowns(table, {1, 2, 3, 4}, out));
}

}  // namespace
