// Canvases laid out and the pointer routed as the windowed game does it, headless:
// the layout is plain arithmetic over the screen size, the pointer comes through the
// touch-controls layer like a player's mouse or finger.

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/devices/device_input.h"
#include "platform/math/rect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_service.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// Checks where elements land on the screen and which control gets the pointer, with no window
// open. The fixture builds one canvas under a screen of the same size as its reference resolution,
// so layout units equal pixels until a test changes the screen. Tests add elements with Element,
// run Step so the UI service lays them out, then read rectangles or feed input through Press,
// Release or touches. Each of those two feeds its input before it steps, and the expectations read
// the state that step left. Coordinates start at the bottom left with y going up.
class UiLayoutTest : public RuntimeFixture {
protected:
    void SetUp() override {
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceResolution = {1280, 720};
        ui().SetScreenSize({1280, 720});
    }
    UiService& ui() { return UiService::Of(runtime()); }

    // A null parent means the canvas. With both anchors at one point, size is the element's own
    // size; with anchors apart, it is added to the span between them, so zero fills that span and
    // a negative value leaves a margin. Order of calls matters: later siblings lie on top of
    // earlier ones.
    RectTransform* Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
        auto* rt = Make(name, parent ? parent : canvasObject)->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    // Leaves the button held, so a test can look at the pressed state or drag before it calls
    // Release.
    void Press(Vector2 at) {
        feeder().Pointer(at);
        feeder().KeyDown(KeyCode::Mouse0);
        Step();
    }
    // The move and the key up land in the same step, so releasing at another point also tests
    // where the pointer was let go.
    void Release(Vector2 at) {
        feeder().Pointer(at);
        feeder().KeyUp(KeyCode::Mouse0);
        Step();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// x and y are the lower-left corner. A mismatch is reported at the lines in here, so the values in
// the message tell which rectangle was wrong.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(UiLayoutTest, AnchorsPivotAndOffsetsPlaceElementsInTheirParent) {
    // A panel pinned 20 units in from the top-left corner, a bar stretched along its
    // bottom with 10 units of margin, a centred label.
    auto* panel = Element("Panel", nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 100});
    auto* bar = Element("Bar", &panel->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 16});
    auto* label = Element("Label", &panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 20});
    Step();
    // The panel's top-left corner is (0, 720) moved by (20, -20), which is (20, 700); 100 units of
    // height put its bottom at 600. The bar is 300 - 20 = 280 wide around x = 170, so it starts at
    // 30, and sits 10 above 600. The label centres on (170, 650), half its size back from there
    // being (130, 640).
    ExpectRect(panel->rect(), 20, 600, 300, 100);
    ExpectRect(bar->rect(), 30, 610, 280, 16);
    ExpectRect(label->rect(), 130, 640, 80, 20);
}

TEST_F(UiLayoutTest, TheScalerKeepsTheLayoutOnOtherScreens) {
    auto* panel = Element("Panel", nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 100});
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Twice the size both ways doubles; twice as wide only doubles at match 0 and
    // keeps 1 at match 1; halfway in log space gives the square root.
    for (const Case& c : {Case{{2560, 1440}, 0.5f, 2}, Case{{2560, 720}, 0, 2}, Case{{2560, 720}, 1, 1},
                          Case{{2560, 720}, 0.5f, 1.41421356f}}) {
        canvas->matchWidthOrHeight = c.match;
        ui().SetScreenSize(c.screen);
        Step();
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-4f);
        EXPECT_NEAR(panel->rect().width, 300 * c.scale, 1e-2f);
        // Offsets scale along with sizes: at 2560 x 1440 the panel's top is 1440 - 20 * 2 = 1400.
        EXPECT_NEAR(panel->rect().yMax(), c.screen.y - 20 * c.scale, 1e-2f);
    }
    // With scaling off the factor is 1 whatever the screen, even one twice the reference size.
    canvas->scaleWithScreenSize = false;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor({2560, 1440}), 1);
}

