/*
 * Drives a timed chest, an energy countdown and two energy bars with a device clock that the tests
 * set and move by hand. The waits are measured from moments kept in the preferences, so a test
 * moves the clock and then steps a frame for the components to notice. The bar tests follow one
 * energy value as it passes between the game manager, a bar and the stored "HealthBar".
 */
#include <gtest/gtest.h>

#include "platform/core/device_clock.h"
#include "platform/ui/image.h"
#include "shell/chest.h"
#include "shell/countdown_label.h"
#include "shell/energy_timer.h"
#include "shell/u1.h"
#include "shell/u2.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class ChestEnergyTest : public ShellFixture {
protected:
    // Looked up on each call instead of being kept, so the clock belongs to the runtime in use,
    // also after a Relaunch.
    engine::DeviceClock& clock() { return engine::DeviceClock::Of(runtime()); }
    void At(const char* moment) { clock().Set(engine::DateTime::Parse(moment).value()); }

    // Activation is held while the fields are wired, so the chest starts with its wait, label,
    // panel and bar in place. The closing Step already compares the clock with the stored opening,
    // so call At before this.
    Chest* MakeChest(float msToWait) {
        runtime().HoldActivation();
        auto* o = Make("Chest");
        button = o->AddComponent<engine::Button>();
        chest = o->AddComponent<Chest>();
        chest->msToWait = msToWait;
        chest->chestTimer = MakeWith<engine::Text>("Timer", o);
        chest->Panel = Panel("Reward", false);
        bar = MakeWith<U2>("EnergyBar");
        chest->u2 = bar;
        runtime().ReleaseActivation();
        Step();
        return chest;
    }

    // MakeChest fills these. After a Relaunch a test has to call it again before using them,
    // because the new launch starts without the old objects.
    engine::Button* button = nullptr;
    Chest* chest = nullptr;
    U2* bar = nullptr;
};

TEST_F(ChestEnergyTest, AFreshInstallFindsTheChestReadyAndRefillsAnEmptyBarAFifthOfASecondLater) {
    At("2026-12-24T10:00:00");
    auto* manager = MakeGameManager();
    manager->Health = 0;
    MakeChest(5000);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(chest->chestTimer->text, "Refill!");
    // The first frame leaves the bar at the manager's 0; the refill to 100 follows within the next
    // 0.21 seconds.
    EXPECT_FLOAT_EQ(bar->Health, 0);
    StepSeconds(0.21f);
    EXPECT_FLOAT_EQ(bar->Health, 100);
    EXPECT_FLOAT_EQ(manager->Health, 100);
}

TEST_F(ChestEnergyTest, AnOpenedChestCountsDownOnTheDeviceClockAcrossRestarts) {
    At("2026-12-24T10:00:00");
    MakeChest(3600000);
    chest->ChestClick();
    EXPECT_TRUE(chest->Panel->activeSelf());
    EXPECT_FALSE(button->interactable);
    // The opening moment is saved as the decimal text of the tick count, which is what lets the
    // next launch work out how much of the wait is left.
    EXPECT_EQ(prefs().GetString("LastChestOpen"), std::to_string(clock().NowTicks()));

    Relaunch();
    // Half of the 3,600,000 ms (60 minutes) has passed since the opening at 10:00, so 30 minutes
    // remain although the app was restarted in between.
    At("2026-12-24T10:30:00");
    MakeChest(3600000);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(chest->chestTimer->text, "0h 30m 00s ");
    // Another 1800 seconds makes the elapsed time equal to the wait. The chest still counts as
    // waiting at that point and opens one second later.
    clock().Advance(1800);
    Step();
    EXPECT_EQ(chest->chestTimer->text, "0h 00m 00s ") << "the last moment of the wait";
    clock().Advance(1);
    Step();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(chest->chestTimer->text, "Refill!");
}

TEST_F(ChestEnergyTest, AClockSetBackCountsAsAFinishedWait) {
    At("2026-12-24T10:00:00");
    MakeChest(3600000);
    chest->ChestClick();
    // Now lies 60 seconds before the stored opening, so the elapsed time is negative. The chest
    // must open then, or a clock set far back would keep it shut for far longer than the hour.
    clock().Advance(-60);
    Step();
    EXPECT_TRUE(button->interactable);
}

