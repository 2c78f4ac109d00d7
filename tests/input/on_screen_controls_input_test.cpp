// The on-screen controls of a touch screen drive the same named input as a keyboard and
// mouse: the shipped "KeyboardAndMouse" bindings answer them without a touch layout of
// their own.
#include <gtest/gtest.h>

#include "input/input_config_startup.h"
#include "input_fixture.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"

namespace input_test {

using engine::KeyCode;
using engine::TouchPhase;

// Sets up a stick, two buttons and a look pad whose areas do not overlap, so each finger in the
// test reaches one control. An area is given as x, y, width and height: the look pad spans x 960
// to 1920 and y 500 to 1080.
class OnScreenControlsInputTest : public InputFixture {
protected:
    void SetUp() override {
        MakeManager();
        // The manager has to exist before the startup configuration is loaded. The asserts stop
        // the setup here, since the tests rely on the names in that configuration.
        ASSERT_TRUE(LoadStartupInputConfig(runtime()));
        ASSERT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
        MakeWith<StandaloneController>("Controller");

        auto* move = MakeWith<engine::OnScreenStick>("Move");
        move->area = {0, 0, 400, 400};
        move->rightKey = KeyCode::D;
        move->leftKey = KeyCode::A;
        move->upKey = KeyCode::W;
        move->downKey = KeyCode::S;
        auto* fire = MakeWith<engine::OnScreenButton>("Fire");
        fire->area = {1700, 0, 200, 200};
        fire->key = KeyCode::Mouse0;
        auto* jump = MakeWith<engine::OnScreenButton>("Jump");
        jump->area = {1700, 300, 200, 200};
        jump->key = KeyCode::Space;
        look = MakeWith<engine::OnScreenLookPad>("Look");
        look->area = {960, 500, 960, 580};
        look->sensitivity = 0.2f;
        Step();
    }
    engine::OnScreenLookPad* look = nullptr;
};

TEST_F(OnScreenControlsInputTest, ButtonsStickAndLookPadDriveTheKeyboardAndMouseNames) {
    feeder().Touch({1, {1800, 100}, {}, TouchPhase::Began});  // fire
    // The point lies near the right edge of the 400 by 400 area but at half its height, so
    // Horizontal reads 1 and Vertical stays 0.
    feeder().Touch({2, {390, 200}, {}, TouchPhase::Began});   // the stick hard right
    feeder().Touch({3, {1400, 800}, {}, TouchPhase::Began});  // the look pad
    Step();
    EXPECT_FALSE(UInput::GetButton("Fire"));  // the controls write for the next frame
    feeder().Touch({3, {1415, 800}, {15, 0}, TouchPhase::Moved});
    Step();
    EXPECT_TRUE(UInput::GetButtonDown("Fire"));
    EXPECT_FALSE(UInput::GetButton("Jump"));
    EXPECT_EQ(UInput::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(UInput::GetAxisRaw("Vertical"), 0.0f);
    // The look pad handled the 15 pixel move in the previous step, so Mouse X shows it only in
    // this one.
    Step();
    const float mouseSensitivity = InputManager::GetAxisConfiguration("KeyboardAndMouse", "Mouse X")->sensitivity;
    // 15 pixels times the pad's 0.2 give 3, which the axis then multiplies by its own configured
    // sensitivity.
    EXPECT_FLOAT_EQ(UInput::GetAxis("Mouse X"), 15 * 0.2f * mouseSensitivity);
    EXPECT_TRUE(UInput::GetButton("Fire"));

    for (int finger : {1, 2, 3}) feeder().Touch({finger, {0, 0}, {}, TouchPhase::Ended});
    // Two steps are needed: in the first the controls see the fingers lift, and in the second the
    // named input reads the released keys. GetButtonUp is therefore true after the second.
    Step(2);
    EXPECT_TRUE(UInput::GetButtonUp("Fire"));
    EXPECT_EQ(UInput::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(UInput::GetAxis("Mouse X"), 0.0f);
}

}  // namespace input_test
