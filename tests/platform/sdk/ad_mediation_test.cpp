// The local ad service: start-up, availability, every event path of a show, and when
// events reach listeners.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdk_fixture.h"

namespace sdk_test {
namespace {

using engine::AdError;
using engine::AdMediation;
using engine::AdPlacement;

// Records each event it listens to as a short string, in order of delivery, so a test can compare
// a whole sequence, including events that must not appear.
class AdMediationTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The waits in the tests rest on these two values: 1.05 seconds outlasts one load, and a
        // video runs for 5 seconds unless it is closed early.
        ads().settings.loadSeconds = 1;
        ads().settings.playSeconds = 5;
        ads().rewardedAvailabilityChanged.AddListener(
            [this](bool on) { events.push_back(std::string("available ") + (on ? "true" : "false")); });
        ads().rewardedOpened.AddListener([this] { events.push_back("opened"); });
        ads().rewardedStarted.AddListener([this] { events.push_back("started"); });
        ads().rewardedEnded.AddListener([this] { events.push_back("ended"); });
        ads().rewardedRewarded.AddListener([this](AdPlacement p) {
            events.push_back("rewarded " + p.rewardName + " " + std::to_string(p.rewardAmount));
        });
        ads().rewardedClosed.AddListener([this] { events.push_back("closed"); });
        ads().rewardedShowFailed.AddListener(
            [this](AdError e) { events.push_back("show failed " + std::to_string(e.code)); });
        ads().singleRewardedLoaded.AddListener([this](std::string id) { events.push_back("single loaded " + id); });
        ads().singleRewardedLoadFailed.AddListener([this](std::string id, AdError e) {
            events.push_back("single load failed " + id + " " + std::to_string(e.code));
        });
        ads().interstitialLoadFailed.AddListener(
            [this](AdError e) { events.push_back("interstitial load failed " + std::to_string(e.code)); });
        ads().interstitialReady.AddListener([this] { events.push_back("interstitial ready"); });
    }
    // Tests clear this between phases, so each comparison covers only what happened since the last
    // clear.
    std::vector<std::string> events;
};

TEST_F(AdMediationTest, ARewardedVideoLoadsPlaysRewardsAndCloses) {
    ASSERT_TRUE(ads().Init("5e1c0a7b"));
    // Nothing asks for the rewarded video: Init alone starts its loading, unlike the single
    // rewarded video and the interstitial, which have to be requested.
    StepSeconds(1.05f);
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    EXPECT_EQ(events, (std::vector<std::string>{"available true"}));
    events.clear();

    ads().ShowRewardedVideo();
    EXPECT_TRUE(events.empty()) << "listeners never run inside the call";
    // The playing state changes inside the call, while the events wait for the next frame. Game
    // code that polls therefore sees the ad before listeners do.
    EXPECT_TRUE(ads().adPlaying());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"available false", "opened", "started"}));
    events.clear();
    StepSeconds(2.5f);
    EXPECT_NEAR(ads().adSecondsLeft(), 2.5f, 0.05f);
    // Together with the 2.5 seconds before, this makes 5.1, just past the 5-second video.
    StepSeconds(2.6f);
    EXPECT_FALSE(ads().adPlaying());
    // The reward text joins the name "Virtual Item" and the amount 1. The reward comes after the
    // end and before the close, so a close listener can already count on it.
    EXPECT_EQ(events, (std::vector<std::string>{"ended", "rewarded Virtual Item 1", "closed"}));
    StepSeconds(1.1f);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable()) << "the next video loads after a close";
}

TEST_F(AdMediationTest, ABadAppKeyIsLoggedAndNothingLoads) {
    // Each key departs from the accepted 5e1c0a7b in one way: empty, upper case, seven characters,
    // nine characters, or a g, which is not a hexadecimal digit.
    for (const char* key : {"", "5E1C0A7B", "5e1c0a7", "5e1c0a7bb", "5e1c0a7g"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ads().Init(key));
    }
    EXPECT_FALSE(ads().initialised());
    EXPECT_TRUE(Logged("stays uninitialised"));
    ads().LoadBanner(engine::BannerPosition::Bottom);
    // Without a successful Init this request still gets an answer, the 508 event expected below,
    // whereas the banner request raises none of the recorded events.
    ads().LoadSingleRewardedVideo("0");
    StepSeconds(3);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_EQ(events, (std::vector<std::string>{"single load failed 0 508"}));
}

struct FailureCase {
    // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*stage)(engine::AdTestSettings&);
    std::vector<std::string> expected;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class AdFailureTest : public AdMediationTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AdFailureTest, EveryFailurePathIsOnlyReported) {
    // Must come before Init, which starts the first load under whatever settings are in force.
    GetParam().stage(ads().settings);
    ads().Init("5e1c0a7b");
    ads().LoadSingleRewardedVideo("0");
    ads().LoadInterstitial();
    StepSeconds(1.05f);
    ads().ShowRewardedVideo();
    // Long enough for a 5-second video plus a 1-second reload, so the ClosedBeforeReward row also
    // sees the next video become available.
    StepSeconds(6);
    EXPECT_EQ(events, GetParam().expected);
}

