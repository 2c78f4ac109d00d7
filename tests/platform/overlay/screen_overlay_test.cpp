// What the window draws over the scenes, read back as the UI objects it is: the ad
// cover with its countdown (and the clicks it keeps from the game), the loading bar of
// a background load, and the frame round the navigation's selection.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene_load_operation.h"
#include "platform/devices/key_code.h"
#include "platform/overlay/screen_overlay.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// Input goes in through the feeder and takes effect in a step, so a click here passes through the
// same pointer handling as the overlay and the scene's button.
class ScreenOverlayTest : public RuntimeFixture {
protected:
    ScreenOverlay& overlay() { return ScreenOverlay::Of(runtime()); }
    // A scene button in the middle of the screen, 200 x 60.
    Button* MakeButton() {
        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = Make("Play", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // Centred on a 1280 x 720 screen this covers x 540 to 740 and y 330 to 390, so a click at
        // (640, 360) lands on it.
        rt->sizeDelta = {200, 60};
        return o->AddComponent<Button>();
    }
    void Click(Vector2 at) {
        // Press and release go into separate steps; fed into one, the button could miss the change
        // between them.
        feeder().Pointer(at);
        feeder().KeyDown(KeyCode::Mouse0);
        Step();
        feeder().KeyUp(KeyCode::Mouse0);
        Step();
    }
};

TEST_F(ScreenOverlayTest, APlayingAdCoversTheScreenCountsDownAndKeepsClicksFromTheGame) {
    Button* play = MakeButton();
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    AdMediation& ads = AdMediation::Of(runtime());
    ads.settings.loadSeconds = 0.5f;
    ads.settings.playSeconds = 3;
    ASSERT_TRUE(ads.Init("5e1c0a7b"));
    overlay();
    // Outlasts the 0.5 s the ad takes to load, so that one is ready to show.
    StepSeconds(0.6f);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(overlay().adCover()->activeSelf());

    ads.ShowRewardedVideo();
    Step();
    ASSERT_TRUE(overlay().adCover()->activeInHierarchy());
    // The seconds left are rounded up: 3 just after the start, and still 2 when a little over one
    // second has gone.
    EXPECT_EQ(overlay().adCountdown()->text, "Back to the crypt in 3");
    Click({640, 360});
    EXPECT_EQ(clicks, 0) << "the cover took the click";
    StepSeconds(1.0f);
    EXPECT_EQ(overlay().adCountdown()->text, "Back to the crypt in 2");
    {
        CountAllocations counter;
        Step(10);
        EXPECT_EQ(counter.count(), 0) << "a steady frame under the cover";
    }
    // With the second and the single steps before it, this passes the 3 s of play.
    StepSeconds(2.0f);
    EXPECT_FALSE(ads.adPlaying());
    EXPECT_FALSE(overlay().adCover()->activeSelf());
    // The same click at the same point as before: that it counts now shows the cover had kept the
    // first one, not that it had missed the button.
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
}

// Stands in for a scene's builder; true reports success, and the scene stays empty.
bool EmptyScene(Runtime&, Scene&) { return true; }

TEST_F(ScreenOverlayTest, ABackgroundLoadShowsABarThatFillsToItsHoldAndGoesWithTheSwitch) {
    runtime().AddSceneToBuild("Menu", EmptyScene);
    // The returned build index is what LoadSceneAsync takes; Menu, added first, is index 0.
    const int crypt = runtime().AddSceneToBuild("Crypt", EmptyScene);
    ASSERT_TRUE(runtime().LoadSceneNow(0));
    overlay();
    Step();
    EXPECT_FALSE(overlay().loadingBar()->activeSelf()) << "nothing loads";

    auto load = runtime().LoadSceneAsync(crypt);
    // Without this the scene would switch in as soon as it is loaded, and the full bar could not
    // be observed.
    load->SetAllowSceneActivation(false);
    Step();
    ASSERT_TRUE(overlay().loadingBar()->activeInHierarchy());
    EXPECT_EQ(overlay().loadingLabel()->text, "LOADING 0%");
    EXPECT_FLOAT_EQ(overlay().loadingFill()->fillAmount(), 0);
    Step();  // loaded: held at 0.9 until it may be switched in
    EXPECT_EQ(overlay().loadingLabel()->text, "READY");
    // The fill is measured against the hold, not against 1: a progress of 0.9 out of 0.9 fills the
    // bar.
    EXPECT_FLOAT_EQ(overlay().loadingFill()->fillAmount(), 1);
    Step(5);
    EXPECT_TRUE(overlay().loadingBar()->activeSelf()) << "it waits as long as the load does";

    load->SetAllowSceneActivation(true);
    Step(2);
    EXPECT_EQ(runtime().activeSceneName(), "Crypt");
    ASSERT_NE(overlay().loadingBar(), nullptr) << "the overlay outlives the scene it was made in";
    EXPECT_FALSE(overlay().loadingBar()->activeSelf());
}

TEST_F(ScreenOverlayTest, TheSelectedControlIsFramedWhereItIsLaidOut) {
    Button* play = MakeButton();
    overlay();
    Step();
    EXPECT_FALSE(overlay().selectionFrame()->activeSelf()) << "nothing selected";
    UiService::Of(runtime()).SetSelected(&play->gameObject());
    Step();
    ASSERT_TRUE(overlay().selectionFrame()->activeInHierarchy());
    // Lays the canvases out again so that the rectangle read next belongs to the frame as just
    // placed.
    UiService::Of(runtime()).Layout();
    const Rect* frame = UiService::Of(runtime()).RectOf(*overlay().selectionFrame());
    ASSERT_NE(frame, nullptr);
    // 200 x 60 in the middle of 1280 x 720, with 4 pixels round it.
    EXPECT_FLOAT_EQ(frame->x, 536);
    // Half the button and the margin come off the centre: 360 - 30 - 4 = 326, and in x 640 - 100 -
    // 4 = 536. The size gains the margin twice: 208 x 68.
    EXPECT_FLOAT_EQ(frame->y, 326);
    EXPECT_FLOAT_EQ(frame->width, 208);
    EXPECT_FLOAT_EQ(frame->height, 68);
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    Click({640, 360});
    EXPECT_EQ(clicks, 1) << "the frame lets the pointer through";

    // The button stays the selected object; hiding it is enough to take the frame away by the next
    // step.
    play->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(overlay().selectionFrame()->activeSelf()) << "a hidden selection is not framed";
}

}  // namespace
}  // namespace engine::test
