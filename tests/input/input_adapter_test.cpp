/*
 * Tests the adapter that chooses between keyboard and gamepad, and the component that copies
 * player one's pad entries for further players. The fixture gives the input manager a
 * configuration for each kind of device; a test then names the connected joysticks, creates the
 * adapter, feeds keys or axes and steps frames so that they are noticed. The adapter is asked
 * through static functions, so its state is reset after each test, while a listener gathers the
 * device changes it reports.
 */
#include "input/input_adapter.h"

#include <gtest/gtest.h>

#include "input/clone_controller_configuration.h"
#include "input_fixture.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

class InputAdapterTest : public InputFixture {
protected:
    void SetUp() override {
        // The entries below are added to a configuration by name, so both configurations are made
        // first.
        MakeManager([](InputManager& m) {
            m._inputConfigurations.push_back(Config("KeyboardAndMouse"));
            m._inputConfigurations.push_back(Config("Linux_Gamepad"));
        });
        InputManager::CreateButton("KeyboardAndMouse", "Jump", KeyCode::Space);
        InputManager::CreateButton("Linux_Gamepad", "Jump", KeyCode::JoystickButton3);
        // The two numbers after the name are the joystick and its axis, so this entry reads what a
        // test feeds as joy_0_axis_5.
        InputManager::CreateAnalogAxis("Linux_Gamepad", "DPADHorizontal", 0, 5, 1, 0);
        InputManager::CreateAnalogAxis("Linux_Gamepad", "DPADVertical", 0, 6, 1, 0);
        InputManager::CreateAnalogAxis("Linux_Gamepad", "LeftTrigger", 0, 8, 1, 0);
        InputManager::CreateAnalogAxis("Linux_Gamepad", "RightTrigger", 0, 9, 1, 0);
    }
    void TearDown() override {
        InputFixture::TearDown();
        // State behind the static functions would otherwise carry over into the next test.
        InputAdapter::ResetProcessState();
    }
    InputAdapter* MakeAdapter() {
        auto* a = MakeWith<InputAdapter>("InputAdapter");
        // Listens from after the first selection at creation.
        a->InputDeviceChanged.AddListener([this](InputDevice d) { changes.push_back(d); });
        return a;
    }
    // The devices reported, in order, including a report that repeats the device already in use.
    std::vector<InputDevice> changes;
};

TEST_F(InputAdapterTest, PhoneBuildWarnsOnceAndStartsOnKeyboardAndMouse) {
    // Set before the adapter exists, so that its choice of gamepad configuration already sees a
    // phone.
    runtime().application().SetPlatform(engine::RuntimePlatform::Android);
    MakeAdapter();
    // Several frames run so that a warning repeated on later frames would raise the count above
    // one.
    Step(5);
    EXPECT_EQ(logs().Count(
                  LogLevel::Warning,
                  "Unsupported XBOX 360 Controller driver. The default Windows driver configuration has been chosen."),
              1u);
    EXPECT_EQ(InputAdapter::JoystickConfiguration(), "Windows_Gamepad");
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    EXPECT_TRUE(logs().Contains(LogLevel::Info, "Current Input Device: KeyboardAndMouse"));
}

TEST_F(InputAdapterTest, AnUnknownKeyboardConfigurationKeepsWhatInitialisationGave) {
    // Activation is held back so that the configuration name can be changed before the adapter
    // initialises with it.
    runtime().HoldActivation();
    auto* a = MakeWith<InputAdapter>("InputAdapter");
    a->keyboardConfiguration = "Desk";
    runtime().ReleaseActivation();
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "An input configuration named 'Desk' does not exist"));
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    EXPECT_EQ(InputAdapter::JoystickConfiguration(), "Linux_Gamepad");  // the headless build runs on Linux
}

TEST_F(InputAdapterTest, SwitchesOnTheOtherDevicesKeysAtTheNextCheck) {
    runtime().devices().SetJoystickNames({"Pad"});
    MakeAdapter();
    Step();
    feeder().KeyDown(KeyCode::JoystickButton3);
    Step();  // the first check comes at most 1/15 s later
    EXPECT_TRUE(InputAdapter::IsUsingKeyboardAndMouse());
    // A full check interval passes, so a check falls within it wherever the last one was. The
    // button is still held and is found then.
    StepSeconds(1.0f / 15.0f);
    EXPECT_TRUE(InputAdapter::IsUsingJoystick());
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "Linux_Gamepad");
    EXPECT_FALSE(runtime().devices().cursorVisible());
    feeder().KeyUp(KeyCode::JoystickButton3);
    // The pad button has been let go, so W is the only key left for the next check to find.
    feeder().KeyDown(KeyCode::W);
    StepSeconds(0.1f);
    EXPECT_TRUE(InputAdapter::IsUsingKeyboardAndMouse());
    EXPECT_TRUE(runtime().devices().cursorVisible());
    EXPECT_EQ(changes, (std::vector<InputDevice>{InputDevice::Joystick, InputDevice::KeyboardAndMouse}));
}

TEST_F(InputAdapterTest, LosingTheJoystickSwitchesBack) {
    runtime().devices().SetJoystickNames({"Pad"});
    MakeAdapter();
    Step();
    InputAdapter::SetInputDevice(InputDevice::Joystick);
    EXPECT_TRUE(InputAdapter::IsUsingJoystick());
    // The pad disappears without a call to the adapter, which has to notice the empty list by
    // itself within the time stepped below.
    runtime().devices().SetJoystickNames({});
    StepSeconds(1.05f);
    EXPECT_TRUE(
        logs().Contains(LogLevel::Warning, "Lost connection with joystick. Switching to keyboard and mouse input."));
    EXPECT_TRUE(InputAdapter::IsUsingKeyboardAndMouse());
}

