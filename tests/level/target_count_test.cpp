/*
 * Checks the tally of broken skulls: its labels, the coin figure it shares through a static
 * member, and the completion it starts when the count equals the required total. Completion stores
 * the flag, pays the coins, may open the next level, plays the witch's death and swaps the panels.
 * Most tests set the count by hand and call GameComplete, so no skull is needed.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace level_test {
namespace {

// The two reward labels begin with exactly this run of tabs and spaces, and the comparisons
// include it.
const std::string kIndent = "\t\t    ";

class TargetCountTest : public LevelFixture {};

TEST_F(TargetCountTest, LabelsAndTheRunningCoinFigure) {
    struct Case {
        int total, coinsPerTarget, destroyed;
        int coinFigure;  // (coins x destroyed) / total, truncated
        int forTargets, allCoins;
    };
    // For the first row, 10 x 3 / 5 = 6, the reward is 10 x 3 = 30, and 300 on top makes 330. In
    // the last row -15 / 4 is -3.75 and becomes -3.
    const Case cases[] = {
        {5, 10, 3, 6, 30, 330},  // settles at 30 / 5
        {5, 10, 0, 0, 0, 300},    {5, 10, 5, 10, 50, 350},
        {3, 7, 2, 4, 14, 314},    {0, 10, 2, 0, 20, 320},  // a total of 0 gives 0, not a division by zero
        {4, -5, 3, -3, -15, 285},                          // truncates toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " targets, " << c.coinsPerTarget << " coins, " << c.destroyed
                                        << " destroyed");
        runtime().LoadEmptyScene("Level");
        BuildLevel(c.total, c.coinsPerTarget);
        // The first frame lets the scripts start before the count is set; the next one works out
        // the figure.
        Step();
        tally->targetValue = c.destroyed;
        Step();
        EXPECT_EQ(TargetCount::i, c.coinFigure);
        EXPECT_EQ(coinLabel->text, "0") << "the coin label shows the figure of the frame before";
        Step();
        EXPECT_EQ(coinLabel->text, std::to_string(c.coinFigure));
        EXPECT_EQ(targetsLabel->text, "Targets:" + std::to_string(c.destroyed));
        EXPECT_EQ(totalLabel->text, "/" + std::to_string(c.total));
        EXPECT_EQ(totTarg->text, kIndent + std::to_string(c.forTargets));
        EXPECT_EQ(totCoin->text, kIndent + std::to_string(c.allCoins));
    }
}

TEST_F(TargetCountTest, TheSharedCoinFigureStartsAtZeroInEachLevel) {
    // Stands for a value left by an earlier level. The member is static, so it stays until the
    // tally resets it.
    TargetCount::i = 99;
    BuildLevel(5, 10);
    Step();
    EXPECT_EQ(coinLabel->text, "0");
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "TargetCount"));
}

TEST_F(TargetCountTest, CompletionPaysStoresTheFlagKillsTheWitchAndSwapsThePanels) {
    prefs().SetInt("Coins", 1400);
    prefs().SetInt("LevelComplete", 0);
    BuildLevel(5, 10);
    Step();
    EXPECT_FALSE(levelFinish->activeSelf()) << "hidden on the win's first frame";
    tally->targetValue = 5;
    // No frame runs between this call and the checks below, so the payment and the panel changes
    // have to happen within the call.
    tally->GameComplete();

    EXPECT_EQ(prefs().GetInt("LevelComplete"), 1);
    // 1400 + 5 x 10 + 300 = 1750.
    EXPECT_EQ(prefs().GetInt("Coins"), 1750);
    EXPECT_TRUE(cry->isPlaying());
    EXPECT_EQ(witchClips->playing(), "death");
    EXPECT_FLOAT_EQ(witchClips->playingSpeed(), 0.75f);
    EXPECT_TRUE(levelFinish->activeSelf());
    EXPECT_TRUE(rewardPanel->activeSelf());
    EXPECT_FALSE(ctfPanel->activeSelf());
    EXPECT_FALSE(loadingAds->activeSelf());
    Step();
    EXPECT_EQ(totTarg->text, kIndent + "50");
    EXPECT_EQ(totCoin->text, kIndent + "350") << "the panel's figure is what was paid";

    tally->targetValue = 6;  // an extra skull beyond the requirement
    tally->GameComplete();
    // The count of 6 no longer equals the total of 5, so nothing is paid a second time.
    EXPECT_EQ(prefs().GetInt("Coins"), 1750);
}

TEST_F(TargetCountTest, OnlyWinningTheNewestOpenLevelOpensTheNext) {
    struct Case {
        int levelId, levelNum, passed;
        int levelNumAfter, passedAfter;
    };
    // LevelID counts from 0 and LevelNum from 1, so the newest open level is the one where LevelID
    // + 1 equals LevelNum. With 2 and 3 they match and both counters rise by one; with 2 and 4, or
    // 0 and 0, they do not.
    const Case cases[] = {
        {2, 3, 1, 4, 2},  // the newest open level
        {2, 4, 3, 4, 3},  // a replay pays but opens nothing
        {0, 1, 0, 2, 1},  // the first level of a fresh install
        {0, 0, 0, 0, 0},  // no level open (the first run never happened)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LevelID " << c.levelId << ", LevelNum " << c.levelNum);
        runtime().LoadEmptyScene("Level");
        // Stored preferences outlive a scene load, so each case clears them before writing its
        // own.
        prefs().DeleteAll();
        prefs().SetInt("LevelID", c.levelId);
        prefs().SetInt("LevelNum", c.levelNum);
        prefs().SetInt("PassedLevels", c.passed);
        BuildLevel(1, 10);
        Step();
        tally->targetValue = 1;
        tally->GameComplete();
        EXPECT_EQ(prefs().GetInt("LevelNum"), c.levelNumAfter);
        EXPECT_EQ(prefs().GetInt("PassedLevels"), c.passedAfter);
        // The pay of 1 x 10 + 300 is the same whether or not a level opens.
        EXPECT_EQ(prefs().GetInt("Coins"), 310);
    }
}

TEST_F(TargetCountTest, ACountThatIsNotExactlyTheRequirementCompletesNothing) {
    BuildLevel(3, 10);
    Step();
    // Tries one too few, one too many and none: the test is for equality, not for reaching the
    // total.
    for (int count : {2, 4, 0}) {
        tally->targetValue = count;
        tally->GameComplete();
    }
    // Checks that the keys are absent, which a stored 0 would not satisfy.
    EXPECT_FALSE(prefs().HasKey("LevelComplete"));
    EXPECT_FALSE(prefs().HasKey("Coins"));
    EXPECT_TRUE(ctfPanel->activeSelf());
    EXPECT_FALSE(rewardPanel->activeSelf());
}

TEST_F(TargetCountTest, PanelControls) {
    BuildLevel(3, 10);
    Step();
    tally->Go_ToRewardPanel();
    EXPECT_TRUE(rewardPanel->activeSelf());
    tally->Go_ToLevelCompletePanel();
    EXPECT_TRUE(levelFinish->activeSelf());
    // Hidden again so that the next call has to show the panel by itself.
    levelFinish->SetActive(false);
    win->LevelComplete();
    EXPECT_TRUE(levelFinish->activeSelf());
}

}  // namespace
}  // namespace level_test