TEST_F(ChestEnergyTest, TheLabelCutsMinutesAndSecondsAndNeverShowsLessThanZero) {
    struct Case {
        float remaining;
        const char* text;
    };
    // Fractions are cut, not rounded: 119.6 is one minute and 59.6 seconds and shows 01m 59s, not
    // 02m 00s. 3725.4 splits into 3600 + 2 * 60 + 5.4. The space at the end belongs to the text.
    for (const Case c : {Case{3725.4f, "1h 02m 05s "}, Case{119.6f, "0h 01m 59s "}, Case{59.9f, "0h 00m 59s "},
                         Case{-3, "0h 00m 00s "}, Case{7200, "2h 00m 00s "}}) {
        std::string text;
        CountdownLabel::Format(c.remaining, text);
        EXPECT_EQ(text, c.text) << c.remaining;
    }
}

TEST_F(ChestEnergyTest, TheRefillCountdownEndsOnceWhenTheWholeWaitHasPassed) {
    At("2026-12-24T08:00:00");
    runtime().HoldActivation();
    auto* timer = MakeWith<EnergyTimer>("EnergyRefill");
    timer->msToWait = 2 * 3600 * 1000;
    timer->energyTimer = MakeWith<engine::Text>("Timer");
    runtime().ReleaseActivation();
    int ended = 0;
    timer->TimerEvent.AddListener([&] { ++ended; });
    Step();
    timer->RefillBtn();
    EXPECT_FALSE(prefs().GetString("LastEnergyBar").empty());
    // 7199 of the 7200 seconds have passed, so the label shows one second and the event has not
    // fired.
    clock().Advance(2 * 3600 - 1);
    Step();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(timer->energyTimer->text, "0h 00m 01s ");
    clock().Advance(1);
    // Three frames run after the end, so an event that fired again on each frame would push the
    // count above 1.
    Step(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer->energyRefill);
}

TEST_F(ChestEnergyTest, EachLevelSpendsTenUntilEmptyAndAVideoAddsTwentyBelowAHundred) {
    auto* manager = MakeGameManager();
    Step();
    // Collects the energy each bar shows after its start has spent ten: 90 for the first, 80 for
    // the second and so on.
    std::vector<float> seen;
    for (int level = 0; level < 11; ++level) {
        auto* bar = MakeWith<U1>("LevelBar");
        bar->HealthPanel = MakeWith<engine::Image>("Fill");
        Step();
        seen.push_back(bar->Health);
        runtime().Destroy(&bar->gameObject());  // leaving the level stores the energy
        Step();
    }
    EXPECT_FLOAT_EQ(seen.front(), 90);
    // Index 9 is the tenth level, which spends the last ten.
    EXPECT_FLOAT_EQ(seen[9], 0);
    EXPECT_FLOAT_EQ(seen[10], 0) << "nothing is spent at 0";
    EXPECT_FLOAT_EQ(prefs().GetFloat("HealthBar"), 0);

    // The new bar spends ten at its start, so it stands at 90 when the video adds 20. At 110 it is
    // no longer below 100, and the second video changes nothing.
    manager->Health = 100;
    auto* bar = MakeWith<U1>("LevelBar");
    bar->HealthPanel = MakeWith<engine::Image>("Fill");
    Step();
    bar->HealthUpBar();
    EXPECT_FLOAT_EQ(bar->Health, 110);
    EXPECT_FLOAT_EQ(bar->HealthPanel->fillAmount(), 1);
    bar->HealthUpBar();
    EXPECT_FLOAT_EQ(bar->Health, 110);
}

// Unlike the level bar, this one spends nothing at its start: the manager's 90 plus 20 gives 110.
// The manager and the store hold the new value right after the call, without the bar being
// destroyed first.
TEST_F(ChestEnergyTest, TheMenuBarTakesTheEnergyVideoAsTheLevelBarDoesAndKeepsItAtOnce) {
    auto* manager = MakeGameManager();
    manager->Health = 90;
    auto* menuBar = MakeWith<U2>("EnergyBar");
    menuBar->HealthPanel = MakeWith<engine::Image>("Fill");
    Step();
    menuBar->HealthUpBar();
    EXPECT_FLOAT_EQ(menuBar->Health, 110);
    EXPECT_FLOAT_EQ(menuBar->HealthPanel->fillAmount(), 1) << "the bar is full";
    EXPECT_FLOAT_EQ(manager->Health, 110);
    EXPECT_FLOAT_EQ(prefs().GetFloat("HealthBar"), 110);
    menuBar->HealthUpBar();
    EXPECT_FLOAT_EQ(menuBar->Health, 110) << "nothing more at 100 or above";
    EXPECT_FLOAT_EQ(prefs().GetFloat("HealthBar"), 110);
}

}  // namespace
}  // namespace shell_test
