/*
 * Pins down how a single AxisConfiguration turns keys, joystick axes and remotely set values into
 * an axis value and button states. SetUp provides a manager with one configuration, Test; most
 * tests add an entry to it, feed raw input, step frames and read the entry back. Input has to be
 * fed before the step that should see it. Digital values move by sensitivity or gravity times the
 * frame time, so expected numbers follow from the count of frames, at 60 per second unless a test
 * changes frameTime.
 */
#include "input/axis_configuration.h"

#include <gtest/gtest.h>

#include "input_fixture.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

class AxisConfigurationTest : public InputFixture {
protected:
    void SetUp() override {
        // The configuration is added while the manager is being made, because the Create functions
        // used by the tests look it up by the name Test.
        MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("Test")); });
    }
    // Builds the axis most tests share: D and A with the arrow keys as alternates, gravity 3 and
    // sensitivity 3. At 60 frames per second the value therefore moves 0.05 per frame.
    AxisConfiguration* Digital(bool snap = false) {
        auto* e = InputManager::CreateDigitalAxis("Test", "Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow,
                                                  KeyCode::LeftArrow, 3, 3);
        e->snap = snap;
        return e;
    }
};

TEST_F(AxisConfigurationTest, DigitalAxisMovesAtSensitivityAndReturnsAtGravity) {
    auto* e = Digital();
    feeder().KeyDown(KeyCode::D);
    // Twelve frames at 0.05 give 0.6. Six frames of gravity then take it to 0.3, and twelve frames
    // of A carry it through zero to -0.3.
    Step(12);  // 0.2 s
    EXPECT_NEAR(e->GetAxis(), 0.6f, 1e-5f);
    feeder().KeyUp(KeyCode::D);
    Step(6);
    EXPECT_NEAR(e->GetAxis(), 0.3f, 1e-5f);
    feeder().KeyDown(KeyCode::A);
    Step(12);
    EXPECT_NEAR(e->GetAxis(), -0.3f, 1e-5f);
    // The raw value is only the direction of the pressed key, so it is already -1 while the
    // smoothed value is still on its way.
    EXPECT_EQ(e->GetAxisRaw(), -1.0f);
}

TEST_F(AxisConfigurationTest, SnapJumpsToNeutralBeforeTurning) {
    auto* e = Digital(true);
    feeder().KeyDown(KeyCode::D);
    Step(6);
    EXPECT_NEAR(e->GetAxis(), 0.3f, 1e-5f);
    feeder().KeyUp(KeyCode::D);
    feeder().KeyDown(KeyCode::A);
    Step(1);
    EXPECT_NEAR(e->GetAxis(), -0.05f, 1e-5f);  // from 0, not from 0.3
    // Twelve frames from 0 reach -0.6; without snap the same keys would end at 0.3 - 0.6 = -0.3.
    Step(11);
    EXPECT_NEAR(e->GetAxis(), -0.6f, 1e-5f);
}

TEST_F(AxisConfigurationTest, BothDirectionsHeldFreezeTheValue) {
    auto* e = Digital();
    feeder().KeyDown(KeyCode::D);
    Step(6);
    feeder().KeyDown(KeyCode::LeftArrow);  // an alternate negative key
    // With D and the left arrow both held the value neither grows nor falls back under gravity,
    // and the raw value goes on reading 1.
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_NEAR(e->GetAxis(), 0.3f, 1e-5f);
        EXPECT_EQ(e->GetAxisRaw(), 1.0f);
    }
}

TEST_F(AxisConfigurationTest, ReachesFullAtAnyFrameRateAndComesBack) {
    // At sensitivity 3 full deflection takes a third of a second: 10 frames at 30 fps, 20 at 60
    // and 48 at 144. At 25 fps it is 8 1/3 frames, so full deflection does not fall on a frame
    // boundary.
    for (float fps : {30.0f, 60.0f, 144.0f, 25.0f}) {
        auto* e = Digital();
        frameTime = 1.0f / fps;
        feeder().KeyDown(KeyCode::D);
        StepSeconds(1.0f / 3.0f);
        EXPECT_NEAR(e->GetAxis(), 1.0f, 1e-4f) << fps;
        Step(3);
        EXPECT_EQ(e->GetAxis(), 1.0f) << fps;  // clamped, never beyond
        feeder().KeyUp(KeyCode::D);
        StepSeconds(1.0f / 3.0f);
        EXPECT_NEAR(e->GetAxis(), 0.0f, 1e-4f) << fps;
        // The extra frames must land on exactly 0, which shows that gravity stops at neutral and
        // does not push the value past it.
        Step(2);
        EXPECT_EQ(e->GetAxis(), 0.0f) << fps;
        // Removes the entry so that the next round creates a new one at 0 under the same name.
        InputManager::DeleteAxisConfiguration("Test", "Horizontal");
    }
}