TEST_F(InputAdapterTest, AskingForAJoystickWithoutOneKeepsKeyboardAndMouse) {
    MakeAdapter();
    Step();
    InputAdapter::SetInputDevice(InputDevice::Joystick);
    EXPECT_TRUE(InputAdapter::IsUsingKeyboardAndMouse());
    EXPECT_EQ(changes, std::vector<InputDevice>{InputDevice::KeyboardAndMouse});  // raised even without a change
}

TEST_F(InputAdapterTest, DpadAndTriggerButtons) {
    runtime().devices().SetJoystickNames({"Pad"});
    auto* a = MakeAdapter();
    // Switching by itself is turned off so that the device changes only where the test asks for
    // it.
    a->allowRealtimeInputDeviceSwitch = false;
    Step();
    InputAdapter::SetInputDevice(InputDevice::Joystick);
    // Three frames on the horizontal axis: pushed left, kept there, let go. Down is true on the
    // first frame only, held on the first two, and up on the third.
    const float xs[] = {-1, -1, 0};
    const bool down[] = {true, false, false}, held[] = {true, true, false}, up[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        feeder().Axis("joy_0_axis_5", xs[i]);
        Step();
        EXPECT_EQ(InputAdapter::GetDPADButtonDown(InputDPADButton::Left), down[i]) << i;
        EXPECT_EQ(InputAdapter::GetDPADButton(InputDPADButton::Left), held[i]) << i;
        EXPECT_EQ(InputAdapter::GetDPADButtonUp(InputDPADButton::Left), up[i]) << i;
    }
    // A diagonal needs both directions to come on in the same frame.
    feeder().Axis("joy_0_axis_5", -1);
    // This step puts left one frame ahead of up. The diagonal therefore counts as held once both
    // are on, but never as newly pressed.
    Step();
    feeder().Axis("joy_0_axis_6", 1);
    Step();
    EXPECT_TRUE(InputAdapter::GetDPADButton(InputDPADButton::Left_Up));
    EXPECT_FALSE(InputAdapter::GetDPADButtonDown(InputDPADButton::Left_Up));

    // A trigger held across a trip to keyboard and mouse comes back as a fresh press.
    feeder().Axis("joy_0_axis_9", 1);
    Step();
    EXPECT_TRUE(InputAdapter::GetTriggerButtonDown(InputTriggerButton::Right));
    InputAdapter::SetInputDevice(InputDevice::KeyboardAndMouse);
    Step();
    // The axis still stands at 1, yet no trigger counts as held while the keyboard is in use.
    EXPECT_FALSE(InputAdapter::GetTriggerButton(InputTriggerButton::Any));
    InputAdapter::SetInputDevice(InputDevice::Joystick);
    Step();
    // Coming back must not report a release, since the trigger was never let go.
    EXPECT_FALSE(InputAdapter::GetTriggerButtonUp(InputTriggerButton::Right));
    EXPECT_TRUE(InputAdapter::GetTriggerButtonDown(InputTriggerButton::Any));
}

TEST_F(InputAdapterTest, ClonesPlayerOnePadEntries) {
    // Of these three entries only Jump_P1 can be cloned. Menu_P1 uses a keyboard key, which has no
    // counterpart on another pad, and Look_P1 reads joystick 1 where player one's must be 0.
    InputManager::CreateButton("Linux_Gamepad", "Jump_P1", KeyCode::Joystick1Button0);
    InputManager::CreateButton("Linux_Gamepad", "Menu_P1", KeyCode::Space);
    InputManager::CreateAnalogAxis("Linux_Gamepad", "Look_P1", 1, 2, 1, 0);
    // The component must have its configuration and number of clones before it wakes, so
    // activation waits for both.
    runtime().HoldActivation();
    auto* c = MakeWith<CloneControllerConfiguration>("Clone");
    c->_inputConfiguration = "Linux_Gamepad";
    c->_numberOfClones = 2;
    runtime().ReleaseActivation();
    Step();
    auto* p2 = InputManager::GetAxisConfiguration("Linux_Gamepad", "Jump_P2");
    auto* p3 = InputManager::GetAxisConfiguration("Linux_Gamepad", "Jump_P3");
    ASSERT_NE(p2, nullptr);
    ASSERT_NE(p3, nullptr);
    // Each clone moves on by one pad: player two gets Joystick2Button0 and joystick index 1,
    // player three Joystick3Button0 and index 2.
    EXPECT_EQ(p2->positive, KeyCode::Joystick2Button0);
    EXPECT_EQ(p2->joystick, 1);
    EXPECT_EQ(p3->positive, KeyCode::Joystick3Button0);
    EXPECT_EQ(p3->joystick, 2);
    // An unset key stays unset in the clone and is not shifted to another code.
    EXPECT_EQ(p3->altPositive, KeyCode::None);
    // A refused entry leaves no clone behind, only the error.
    EXPECT_EQ(InputManager::GetAxisConfiguration("Linux_Gamepad", "Menu_P2"), nullptr);
    EXPECT_TRUE(
        logs().Contains(LogLevel::Error,
                        "Cannot clone axis Menu_P1 of configuration Linux_Gamepad because some key codes are invalid"));
    EXPECT_TRUE(
        logs().Contains(LogLevel::Error,
                        "Cannot clone axis Look_P1 of configuration Linux_Gamepad because joystick is 1 instead of 0"));
}

}  // namespace input_test
