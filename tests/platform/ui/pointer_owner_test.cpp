// One pointer owner at a time, and keys that follow the top of the UI: what the game
// reads of the devices while popups and panels are up, headless, through the same
// touch-controls layer the windowed game feeds.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/devices/device_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/popup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_service.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

class PointerOwnerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        canvasObject = Make("Canvas");
        canvasObject->AddComponent<Canvas>();
        UiService::Of(runtime()).SetScreenSize({1280, 720});
        // The in-play HUD's pause button, top right.
        pause = AddButton("Pause", canvasObject, {1180, 660}, {100, 50});
        // The game asks for mouse look, as the first-person rig does every frame.
        devices().SetCursorLocked(true);
    }
    DeviceInput& devices() { return runtime().devices(); }
    UiService& ui() { return UiService::Of(runtime()); }

    GameObject* Panel(const char* name, Vector2 size) {
        GameObject* o = Make(name, canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    }
    Button* AddButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* o = Make(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicked += name, clicked += ' '; });
        return b;
    }
    // A popup in the middle with an OK button, shown.
    Popup* ShowPopup(UiLayer** layerOut = nullptr) {
        GameObject* o = Panel("Popup", {400, 300});
        auto* popup = o->AddComponent<Popup>();
        popup->duration = 0;
        GameObject* ok = Make("Ok", o);
        auto* rt = ok->AddComponent<RectTransform>();
        rt->sizeDelta = {120, 60};
        auto* b = ok->AddComponent<Button>();
        b->onClick.AddListener([this, popup] {
            clicked += "Ok ";
            popup->Hide();
        });
        auto* layer = o->AddComponent<UiLayer>();
        layer->cancelButton = "Ok";
        if (layerOut) *layerOut = layer;
        popup->Show();
        return popup;
    }
    void Click(Vector2 at) {
        feeder().Pointer(at);
        feeder().KeyDown(KeyCode::Mouse0);
        Step();
        seenDown = seenDown || devices().GetKeyDown(KeyCode::Mouse0) || devices().GetKey(KeyCode::Mouse0);
        feeder().KeyUp(KeyCode::Mouse0);
        Step();
        seenUp = seenUp || devices().GetKeyUp(KeyCode::Mouse0);
        Step();
    }
    void Tap(KeyCode key) {
        feeder().KeyDown(key);
        Step();
        feeder().KeyUp(key);
        Step();
    }

    GameObject* canvasObject = nullptr;
    Button* pause = nullptr;
    std::string clicked;
    bool seenDown = false, seenUp = false;
};

TEST_F(PointerOwnerTest, APopupFreesTheCursorAndKeepsItsClicksAndTheLookFromTheGame) {
    Step();
    EXPECT_TRUE(devices().cursorLocked());
    ShowPopup();
    Step();
    EXPECT_TRUE(devices().uiHoldsPointer());
    EXPECT_FALSE(devices().cursorLocked());
    EXPECT_TRUE(devices().cursorVisible());
    feeder().Axis("mouse_axis_0", 4);
    feeder().Axis("joy_0_axis_3", 1);  // a pad's right stick
    feeder().Axis("joy_0_axis_0", 1);  // its left stick steers the menu
    Step();
    EXPECT_EQ(devices().GetAxisRaw("mouse_axis_0"), 0);
    EXPECT_EQ(devices().GetAxis("joy_0_axis_3"), 0);
    EXPECT_EQ(devices().GetAxisRaw("joy_0_axis_0"), 1);
    EXPECT_EQ(devices().DeviceAxisRaw("mouse_axis_0"), 4);
    feeder().Axis("mouse_axis_0", 0);
    feeder().Axis("joy_0_axis_3", 0);
    feeder().Axis("joy_0_axis_0", 0);
    // Off the popup or on its button: neither the press nor the release reaches the game.
    Click({100, 100});
    EXPECT_EQ(clicked, "");
    Click({640, 360});
    EXPECT_EQ(clicked, "Ok ");
    EXPECT_FALSE(seenDown);
    EXPECT_FALSE(seenUp);
    EXPECT_FALSE(devices().uiHoldsPointer());
}

TEST_F(PointerOwnerTest, TheViewTakesTheMouseBackOnTheNextClickInTheViewAndThatClickDoesNotFire) {
    ShowPopup();
    Step();
    Click({640, 360});  // OK closes the popup
    EXPECT_FALSE(devices().cursorLocked());
    EXPECT_TRUE(devices().cursorLockWithheld());
    // Until then the mouse does not turn the view.
    feeder().Axis("mouse_axis_0", 3);
    Step();
    EXPECT_EQ(devices().GetAxisRaw("mouse_axis_0"), 0);
    feeder().Axis("mouse_axis_0", 0);
    Click({300, 300});
    EXPECT_FALSE(seenDown);
    EXPECT_FALSE(seenUp);
    EXPECT_TRUE(devices().cursorLocked());
    // Now the mouse is the view's: the next click fires.
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(devices().GetKeyDown(KeyCode::Mouse0));
}

