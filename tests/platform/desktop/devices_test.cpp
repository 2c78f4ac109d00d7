// SDL events pushed into the front end reach the touch-controls layer in the next
// frame, as the layer promises for every feeder; pointer events reach the UI.

#include <SDL2/SDL.h>

#include "desktop_fixture.h"
#include "platform/core/application.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/desktop/desktop_devices.h"
#include "platform/devices/device_input.h"
#include "platform/touch/on_screen_button.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace engine::test {
namespace {

// Fills only the type, keycode and state; the other fields, such as the scancode and the window
// id, stay zero.
SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event MouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL measures from the top-left corner with y growing downwards, so a negative dy is a move up.
SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

class DevicesTest : public DesktopTest {};

// Each Frame makes one step, so a press counts as down in the first frame, as merely held in the
// next, and as up in the frame that pumps its release.
TEST_F(DevicesTest, KeysReachTheLayerInTheNextFrame) {
    const DeviceInput& touch = runtime().devices();
    Push(KeyEvent(SDLK_w, true));
    Push(KeyEvent(SDLK_LSHIFT, true));
    Frame();
    EXPECT_TRUE(touch.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(touch.GetKey(KeyCode::LeftShift));
    Frame();
    EXPECT_TRUE(touch.GetKey(KeyCode::W));
    EXPECT_FALSE(touch.GetKeyDown(KeyCode::W));
    Push(KeyEvent(SDLK_w, false));
    Push(KeyEvent(SDLK_F5, true));
    Frame();
    EXPECT_TRUE(touch.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(touch.GetKey(KeyCode::W));
    EXPECT_TRUE(touch.GetKeyDown(KeyCode::F5));
    // A tap between two frames still shows its down.
    Push(KeyEvent(SDLK_SPACE, true));
    // Both events are in the queue before the frame pumps them, so the down has to survive an up
    // that arrives in the same pump.
    Push(KeyEvent(SDLK_SPACE, false));
    Frame();
    EXPECT_TRUE(touch.GetKeyDown(KeyCode::Space));
}

TEST_F(DevicesTest, TheMouseGivesButtonsPointerAndLookAxes) {
    const DeviceInput& touch = runtime().devices();
    Push(MouseMotion(100, 40, 25, -10));
    Push(MouseButton(100, 40, true, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(touch.GetMouseButtonDown(1));
    // The pointer counts from the bottom-left corner; up on the screen is a positive look.
    EXPECT_EQ(touch.mousePosition(), (Vector2{100, 240 - 40}));
    // The axes carry a tenth of the pixels moved, with y turned over: 25 to the right gives 2.5,
    // and -10, which is upwards in SDL, gives 1.0.
    EXPECT_FLOAT_EQ(touch.GetAxisRaw("mouse_axis_0"), 2.5f);
    EXPECT_FLOAT_EQ(touch.GetAxisRaw("mouse_axis_1"), 1.0f);
    Frame();  // a still mouse looks nowhere
    EXPECT_FLOAT_EQ(touch.GetAxisRaw("mouse_axis_0"), 0);
    // No release was pushed, so the right button is still held although the look axes have gone
    // back to zero.
    EXPECT_TRUE(touch.GetMouseButton(1));
}

TEST_F(DevicesTest, FingersBecomeTouches) {
    const DeviceInput& touch = runtime().devices();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as shares of the window from its top-left corner. In the 320 x
    // 240 window, x is 0.25 * 320 = 80 and y, counted from the bottom, is (1 - 0.75) * 240 = 60.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    Push(e);
    Frame();
    ASSERT_EQ(touch.touchCount(), 1);
    EXPECT_EQ(touch.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(touch.GetTouch(0).position, (Vector2{80, 60}));
    // The reused event keeps finger id 7, which ties the lift to the touch that began above.
    e.type = SDL_FINGERUP;
    Push(e);
    Frame();
    // An ended touch stays in the list for the frame that reports it and is gone in the one after.
    EXPECT_EQ(touch.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(touch.touchCount(), 0);
}

TEST_F(DevicesTest, APadIsHotPluggedAndItsButtonsAndSticksArrive) {
    // The test's window is hidden and never has the focus, which would hold pad events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // SDL sets virtual buttons and axes through an open joystick, so the test holds a handle of
    // its own beside whatever the front end opens.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    Frame();
    Frame();
    const DeviceInput& touch = runtime().devices();
    ASSERT_EQ(touch.joystickNames().size(), 1u);
    EXPECT_EQ(touch.joystickNames()[0], "Test Pad");

    // Setting a virtual button or axis only stores the value. SDL turns it into input at its next
    // joystick update, hence the frames before the checks.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    Frame();
    EXPECT_TRUE(touch.GetKey(KeyCode::JoystickButton0));
    EXPECT_TRUE(touch.GetKey(KeyCode::Joystick1Button0));
    // 32767 is the top of SDL's axis range, so a full push reads as 1. The same stick answers
    // under both axis names, as the button does under both key codes.
    EXPECT_NEAR(touch.GetAxisRaw("joy_0_axis_0"), 1, 1e-3f);
    EXPECT_NEAR(touch.GetAxisRaw("joy_1_axis_0"), 1, 1e-3f);

    // Unplugged: what it held lets go and its name leaves the list.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    Frame();
    Frame();
    EXPECT_TRUE(touch.joystickNames().empty());
    EXPECT_FALSE(touch.GetKey(KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(touch.GetAxisRaw("joy_0_axis_0"), 0);
}

TEST_F(DevicesTest, WithOnScreenControlsTheMouseIsAFingerToo) {
    const DeviceInput& touch = runtime().devices();
    Push(MouseButton(30, 40, true));
    Frame();
    EXPECT_EQ(touch.touchCount(), 0);  // no on-screen controls: the mouse is only a mouse
    // The button is let go before the on-screen control exists, so the later press is a new one
    // and can begin a touch.
    Push(MouseButton(30, 40, false));
    Frame();

    MakeWith<OnScreenButton>("Fire");
    Frame();
    Push(MouseButton(30, 40, true));
    Frame();
    ASSERT_EQ(touch.touchCount(), 1);
    EXPECT_EQ(touch.GetTouch(0).fingerId, DesktopDevices::kMouseFinger);
    EXPECT_EQ(touch.GetTouch(0).phase, TouchPhase::Began);
    // The touch counts from the bottom as the pointer does: 40 from the top of a 240 high window
    // is 200, and the move to 30 makes it 210.
    EXPECT_EQ(touch.GetTouch(0).position, (Vector2{30, 200}));
    Push(MouseMotion(40, 30, 10, -10));
    Frame();
    EXPECT_EQ(touch.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(touch.GetTouch(0).position, (Vector2{40, 210}));
    Push(MouseButton(40, 30, false));
    Frame();
    EXPECT_EQ(touch.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(touch.GetMouseButtonUp(0));
}

class Pauses : public Component {
public:
    int paused = 0, resumed = 0;
    // The conditional picks the counter itself, not a copy of it, so the increment lands in the
    // member.
    void OnAppPause(bool p) override { ++(p ? paused : resumed); }
};

TEST_F(DevicesTest, LosingTheFocusPausesAndLetsGoOfKeys) {
    auto* watcher = MakeWith<Pauses>("Watcher");
    Push(KeyEvent(SDLK_a, true));
    Frame();
    ASSERT_TRUE(runtime().devices().GetKey(KeyCode::A));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The event carries the id of the fixture's own window, as a real focus change would.
    e.window.windowID = SDL_GetWindowID(frontEnd().window().handle());
    Push(e);
    Frame();
    EXPECT_TRUE(runtime().application().isPaused());
    EXPECT_EQ(watcher->paused, 1);
    // No key up was pushed for A, so only the loss of focus can have released it.
    EXPECT_FALSE(runtime().devices().GetKey(KeyCode::A));
    // Only the kind of window event changes from here on; the type and the window id carry over
    // from the first one.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
    Frame();
    EXPECT_FALSE(runtime().application().isPaused());
    EXPECT_EQ(watcher->resumed, 1);
    // Closing asks the game to quit.
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
    Frame();
    EXPECT_TRUE(runtime().application().quitRequested());
}

TEST_F(DevicesTest, ClicksAndDragsThroughTheWindowReachTheUi) {
    GameObject* canvas = Make("Canvas");
    // Without scaling, canvas units are window pixels, which the positions worked out below rely
    // on.
    canvas->AddComponent<Canvas>()->scaleWithScreenSize = false;
    auto* playRt = Make("Play", canvas)->AddComponent<RectTransform>();
    playRt->anchoredPosition = {0, 40};
    playRt->sizeDelta = {100, 40};  // centred, 40 px above the middle: 140..180 from the bottom
    auto* play = playRt->gameObject().AddComponent<Button>();
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    auto* volumeRt = Make("Volume", canvas)->AddComponent<RectTransform>();
    volumeRt->anchoredPosition = {0, -60};
    volumeRt->sizeDelta = {200, 20};  // x 60..260
    auto* volume = volumeRt->gameObject().AddComponent<Slider>();
    // The new canvas gets a frame of its own before the first event is aimed at it.
    Frame();

    Push(MouseMotion(160, 80, 0, 0));  // 80 from the top is 160 from the bottom
    Push(MouseButton(160, 80, true));
    Frame();
    // Press and release go in separate frames, and the click is counted once the release over the
    // same button has been handled.
    Push(MouseButton(160, 80, false));
    Frame();
    EXPECT_EQ(clicks, 1);

    // The slider's centre is 60 below the middle, at 120 - 60 = 60 from the bottom, which is 180
    // from the top. Across x 60..260, a press at 110 gives (110 - 60) / 200 = 0.25.
    Push(MouseButton(110, 180, true));
    Frame();
    EXPECT_NEAR(volume->value(), 0.25f, 1e-3f);
    // The button is still down, so this motion is a drag: (210 - 60) / 200 = 0.75.
    Push(MouseMotion(210, 180, 100, 0));
    Frame();
    EXPECT_NEAR(volume->value(), 0.75f, 1e-3f);
    Push(MouseButton(210, 180, false));
    Frame();
}

}  // namespace
}  // namespace engine::test
