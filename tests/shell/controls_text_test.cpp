// The tutorial names the controls of the device in use, read from the player's bindings.

#include "shell/controls_text.h"

#include <gtest/gtest.h>

#include "input/axis_configuration.h"
#include "input/input_config_startup.h"
#include "input/input_manager.h"
#include "platform/devices/device_input.h"
#include "platform/ui/text.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using engine::KeyCode;

// The label and the ControlsText share one page that stays inactive until a test turns it on, so a
// test can change bindings before the text is first built.
class ControlsTextTest : public ShellFixture {
protected:
    void SetUp() override {
        runtime().HoldActivation();
        MakeWith<InputManager>("InputManager");
        runtime().ReleaseActivation();
        LoadStartupInputConfig(runtime());
        page = Make("Page");
        label = page->AddComponent<engine::Text>();
        page->SetActive(false);
        text = page->AddComponent<ControlsText>();
        // Braces name an axis and a trailing minus picks its negative side, so the first four read
        // W, A, S and D with the startup bindings.
        text->keyboardAndMouse = "{Vertical} {Horizontal-} {Vertical-} {Horizontal}, {Fire}, {Mouse X}";
        text->gamepad = "{Horizontal}, {Fire}, {Reload}";
        text->touch = "the stick";
    }
    // The bindings are reached through static calls and outlive the runtime. Without the reset,
    // one test's rebinding would show up in the next.
    void TearDown() override {
        ShellFixture::TearDown();
        InputManager::ResetProcessState();
    }
    engine::GameObject* page = nullptr;
    engine::Text* label = nullptr;
    ControlsText* text = nullptr;
};

TEST_F(ControlsTextTest, EachDeviceReadsItsOwnBindingsAndFollowsTheLastOneUsed) {
    page->SetActive(true);
    Step();
    EXPECT_EQ(label->text, "W A S D, the left mouse button, the mouse");
    feeder().KeyDown(engine::JoystickButton(0, 3));
    Step();
    EXPECT_EQ(label->text, "the left stick, the right trigger, X");
    feeder().KeyUp(engine::JoystickButton(0, 3));
    // Space appears in no template: the press only marks the keyboard as the last device used.
    feeder().KeyDown(KeyCode::Space);
    Step();
    EXPECT_EQ(label->text, "W A S D, the left mouse button, the mouse");
    EXPECT_EQ(text->TextFor(ControlsText::Device::Touch), "the stick");
}

TEST_F(ControlsTextTest, ARebindingShows) {
    // Only the positive keys change, so A, S and D keep their names in the expected text.
    InputManager::GetAxisConfiguration("KeyboardAndMouse", "Fire")->positive = KeyCode::F;
    InputManager::GetAxisConfiguration("KeyboardAndMouse", "Vertical")->positive = KeyCode::Z;
    page->SetActive(true);
    Step();
    EXPECT_EQ(label->text, "Z A S D, F, the mouse");
}

}  // namespace
}  // namespace shell_test