TEST_F(PointerOwnerTest, ALookThatAsksForTheLockOnlyAfterThePopupClosedStillWaitsForTheClick) {
    ShowPopup();
    Step();
    devices().SetCursorLocked(false);  // mouse look lets go while the game is paused
    Click({640, 360});                 // OK closes the popup
    devices().SetCursorLocked(true);   // and asks again once it has closed
    EXPECT_FALSE(devices().cursorLocked());
    EXPECT_TRUE(devices().cursorLockWithheld());
    feeder().Axis("mouse_axis_0", 3);
    Step();
    EXPECT_EQ(devices().GetAxisRaw("mouse_axis_0"), 0);
    feeder().Axis("mouse_axis_0", 0);
    Click({300, 300});
    EXPECT_FALSE(seenDown);
    EXPECT_TRUE(devices().cursorLocked());
}

TEST_F(PointerOwnerTest, APressOnAControlIsTheUisEvenWithNoPopup) {
    devices().SetCursorLocked(false);  // the cursor is free, as after a menu
    Click({1180, 660});
    EXPECT_EQ(clicked, "Pause ");
    EXPECT_FALSE(seenDown);
    EXPECT_FALSE(seenUp);
    // In the 3D view the press is the game's.
    feeder().Pointer({300, 300});
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(devices().GetKeyDown(KeyCode::Mouse0));
}

TEST_F(PointerOwnerTest, AButtonHeldWhenAPanelComesUpStopsForTheGameUntilReleased) {
    Step();
    feeder().KeyDown(KeyCode::Mouse0);  // firing
    Step();
    ASSERT_TRUE(devices().GetKey(KeyCode::Mouse0));
    GameObject* end = Panel("LevelFinish", {1280, 720});
    end->AddComponent<UiLayer>();
    Step();
    EXPECT_FALSE(devices().GetKey(KeyCode::Mouse0));
    feeder().KeyUp(KeyCode::Mouse0);
    Step();
    EXPECT_FALSE(devices().GetKeyUp(KeyCode::Mouse0));
}

TEST_F(PointerOwnerTest, EscapeStepsBackOneLayerAtATimeAndTheGameNeverSeesIt) {
    // A page of the menu with a way back, and a popup over it whose way back is its button.
    GameObject* page = Panel("LevelPanel", {1280, 720});
    AddButton("Back", page, {100, 680}, {120, 50});
    page->AddComponent<UiLayer>()->cancelButton = "Back";
    Step();
    ShowPopup();
    Step();
    EXPECT_EQ(ui().topLayer()->name(), "Popup");
    bool gameSawEscape = false;
    for (int i = 0; i < 2; ++i) {
        feeder().KeyDown(KeyCode::Escape);
        Step();
        gameSawEscape = gameSawEscape || devices().GetKey(KeyCode::Escape);
        feeder().KeyUp(KeyCode::Escape);
        Step();
        gameSawEscape = gameSawEscape || devices().GetKeyUp(KeyCode::Escape);
    }
    EXPECT_EQ(clicked, "Ok Back ");
    EXPECT_FALSE(gameSawEscape);
    // With no layer left, Escape is the game's own back again.
    page->SetActive(false);
    Step();
    feeder().KeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(devices().GetKeyDown(KeyCode::Escape));
}

TEST_F(PointerOwnerTest, TheFocusStaysAmongTheTopLayersControls) {
    devices().SetCursorLocked(false);
    Step();
    EXPECT_EQ(ui().Focus(&pause->gameObject(), nullptr), &pause->gameObject());
    ShowPopup();
    Step();
    GameObject* focus = ui().Focus(&pause->gameObject(), &pause->gameObject());
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->name(), "Ok");
    // Nothing outside the popup is a neighbour of its button.
    EXPECT_EQ(ui().Neighbour(*focus, {1, 1}), nullptr);
}

TEST_F(PointerOwnerTest, APausingLayerHoldsGameTimeWhileShown) {
    UiLayer* layer = nullptr;
    Popup* popup = nullptr;
    {
        GameObject* o = Panel("Tutorial", {400, 300});
        o->SetActive(false);
        layer = o->AddComponent<UiLayer>();
        layer->pausesGame = true;
        popup = o->AddComponent<Popup>();
        popup->duration = 0;
    }
    popup->Show();
    EXPECT_EQ(runtime().time().timeScale(), 0);
    popup->Hide();
    Step();
    EXPECT_EQ(runtime().time().timeScale(), 1);
}

}  // namespace
}  // namespace engine::test