TEST_F(AxisConfigurationTest, TimeScaleZeroFreezesUnlessIgnored) {
    auto* e = Digital();
    runtime().time().SetTimeScale(0);
    feeder().KeyDown(KeyCode::D);
    Step(10);
    EXPECT_EQ(e->GetAxis(), 0.0f);
    InputManager::Instance()->SetIgnoreTimescale(true);
    // The key has been down all along, yet ten frames give only 10 * 0.05 = 0.5: the frames spent
    // at time scale 0 are not made up later.
    Step(10);
    EXPECT_NEAR(e->GetAxis(), 0.5f, 1e-4f);
}

TEST_F(AxisConfigurationTest, AnalogAxisDeadZoneSensitivityAndInvert) {
    // Joystick 1, axis 3, sensitivity 2 and dead zone 0.2. The first two form the raw axis name
    // that the test feeds below.
    auto* e = InputManager::CreateAnalogAxis("Test", "Stick", 1, 3, 2.0f, 0.2f);
    ASSERT_EQ(e->rawAxisName(), "joy_1_axis_3");
    struct Case {
        float layer;
        bool invert;
        float expected;
    };
    // Input inside the dead zone gives 0; beyond it the whole input is scaled, 0.3 * 2 = 0.6,
    // without subtracting the dead zone first. 0.8 * 2 = 1.6 is clamped to 1, and invert flips the
    // sign.
    const Case cases[] = {{0.1f, false, 0}, {0.3f, false, 0.6f}, {0.8f, false, 1}, {0.3f, true, -0.6f},
                          {0.8f, true, -1}, {-0.8f, false, -1},  {-0.1f, false, 0}};
    for (const Case& c : cases) {
        e->invert = c.invert;
        feeder().Axis("joy_1_axis_3", c.layer);
        Step();
        EXPECT_NEAR(e->GetAxis(), c.expected, 1e-6f) << c.layer << " " << c.invert;
        // The raw value skips dead zone, sensitivity and clamping but still follows invert, so an
        // input of 0.1 reads 0.1 here although GetAxis gives 0.
        EXPECT_NEAR(e->GetAxisRaw(), c.invert ? -c.layer : c.layer, 1e-6f);
    }
}

TEST_F(AxisConfigurationTest, AnalogButtonStatesLastOneFrame) {
    auto* e = InputManager::CreateAnalogButton("Test", "Trigger", 0, 9);
    // Only a full 1.0 counts as pressed. 0.5 does nothing, and falling to 0.9 is already a
    // release.
    const float values[] = {0.5f, 1.0f, 1.0f, 0.9f, 0.9f};
    const bool down[] = {false, true, false, false, false};
    const bool held[] = {false, true, true, false, false};
    const bool up[] = {false, false, false, true, false};
    for (int i = 0; i < 5; ++i) {
        feeder().Axis("joy_0_axis_9", values[i]);
        Step();
        EXPECT_EQ(e->GetButtonDown(), down[i]) << i;
        EXPECT_EQ(e->GetButton(), held[i]) << i;
        EXPECT_EQ(e->GetButtonUp(), up[i]) << i;
    }
}

TEST_F(AxisConfigurationTest, OutOfRangeNumbersAreClampedWithWarnings) {
    auto* mouse = InputManager::CreateEmptyAxis("Test", "Mouse");
    mouse->type = InputType::MouseAxis;
    mouse->axis = 5;
    // Starts the warning counts below from zero.
    logs().Clear();
    mouse->UpdateRawAxisName();
    EXPECT_EQ(mouse->rawAxisName(), "mouse_axis_2");
    EXPECT_EQ(logs().Count(LogLevel::Warning, "Desired mouse axis is out of range. Mouse axis will be clamped to 2."),
              1u);
    // The clamping is repeated on every call, and so is its warning.
    mouse->UpdateRawAxisName();
    EXPECT_EQ(logs().Count(LogLevel::Warning, "Desired mouse axis is out of range. Mouse axis will be clamped to 2."),
              2u);
    EXPECT_EQ(mouse->axis, 5);  // the field keeps what was authored

    auto* stick = InputManager::CreateEmptyAxis("Test", "Stick");
    stick->type = InputType::AnalogAxis;
    // One number is too low and the other too high, so each must be corrected and reported
    // separately.
    stick->joystick = -1;
    stick->axis = 30;
    stick->UpdateRawAxisName();
    EXPECT_EQ(stick->rawAxisName(), "joy_0_axis_27");
    EXPECT_TRUE(
        logs().Contains(LogLevel::Warning, "Desired joystick is out of range. Joystick has been clamped to 0."));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning,
                                "Desired joystick axis is out of range. Joystick axis will be clamped to 27."));
}

