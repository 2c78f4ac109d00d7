// Start-up of the two services with the first scene: the ad service's steps, the
// banner, the pause forwarding, handlers of a destroyed start-up, the messaging check.
#include <string>

#include "ads/my_app_start.h"
#include "ads_fixture.h"
#include "game/ad_hooks.h"
#include "platform/sdk/messaging.h"

namespace ads_test {
namespace {

// One step is enough for initialisation, but the banner loads over time, so it is checked as
// absent first and as shown only after a further second.
TEST_F(AdsFixture, StartUpInitialisesAndShowsTheBottomBanner) {
    MakeWith<MyAppStart>("MyAppStart");
    Step();
    EXPECT_TRUE(ads().clientSideCallbacks());
    EXPECT_TRUE(ads().initialised());
    // The log may say that the id was read but must not contain the id itself, which the next
    // check looks for.
    EXPECT_TRUE(Logged("Advertising id read: yes"));
    EXPECT_FALSE(Logged(ads().AdvertisingId())) << "the advertising id is personal data";
    EXPECT_TRUE(Logged("Ad service version: local-1.0"));
    EXPECT_FALSE(ads().bannerShown());
    StepSeconds(1.05f);
    EXPECT_TRUE(ads().bannerShown());
    EXPECT_EQ(ads().bannerPosition(), engine::BannerPosition::Bottom);
    EXPECT_EQ(LogCount("Banner loaded"), 1);

    // Goes through the AdHooks seam instead of calling the ad service directly, so the seam's
    // wiring is tested too.
    AdHooks::Of(runtime()).DestroyBanner();
    EXPECT_FALSE(ads().bannerShown());
}

TEST_F(AdsFixture, WithNoAdsTheBannerFailureIsLoggedAndPlayGoesOn) {
    // Has to be set before the start-up object exists, because that object is what asks for the
    // banner.
    ads().settings.failLoads = true;
    MakeWith<MyAppStart>("MyAppStart");
    StepSeconds(1.1f);
    EXPECT_FALSE(ads().bannerShown());
    EXPECT_TRUE(Logged("Banner load failed, code: 510, description: Load failed (staged)"));
}

TEST_F(AdsFixture, ABadAppKeyLeavesTheServiceUninitialised) {
    // Replaces the valid key that SetUp applied, and must do so before the start-up reads it.
    SetAppKey("NOT-A-KEY");
    MakeWith<MyAppStart>("MyAppStart");
    StepSeconds(1.1f);
    EXPECT_FALSE(ads().initialised());
    EXPECT_TRUE(Logged("stays uninitialised"));
    EXPECT_FALSE(Logged("NOT-A-KEY")) << "the key is not logged";
    // An uninitialised service fails the load with 508, unlike the 510 of a staged failure.
    EXPECT_TRUE(Logged("Banner load failed, code: 508"));
}

TEST_F(AdsFixture, PauseStateIsForwardedTrueThenFalse) {
    MakeWith<MyAppStart>("MyAppStart");
    // Gives the start-up its first frame before a pause is sent, so that it is there to forward
    // it.
    Step();
    runtime().NotifyAppPause(true);
    EXPECT_TRUE(ads().applicationPaused());
    EXPECT_TRUE(Logged("Application paused: true"));
    runtime().NotifyAppPause(false);
    EXPECT_FALSE(ads().applicationPaused());
    EXPECT_TRUE(Logged("Application paused: false"));
}

TEST_F(AdsFixture, ADestroyedStartUpTakesItsHandlersWithIt) {
    auto* first = Make("MyAppStart");
    first->AddComponent<MyAppStart>();
    Step();
    runtime().Destroy(first);
    // Gives the destruction a frame to finish before the second start-up is made.
    Step();
    MakeWith<MyAppStart>("MyAppStart");  // the first scene loaded again
    StepSeconds(1.1f);
    // A handler left behind by the first object would log the same banner a second time.
    EXPECT_EQ(LogCount("Banner loaded"), 1) << "each event is handled once";
}

TEST_F(AdsFixture, MessagingCheckOnlySwitchesAnalyticsOnAndTheTokenStaysSecret) {
    MakeWith<MyAppStart>("MyAppStart");  // fills the shell's seam
    Step();
    AdHooks::Of(runtime()).StartMessaging();
    AdHooks::Of(runtime()).StartMessaging();  // once per run
    auto& messaging = engine::Messaging::Of(runtime());
    // Waits for the check to finish, so the token's absence from the log below shows that events
    // are held for a frame, not that the check was still running.
    messaging.WaitForDependencyCheck();
    EXPECT_TRUE(messaging.analyticsCollectionEnabled());
    EXPECT_FALSE(Logged("Received Registration Token")) << "events wait for the main thread's frame";
    messaging.Push({"crypt-news", "hello"});
    Step();
    EXPECT_EQ(LogCount("Received Registration Token: "), 1);
    for (const auto& e : logs().entries()) {
        if (e.message.find("Received Registration Token") != std::string::npos) {
            // The entry must be exactly the prefix, so a token added after it would fail here.
            EXPECT_EQ(e.message, "Received Registration Token: ");
        }
    }
    EXPECT_EQ(LogCount("Received a New Message from: crypt-news"), 1);
}

}  // namespace
}  // namespace ads_test
