// The scenario verbs of the ad service: settings and states checked when a script is
// parsed, settings applied and states read when it runs.
#include <sstream>

#include "platform/scene_io/scenario_runner.h"
#include "platform/sdk/ad_scenario_verbs.h"
#include "sdk_fixture.h"

namespace sdk_test {
namespace {

class AdScenarioVerbsTest : public SdkFixture {
protected:
    // The verbs must be known before a script is parsed, since an unknown verb would make the
    // whole script unparsable.
    void SetUp() override { engine::RegisterAdScenarioVerbs(); }
    // Runs a script against the fixture's runtime, so settings made by one call are still there
    // for the next. The name given here is the prefix of reported positions, and the output is
    // kept for checks and failure messages.
    int Run(const std::string& script) {
        std::ostringstream out;
        engine::ScenarioRunner runner(runtime(), out);
        const int status = runner.RunText(script, "ads.scenario");
        output = out.str();
        return status;
    }
    std::string output;
};

TEST_F(AdScenarioVerbsTest, SettingsStageTheServiceAndItsStateIsRead) {
    // The service has not been initialised yet: settings can be staged and states read before
    // Init.
    const int status = Run(R"(
ads loadSeconds 0.5
ads playSeconds 2
ads rewardName "Extra Energy"
ads fillRate 0.5
ads failShows on
expect ads initialised == false
expect ads playing == false
expect ads bannerPosition == Bottom
)");
    EXPECT_EQ(status, engine::ScenarioRunner::kPassed) << output;
    const engine::AdTestSettings& s = ads().settings;
    EXPECT_FLOAT_EQ(s.loadSeconds, 0.5f);
    EXPECT_FLOAT_EQ(s.playSeconds, 2);
    EXPECT_EQ(s.rewardName, "Extra Energy");
    EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
    EXPECT_TRUE(s.failShows);

    ads().Init("5e1c0a7b");
    // The wait of 0.6 seconds outlasts the 0.5-second load set by the first script, and a fill
    // rate of 1 makes that load succeed. The defaults verb then undoes the earlier settings as
    // well, as the checks below show.
    EXPECT_EQ(Run("ads fillRate 1\nseconds 0.6\nexpect ads rewardedAvailable == true\nads defaults\n"),
              engine::ScenarioRunner::kPassed)
        << output;
    EXPECT_FALSE(ads().settings.failShows);
    EXPECT_FLOAT_EQ(ads().settings.loadSeconds, 1);
}

TEST_F(AdScenarioVerbsTest, TheViewerClosesThePlayingVideo) {
    ads().Init("5e1c0a7b");
    StepSeconds(1.05f);
    ads().ShowRewardedVideo();
    // Closing takes effect at once: the next line already sees playing as false, with no frame
    // between.
    EXPECT_EQ(Run("expect ads playing == true\nads close\nexpect ads playing == false\n"),
              engine::ScenarioRunner::kPassed)
        << output;
    // No video is playing any more, so the expectation on the second line fails. That is reported
    // as failed, not as unparsable, because the script itself is well formed.
    EXPECT_EQ(Run("frames 1\nexpect ads secondsLeft > 0\n"), engine::ScenarioRunner::kFailed);
    EXPECT_NE(output.find("ads.scenario:2: expectation failed"), std::string::npos) << output;
}

TEST_F(AdScenarioVerbsTest, BadSettingsAndStatesStopTheScriptUnrun) {
    // Covers a value out of range, a setting name in the wrong case, a bad switch value, a verb
    // without arguments, an unknown state and an unknown comparison.
    const std::pair<const char*, const char*> cases[] = {
        {"ads fillRate 2\n", "ads.scenario:2: cannot parse: bad value '2' for ad test setting 'fillRate'"},
        {"ads fillrate 1\n", "unknown ad test setting 'fillrate'"},
        {"ads failShows maybe\n", "bad value 'maybe' for ad test setting 'failShows'"},
        {"ads\n", "ads SETTING VALUE | ads defaults | ads close | ads click"},
        {"expect ads showing == true\n", "no ad state \"showing\" (playing, secondsLeft"},
        {"expect ads playing is true\n", "is not one of"},
    };
    for (const auto& [script, message] : cases) {
        // A valid setting goes first, which puts the faulty line second. playSeconds staying at
        // its default of 5 instead of 9 proves that the whole script is parsed before any of it
        // runs.
        EXPECT_EQ(Run(std::string("ads playSeconds 9\n") + script), engine::ScenarioRunner::kUnparsable) << script;
        EXPECT_NE(output.find(message), std::string::npos) << script << output;
        EXPECT_FLOAT_EQ(ads().settings.playSeconds, 5) << "nothing ran";
    }
}

}  // namespace
}  // namespace sdk_test
