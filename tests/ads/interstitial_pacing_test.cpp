// Interstitial pacing: the two ad countdowns and the interstitial controls.
#include <string>

#include "ads/ad_countdown.h"
#include "ads/show_interstitial_script.h"
#include "ads/time_for_ads.h"
#include "ads/time_for_ads2.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

// Builds pacers that report through a caller's counter. The pacers of one runtime share a running
// state, so tests with two timers also see how they affect each other.
class PacingTest : public AdsFixture {
protected:
    // The listener keeps a reference to fired, so the counter has to outlive the timer. timecount
    // is set before the first frame, which makes it the length of the first run.
    TimeForAds* MakeTimer(float seconds, int& fired) {
        auto* timer = MakeWith<TimeForAds>("Pacer");
        timer->timecount = seconds;
        timer->timerLabel = MakeWith<engine::Text>("PacerLabel");
        timer->TimerEvent.AddListener([&fired] { ++fired; });
        return timer;
    }
};

TEST_F(PacingTest, TheFirstRunLastsTheSceneValueAndEveryResetSixSeconds) {
    frameTime = 0.1f;
    int fired = 0;
    auto* timer = MakeTimer(10, fired);
    Step();
    EXPECT_TRUE(TimeForAds::srtTimer(runtime()));
    // Whole seconds truncated: the run is out once less than one second is left.
    StepSeconds(8.5f);
    // The first frame and 8.5 seconds leave about 1.4 of the 10 seconds, which truncates to 1. A
    // further 0.6 leaves about 0.8, which truncates to 0 and fires.
    EXPECT_EQ(fired, 0);
    StepSeconds(0.6f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(TimeForAds::srtTimer(runtime()));
    StepSeconds(20);
    EXPECT_EQ(fired, 1) << "stopped until a reset";
    EXPECT_EQ(timer->timerLabel->text, "00");
    timer->TimeReset();
    // The reset gives 6 seconds, not the scene's 10: after 4.5 about 1.5 are left and nothing
    // fires, and 0.7 more brings it below one second.
    StepSeconds(4.5f);
    EXPECT_EQ(fired, 1);
    StepSeconds(0.7f);
    EXPECT_EQ(fired, 2);
}

TEST_F(PacingTest, TheLabelShowsWholeSecondsInTwoDigits) {
    EXPECT_EQ(AdCountdown::Format(5), "05");
    EXPECT_EQ(AdCountdown::Format(0), "00");
    // A negative zero must not put a minus sign on the label.
    EXPECT_EQ(AdCountdown::Format(-0.0f), "00");
    EXPECT_EQ(AdCountdown::Format(42), "42");
    frameTime = 0.1f;
    int fired = 0;
    auto* timer = MakeTimer(70, fired);
    Step();
    StepSeconds(64.55f);  // 5.4 s left
    // The 5.4 seconds are cut to 5, not rounded, and padded to two digits. The run began above a
    // minute, so minutes has fallen from 1 to 0 by now.
    EXPECT_EQ(timer->timerLabel->text, "05");
    EXPECT_FLOAT_EQ(timer->minutes, 0);
}

TEST_F(PacingTest, OneExpiryStopsEveryPacerAndOneResetRestartsThemAll) {
    frameTime = 0.1f;
    int firstFired = 0, secondFired = 0;
    auto* first = MakeTimer(3, firstFired);
    auto* second = MakeTimer(30, secondFired);
    Step();
    StepSeconds(3);
    EXPECT_EQ(firstFired, 1);
    // The second pacer still has most of its 30 seconds, so only the first one's expiry can have
    // stopped it.
    const float stoppedAt = second->timecount;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(second->timecount, stoppedAt);
    // Reset is called on the first pacer only; the second resumes from where it stopped because
    // the running state is shared.
    first->TimeReset();
    StepSeconds(1);
    EXPECT_LT(second->timecount, stoppedAt);
}

TEST_F(PacingTest, PauseFreezesBothCountdowns) {
    frameTime = 0.1f;
    int fired = 0;
    auto* timer = MakeTimer(10, fired);
    auto* once = MakeWith<TimeForAds2>("Once");
    once->timecount = 10;
    Step();
    runtime().time().SetTimeScale(0);
    const float a = timer->timecount, b = once->timecount;
    // Three times the length of either countdown, so one that ignored the time scale would
    // certainly have run out.
    StepSeconds(30);
    EXPECT_FLOAT_EQ(timer->timecount, a);
    EXPECT_FLOAT_EQ(once->timecount, b);
    EXPECT_EQ(fired, 0);
}

TEST_F(PacingTest, TheOneShotFiresEveryFrameAfterItRanOutAndHidesItsLabel) {
    frameTime = 0.1f;
    auto* once = MakeWith<TimeForAds2>("Once");
    once->timecount = 2;
    once->timerLabel = MakeWith<engine::Text>("OnceLabel");
    int fired = 0;
    once->TimerEvent.AddListener([&fired] { ++fired; });
    Step();
    // The label is hidden from the first frame, while the countdown is still running.
    EXPECT_FALSE(once->timerLabel->gameObject().activeSelf());
    StepSeconds(0.5f);
    EXPECT_EQ(fired, 0);
    while (fired == 0) Step();
    Step(5);
    // The loop ends on the first firing, and the five further frames fire once each: 1 + 5 = 6.
    // Listeners must therefore cope with repeated calls.
    EXPECT_EQ(fired, 6);
}

TEST_F(PacingTest, ShowWithNothingReadyLogsLoadsAndTriesTheSingleInstance) {
    ads().Init("5e1c0a7b");
    auto* controls = MakeWith<ShowInterstitialScript>("Interstitials");
    Step();
    // Nothing has been loaded yet, so one press reports both kinds as not ready and also requests
    // the ordinary interstitial that is ready 1.1 seconds later.
    controls->ShowInterstitialButtonClicked();
    EXPECT_TRUE(Logged("Interstitial not ready"));
    EXPECT_TRUE(Logged("Single interstitial not ready: 0"));
    StepSeconds(1.1f);
    EXPECT_TRUE(ads().IsInterstitialReady()) << "the show control loaded the next one";
    EXPECT_TRUE(Logged("Interstitial ready"));
    controls->LoadInterstitialButtonClicked();
    StepSeconds(1.1f);
    EXPECT_TRUE(Logged("Single interstitial ready: 0"));
    // The ordinary interstitial takes the screen, so the single instance is refused although it
    // was loaded. That refusal is the second "not ready" line counted below; the first came from
    // the earlier press.
    controls->ShowInterstitialButtonClicked();
    EXPECT_EQ(ads().interstitialsShown(), 1);
    // Slightly longer than the default play time of 5 seconds, so the ad closes by itself.
    StepSeconds(5.1f);
    EXPECT_TRUE(Logged("Interstitial closed"));
    EXPECT_EQ(LogCount("Single interstitial not ready: 0"), 2) << "one ad at a time";
}

TEST_F(PacingTest, FailedInterstitialsAreOnlyLoggedAndGoneControlsHearNothing) {
    ads().settings.failLoads = true;
    ads().Init("5e1c0a7b");
    auto* controls = MakeWith<ShowInterstitialScript>("Interstitials");
    Step();
    controls->LoadInterstitialButtonClicked();
    StepSeconds(1.1f);
    EXPECT_TRUE(Logged("Interstitial load failed, code: 510"));
    EXPECT_TRUE(Logged("Single interstitial load failed: 0, code: 510"));
    // Logs are cleared after disabling, and the load is then requested from the service directly.
    // It fails again, but a disabled control must no longer be listening.
    controls->SetEnabled(false);
    logs().Clear();
    ads().LoadInterstitial();
    StepSeconds(1.1f);
    EXPECT_FALSE(Logged("Interstitial load failed"));
}

}  // namespace
}  // namespace ads_test