// The rewarded video's failed loads raise no event of their own, so in the first two rows its
// trouble shows only as 520 when a show is tried with nothing loaded. A failed show gives 521
// without "available false". A video closed early gives neither "ended" nor "rewarded".
INSTANTIATE_TEST_SUITE_P(
    Paths, AdFailureTest,
    ::testing::Values(FailureCase{"NoFill",
                                  [](engine::AdTestSettings& s) { s.fillRate = 0; },
                                  {"single load failed 0 509", "interstitial load failed 509", "show failed 520"}},
                      FailureCase{"LoadFailure",
                                  [](engine::AdTestSettings& s) { s.failLoads = true; },
                                  {"single load failed 0 510", "interstitial load failed 510", "show failed 520"}},
                      FailureCase{"ShowFailure",
                                  [](engine::AdTestSettings& s) { s.failShows = true; },
                                  {"available true", "single loaded 0", "interstitial ready", "show failed 521"}},
                      FailureCase{"ClosedBeforeReward",
                                  [](engine::AdTestSettings& s) { s.closeBeforeReward = true; },
                                  {"available true", "single loaded 0", "interstitial ready", "available false",
                                   "opened", "started", "closed", "available true"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, FillRateSpreadsFillsEvenly) {
    ads().settings.fillRate = 0.5f;
    ads().Init("5e1c0a7b");
    int ready = 0, failed = 0;
    ads().interstitialReady.AddListener([&] { ++ready; });
    ads().interstitialLoadFailed.AddListener([&](AdError) { ++failed; });
    // Six loads at a rate of 0.5 must give exactly three fills. A random draw could not promise
    // that, so fills have to be spread by rule.
    for (int i = 0; i < 6; ++i) {
        ads().LoadInterstitial();
        // Lets each load finish before the next request, so every request yields its own ready or
        // failed event.
        StepSeconds(1.05f);
    }
    EXPECT_EQ(ready, 3);
    EXPECT_EQ(failed, 3);
}

TEST_F(AdMediationTest, TheViewerClosesAVideoBeforeItsReward) {
    ads().Init("5e1c0a7b");
    StepSeconds(1.05f);
    ads().ShowRewardedVideo();
    StepSeconds(1);
    // Drops the events from loading and opening, so the comparison shows that closing one second
    // in brings "closed" alone, with no reward.
    events.clear();
    ads().CloseAd();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(AdMediationTest, TheRewardedVideoKeepsLoadingThroughStagedFailuresAndComesOnceTheyAreLifted) {
    ads().settings.failLoads = true;
    ads().Init("5e1c0a7b");
    // Time for several one-second loads to fail. None of them leaves an event, as the final
    // comparison shows.
    StepSeconds(3.05f);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    ads().settings.failLoads = false;
    // One more load time is enough without another call to Init, so the service must still be
    // retrying by itself.
    StepSeconds(1.05f);
    EXPECT_TRUE(ads().IsRewardedVideoAvailable());
    EXPECT_EQ(events, (std::vector<std::string>{"available true"}));
}

TEST_F(AdMediationTest, TestSettingsComeFromTheDataFolderWithErrorsNamed) {
    engine::AdTestSettings s;
    std::string error;
    {
        // The inner scope closes the stream, which puts the text on disk before Load reads it.
        std::ofstream out(dataDir() / "t.txt");
        out << "# staged\nfillRate 0.25\nfailShows on\nplaySeconds 2  # short\nbogus 1\n";
    }
    // The unknown name is on the fifth line, counting the comment line, hence t.txt:5 below. The
    // valid lines before it still take effect although Load returns false.
    EXPECT_FALSE(s.Load(dataDir() / "t.txt", error));
    EXPECT_NE(error.find("t.txt:5: unknown ad test setting 'bogus'"), std::string::npos) << error;
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_TRUE(s.failShows);
    EXPECT_FLOAT_EQ(s.playSeconds, 2);
    // A fill rate is a share, so 2 is out of range.
    EXPECT_FALSE(s.Set("fillRate", "2", error));
    // A missing file counts as success: test settings are optional.
    EXPECT_TRUE(s.Load(dataDir() / "missing.txt", error));
}

TEST_F(AdMediationTest, TestSettingsThatAreAFolderOrADeviceAreRefusedNotRead) {
    std::filesystem::create_directories(dataDir() / "folder.txt");
    // Reading /dev/zero has no end, so Load must look at what the link leads to before it reads,
    // or this test would hang.
    std::filesystem::create_symlink("/dev/zero", dataDir() / "zero.txt");
    for (const char* name : {"folder.txt", "zero.txt"}) {
        SCOPED_TRACE(name);
        engine::AdTestSettings s;
        std::string error;
        EXPECT_FALSE(s.Load(dataDir() / name, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find("cannot be read: it is a"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sdk_test
