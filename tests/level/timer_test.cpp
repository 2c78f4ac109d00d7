/*
 * Runs a level's countdown frame by frame and checks the label, the time-out event, the panels and
 * the stored flags. Countdown tests call MakeTimer first, then advance with Step or StepSeconds
 * and read the results back; label() is valid only after that call. The tests stand in for the
 * rest of the game by writing the "LevelComplete" and "Timer" preferences or the manager's Pause1
 * between steps.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "game/game_manager.h"
#include "game/rate_script.h"
#include "level/timer.h"
#include "platform/core/runtime.h"
#include "support/runtime_fixture.h"

namespace {

class TimerTest : public engine::test::RuntimeFixture {
protected:
    // A level's countdown with its panels and the "RateUs" object holding the notice.
    Timer* MakeTimer(float seconds, bool withRateUs = true) {
        runtime().HoldActivation();
        manager = MakeWith<GameManager>("GameManager");
        if (withRateUs) {
            rate = MakeWith<RateScript>("RateUs");
            rate->TimeOut = Hidden("TimeOut");
        }
        timer = MakeWith<Timer>("LevelRules");
        timer->timecount = seconds;
        timer->timerLabel = MakeWith<engine::Text>("TimerText");
        timer->CTFPanel = Make("CTFPanel");
        timer->lvlFinish = Hidden("LevelFinish");
        timer->TimerEvent.AddListener([this] { ++timeOuts; });
        runtime().ReleaseActivation();
        return timer;
    }
    engine::GameObject* Hidden(const char* name) {
        auto* o = Make(name);
        o->SetActive(false);
        return o;
    }
    // Refers to the live text, so a test that compares before and after must copy it into a string
    // before stepping.
    const std::string& label() { return timer->timerLabel->text; }

    GameManager* manager = nullptr;
    RateScript* rate = nullptr;
    Timer* timer = nullptr;
    int timeOuts = 0;
};

TEST_F(TimerTest, TheLabelShowsWholeMinutesAndTwoDigitSeconds) {
    engine::Text label;
    // Both parts are cut, not rounded: 125.5 gives 2 minutes and 5.5 seconds, shown as 2:05, and
    // 59.99 stays at 0:59.
    const std::pair<float, const char*> cases[] = {{125.5f, "2:05"}, {9, "0:09"}, {600, "10:00"}, {59.99f, "0:59"}};
    for (const auto& [t, text] : cases) {
        Timer::Format(std::trunc(t / 60), std::trunc(std::fmod(t, 60.0f)), label);
        EXPECT_EQ(label.text, text) << t;
    }
}

TEST_F(TimerTest, AMinuteShowsFiftyNineAtOnceAndTimesOutBelowOneSecond) {
    prefs().SetInt("LevelComplete", 1);  // the previous level's flag
    MakeTimer(60);
    Step();
    EXPECT_EQ(label(), "0:59");
    // The -1 default tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().GetInt("LevelComplete", -1), 0);
    EXPECT_EQ(prefs().GetInt("LevelFailed"), 1);
    frameTime = 0.5f;
    Step(117);  // 58.5 s more: 1.48 s left
    EXPECT_EQ(label(), "0:01");
    EXPECT_EQ(timeOuts, 0);
    // Half a second more leaves about 0.98 s, under one second, so the event fires with time still
    // on the count.
    Step();
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(label(), "00:00");
    EXPECT_FALSE(timer->CTFPanel->activeSelf());
    EXPECT_FALSE(timer->lvlFinish->activeSelf()) << "the end panel waits half a second";
    Step();
    EXPECT_TRUE(timer->lvlFinish->activeSelf());
    EXPECT_TRUE(rate->TimeOut->activeSelf());
    EXPECT_EQ(prefs().GetInt("LevelFailed", -1), 0);
    EXPECT_EQ(timeOuts, 2) << "the event fires every frame once the time is out";
}

TEST_F(TimerTest, ALevelWonDuringTheHalfSecondKeepsItsWin) {
    MakeTimer(1);
    Step();
    // From 1 s the first frame already drops below the limit and opens the half-second wait.
    EXPECT_EQ(timeOuts, 1);
    prefs().SetInt("LevelComplete", 1);
    StepSeconds(1);
    EXPECT_FALSE(timer->lvlFinish->activeSelf());
    EXPECT_FALSE(rate->TimeOut->activeSelf());
    EXPECT_EQ(prefs().GetInt("LevelFailed"), 1);
}

TEST_F(TimerTest, AnOutOfAmmoFailureShowsNoSecondPanel) {
    MakeTimer(1);
    prefs().SetInt("Timer", 1);
    StepSeconds(1);
    EXPECT_GE(timeOuts, 1);
    EXPECT_FALSE(timer->lvlFinish->activeSelf());
}

TEST_F(TimerTest, ThePauseHoldsTheTimeScaleAtZeroAndTheLabelStill) {
    MakeTimer(90);
    Step();
    manager->Pause1 = true;
    Step();
    const std::string shown = label();
    runtime().time().SetTimeScale(1);  // something else asks for time
    StepSeconds(3);
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0);
    EXPECT_EQ(label(), shown);
    manager->Pause1 = false;
    // Clearing Pause1 is paired with a scale of 1, as game time stands still at scale zero.
    runtime().time().SetTimeScale(1);
    StepSeconds(2);
    EXPECT_NE(label(), shown);
}

TEST_F(TimerTest, ACompletedLevelFreezesTheLabelAndALevelWithoutRateUsStillTimesOut) {
    MakeTimer(30, false);
    StepSeconds(5);
    prefs().SetInt("LevelComplete", 1);
    const std::string shown = label();
    // About 25 s remain, so 30 s would run the clock out if the flag did not hold it. Once the
    // flag is cleared, the same 30 s covers the rest of the count and the half-second wait.
    StepSeconds(30);
    EXPECT_EQ(label(), shown);
    EXPECT_EQ(timeOuts, 0);
    prefs().SetInt("LevelComplete", 0);
    StepSeconds(30);
    EXPECT_GE(timeOuts, 1);
    EXPECT_TRUE(timer->lvlFinish->activeSelf()) << "no notice to show, but the end panel comes";
}

}  // namespace