TEST_F(UiLayoutTest, HiddenObjectsAreLeftOutAndLaterSiblingsComeLater) {
    auto* a = Element("A", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* b = Element("B", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* hidden = Element("Hidden", &b->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    hidden->gameObject().SetActive(false);
    Step();
    const auto& nodes = ui().nodes();
    // An assertion that stops the test, since the indexing below needs three entries. A parent
    // comes before its children, and siblings keep the order they were made in.
    ASSERT_EQ(nodes.size(), 3u);  // the canvas, A, B
    EXPECT_EQ(nodes[1].object, &a->gameObject());
    EXPECT_EQ(nodes[2].object, &b->gameObject());
    EXPECT_EQ(ui().RectOf(hidden->gameObject()), nullptr);
    canvasObject->SetActive(false);
    Step();
    EXPECT_TRUE(ui().nodes().empty());
}

TEST_F(UiLayoutTest, PressAndReleaseOnAButtonClicksItOnce) {
    auto* rt = Element("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    auto* button = rt->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();
    Press({640, 360});
    EXPECT_EQ(ui().pressed(), button);
    EXPECT_TRUE(ui().pointerOverControl());
    EXPECT_EQ(clicks, 0);
    // The button covers 540 to 740 by 330 to 390, so this release is off the pressed point but
    // still on the button, which is enough for a click.
    Release({650, 365});
    EXPECT_EQ(clicks, 1);
    // Released off the button, or pressed elsewhere and released on it: no click.
    Press({640, 360});
    Release({10, 10});
    Press({10, 10});
    Release({640, 360});
    EXPECT_EQ(clicks, 1);
    // Not while it cannot be pressed.
    button->interactable = false;
    Press({640, 360});
    Release({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiLayoutTest, APlayersClickSoundsOnTheCanvasSpeaker) {
    auto* speaker = canvasObject->AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    canvas->clickSound = std::make_shared<AudioClip>();
    canvas->clickSound->length = 0.1f;
    auto* rt = Element("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    auto* button = rt->gameObject().AddComponent<Button>();
    Step();
    Press({640, 360});
    EXPECT_TRUE(speaker->oneShots().empty());  // on the release, with the click
    Release({640, 360});
    ASSERT_EQ(speaker->oneShots().size(), 1u);
    EXPECT_EQ(speaker->oneShots()[0].clip, canvas->clickSound);
    button->Click();  // a script's click is not the player's: silent
    EXPECT_EQ(speaker->oneShots().size(), 1u);
}

TEST_F(UiLayoutTest, APanelKeepsClicksFromTheButtonsBeneathIt) {
    auto* under = Element("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    int beneath = 0, onPanel = 0;
    under->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++beneath; });
    // A popup's panel drawn over it, with a button of its own that has an icon.
    auto* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400});
    auto* panelImage = panel->gameObject().AddComponent<Image>();
    // Centred at (640, 360 + 150), so it covers y from 480 to 540. The first press at (640, 360)
    // therefore meets the bare panel and not this button.
    auto* close = Element("Close", &panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {80, 60});
    close->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++onPanel; });
    Element("Icon", &close->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0})->gameObject().AddComponent<Image>();
    Step();
    Press({640, 360});
    Release({640, 360});
    EXPECT_EQ(beneath, 0) << "the panel took the click";
    EXPECT_TRUE(ui().pointerOverControl()) << "and it is the UI's, not the game's";
    Press({640, 510});  // on the close button's icon
    Release({640, 510});
    EXPECT_EQ(onPanel, 1) << "an icon's click is its button's";
    // Decoration that lets clicks through.
    panelImage->raycastTarget = false;
    Press({640, 360});
    Release({640, 360});
    EXPECT_EQ(beneath, 1);
}

// The lambda's positions are offsets from the canvas centre. UpRight is about 283 units from
// Middle and Right is 300, so picking by distance alone would fail the first check.
TEST_F(UiLayoutTest, NavigationGoesToTheNearestReachableControlThatWay) {
    auto button = [&](const char* name, Vector2 at) {
        auto* rt = Element(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {100, 50});
        rt->gameObject().AddComponent<Button>();
        return &rt->gameObject();
    };
    GameObject* middle = button("Middle", {0, 0});
    GameObject* right = button("Right", {300, 0});
    button("FarRight", {600, 0});
    GameObject* upRight = button("UpRight", {200, 200});
    GameObject* below = button("Below", {0, -150});
    Step();
    EXPECT_EQ(ui().Neighbour(*middle, {1, 0}), right) << "straight ahead before nearer but aside";
    EXPECT_EQ(ui().Neighbour(*middle, {0, -1}), below);
    EXPECT_EQ(ui().Neighbour(*middle, {0, 1}), upRight);
    EXPECT_EQ(ui().Neighbour(*middle, {-1, 0}), nullptr);
    // A panel over the right-hand buttons keeps navigation off them, as it keeps the pointer.
    Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {450, 0}, {420, 200})
        ->gameObject()
        .AddComponent<Image>();
    Step();
    // The panel spans 240 to 660 across and -100 to 100 up, relative to the centre. That covers
    // Right and FarRight, while UpRight begins at a height of 175 and stays clear.
    EXPECT_EQ(ui().Neighbour(*middle, {1, 0}), upRight) << "the one that way still in reach";
}

TEST_F(UiLayoutTest, AFingerClicksAsTheMouseDoes) {
    auto* rt = Element("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    auto* button = rt->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();
    // The finger is followed by its id, so the end must carry the same 3 as the start. The
    // one-pixel drift between them still counts as a click.
    feeder().Touch({3, {640, 360}, {}, TouchPhase::Began});
    Step();
    feeder().Touch({3, {641, 360}, {}, TouchPhase::Ended});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiLayoutTest, DraggingMovesSlidersAndScrollbars) {
    auto* rt = Element("Volume", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20});
    auto* slider = rt->gameObject().AddComponent<Slider>();
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    auto* barRt = Element("Scroll", nullptr, {0, 0}, {0, 0}, {0, 0}, {600, 100}, {20, 400});
    auto* bar = barRt->gameObject().AddComponent<Scrollbar>();
    Step();
    // The slider runs from x = 100 to 300, so 150 is a quarter of the way: 0.25 * 10 = 2.5.
    Press({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    feeder().Pointer({250, 140});  // off the bar sideways still drags
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Far past the right end, the value is held at the maximum.
    feeder().Pointer({900, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Release({900, 110});
    feeder().Pointer({100, 110});  // let go: moving no longer drags
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // One call per change: neither the release at the far end nor the move after it adds an entry.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10}));

    Press({610, 400});  // a tall scrollbar runs bottom to top
    // The bar runs from y = 100 to 500, so (400 - 100) / 400 = 0.75.
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    Release({610, 400});
}

TEST_F(UiLayoutTest, ALockedCursorIsTheAimNotAPointer) {
    // The button fills the whole canvas, so the press cannot miss it and only the locked cursor
    // can keep the click away.
    auto* rt = Element("Play", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* button = rt->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    runtime().devices().SetCursorLocked(true);
    Press({640, 360});
    Release({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui().pointerOverControl());
}

}  // namespace
}  // namespace engine::test