TEST_F(AxisConfigurationTest, RemoteValuesAndTheirWarnings) {
    auto* axis = InputManager::CreateRemoteAxis("Test", "Remote");
    // A remote value is passed on as given: 2.5 is not clamped to 1, and the raw value stays 0.
    axis->SetRemoteAxisValue(2.5f);
    Step();  // a value set right after creation survives the first frame
    EXPECT_EQ(axis->GetAxis(), 2.5f);
    EXPECT_EQ(axis->GetAxisRaw(), 0.0f);
    axis->invert = true;
    // No step lies between setting invert and this read, so the sign is applied when the value is
    // read.
    EXPECT_EQ(axis->GetAxis(), -2.5f);

    auto* button = InputManager::CreateRemoteButton("Test", "RemoteFire");
    button->SetRemoteButtonValue(true, true);
    Step(3);  // nothing ages a remote state
    EXPECT_TRUE(button->GetButtonDown());
    EXPECT_TRUE(button->GetButton());
    // The first argument says whether the button is held and the second whether that has just
    // changed, so true with true is a press and false with true is a release.
    button->SetRemoteButtonValue(false, true);
    EXPECT_TRUE(button->GetButtonUp());
    EXPECT_FALSE(button->GetButton());

    // Calls that do not fit the entry's type are refused with a warning that names the entry, and
    // its state stays as it was.
    button->SetRemoteAxisValue(1);
    axis->SetRemoteButtonValue(true, false);
    EXPECT_TRUE(logs().Contains(LogLevel::Warning,
                                "You are trying to manually change the value of axis 'RemoteFire' which is not of type "
                                "'RemoteAxis'"));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning,
                                "You are trying to manually change the value of button 'Remote' which is not of type "
                                "'RemoteButton'"));
    EXPECT_FALSE(axis->GetButton());
}

TEST_F(AxisConfigurationTest, UninitialisedButtonsReadHeld) {
    AxisConfiguration fresh;
    fresh.type = InputType::RemoteButton;
    EXPECT_EQ(fresh.name, "New Axis");
    EXPECT_TRUE(fresh.GetButton());
    // An entry built by hand has to be initialised before its button state means anything: it
    // reads as held until then, though nothing was pressed.
    fresh.Initialize();
    EXPECT_FALSE(fresh.GetButton());
}

TEST_F(AxisConfigurationTest, TextConversions) {
    // Names match whatever their case. A name that is not known gives None for a key and Button
    // for an input type, without an error.
    EXPECT_EQ(AxisConfiguration::StringToKey("space"), KeyCode::Space);
    EXPECT_EQ(AxisConfiguration::StringToKey("SPACE"), KeyCode::Space);
    EXPECT_EQ(AxisConfiguration::StringToKey("JOYSTICKBUTTON0"), KeyCode::JoystickButton0);
    EXPECT_EQ(AxisConfiguration::StringToKey("NoSuchKey"), KeyCode::None);
    EXPECT_EQ(AxisConfiguration::StringToKey(""), KeyCode::None);
    EXPECT_EQ(AxisConfiguration::StringToInputType("digitalaxis"), InputType::DigitalAxis);
    EXPECT_EQ(AxisConfiguration::StringToInputType("Stick"), InputType::Button);
    EXPECT_EQ(AxisConfiguration::StringToInputType(""), InputType::Button);
}

TEST_F(AxisConfigurationTest, AnyInputOfADigitalAxisWaitsForFullDeflection) {
    auto* e = Digital();
    feeder().KeyDown(KeyCode::D);
    // Nineteen frames reach 19 * 0.05 = 0.95, which does not count yet; the twentieth reaches 1.
    Step(19);
    EXPECT_FALSE(e->AnyInput());
    Step(1);
    EXPECT_TRUE(e->AnyInput());
    EXPECT_TRUE(e->AnyKey());
}

TEST_F(AxisConfigurationTest, DuplicateCopiesTheAuthoredFieldsOnly) {
    auto* e = Digital(true);
    e->description = "walk";
    e->invert = true;
    auto copy = AxisConfiguration::Duplicate(*e);
    EXPECT_EQ(copy->name, "Horizontal");
    EXPECT_EQ(copy->description, "walk");
    EXPECT_EQ(copy->altNegative, KeyCode::LeftArrow);
    EXPECT_TRUE(copy->snap);
    EXPECT_TRUE(copy->invert);
    EXPECT_EQ(copy->type, InputType::DigitalAxis);
    // The raw axis name is worked out by UpdateRawAxisName from other fields, so it is not carried
    // over to the copy.
    EXPECT_EQ(copy->rawAxisName(), "");
}

}  // namespace input_test
