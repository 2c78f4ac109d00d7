/*
 * Checks how input scans start, offer input to a handler and end. A test starts a scan through
 * InputManager, feeds raw keys or axes, then calls Step, which is when the scan sees them. The
 * handler's return value decides what follows: true ends the scan, false leaves it waiting. A
 * timeout, a cancel press or the start of another scan also ends a running one, and its handler
 * then gets an empty result such as KeyCode::None or -1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

class InputScanTest : public InputFixture {
protected:
    void SetUp() override {
        // The configuration goes in first because CreateButton adds to it by name.
        MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("KeyboardAndMouse")); });
        InputManager::CreateButton("KeyboardAndMouse", "Cancel", KeyCode::Escape);
    }
    std::vector<KeyCode> keys;
    std::vector<int> axes;
    // The handler captures this, so it must not outlive the fixture. It also records the
    // KeyCode::None of a timeout or cancel, which lets a test tell an ended scan from one that is
    // still waiting.
    KeyScanHandler RecordKeys(bool accept) {
        return [this, accept](KeyCode k, const std::vector<std::any>&) {
            keys.push_back(k);
            return accept;
        };
    }
};

TEST_F(InputScanTest, AcceptedKeyEndsTheScan) {
    InputManager::StartKeyboardButtonScan(RecordKeys(true), 5, "Cancel");
    EXPECT_TRUE(InputManager::IsScanning());
    Step(3);
    feeder().KeyDown(KeyCode::G);
    Step();
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::G});
    EXPECT_FALSE(InputManager::IsScanning());
}

TEST_F(InputScanTest, RefusedKeysKeepScanningAndLaterKeysOfTheSameFrameAreOffered) {
    InputManager::StartKeyboardButtonScan(RecordKeys(false), 5, "Cancel");
    feeder().KeyDown(KeyCode::G);
    Step();
    // G is still held in this frame but is not offered again, so the scan reacts to new presses
    // and not to held keys. H is fed before A to show that feeding order does not matter.
    feeder().KeyDown(KeyCode::H);
    feeder().KeyDown(KeyCode::A);
    Step();
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::G, KeyCode::A, KeyCode::H}));  // ascending within a frame
    EXPECT_TRUE(InputManager::IsScanning());
}

TEST_F(InputScanTest, TimeOutFollowsTheClockItWasStartedOn) {
    std::vector<std::any> data{std::any(42)};
    int seen = -1;
    InputManager::StartKeyboardButtonScan(
        [&](KeyCode k, const std::vector<std::any>& user) {
            keys.push_back(k);
            seen = std::any_cast<int>(user.at(0));
            return true;
        },
        5, "Cancel", data);
    // With the time scale at 0, six stepped seconds exceed the timeout of 5 but add nothing to the
    // scan's clock. Once the scale is back at 1, five more seconds end it, and the user data still
    // reaches the handler.
    runtime().time().SetTimeScale(0);
    StepSeconds(6);
    EXPECT_TRUE(InputManager::IsScanning());
    runtime().time().SetTimeScale(1);
    StepSeconds(5);
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::None});
    EXPECT_EQ(seen, 42);
    EXPECT_FALSE(InputManager::IsScanning());
}

TEST_F(InputScanTest, CancelButtonAndANewStartStopWithTheEmptyResult) {
    InputManager::StartMouseAxisScan(
        [&](int axis, const std::vector<std::any>&) {
            axes.push_back(axis);
            return true;
        },
        5, "Cancel");
    InputManager::StartKeyScan(RecordKeys(true), 5, "Cancel");
    // The axis handler got its -1 inside the StartKeyScan call, as no Step has run since the first
    // scan began.
    EXPECT_EQ(axes, std::vector<int>{-1});
    feeder().KeyDown(KeyCode::Escape);
    Step();
    // The cancel press stops the scan before the key pass could offer Escape.
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::None});
    EXPECT_FALSE(InputManager::IsScanning());
}

TEST_F(InputScanTest, JoystickButtonsWithAndWithoutRestriction) {
    std::vector<ScanResult> results;
    auto record = [&](const ScanResult& r) {
        results.push_back(r);
        return true;
    };
    ScanSettings any;
    any.scanFlags = ScanFlags::JoystickButton;
    any.timeout = 5;
    InputManager::StartScan(any, record);
    feeder().KeyDown(KeyCode::Joystick2Button5);
    Step();
    // The accepted button ended the first scan, so the second starts fresh with joystick 1, an
    // index counted from zero that matches the Joystick2 keys.
    ScanSettings first = any;
    first.joystick = 1;
    InputManager::StartScan(first, record);
    // The button has to be released for a frame, or the next KeyDown would not be a new press.
    feeder().KeyUp(KeyCode::Joystick2Button5);
    Step();
    feeder().KeyDown(KeyCode::Joystick2Button5);
    Step();
    ASSERT_EQ(results.size(), 2u);
    // Without a restriction the key is the generic JoystickButton5 and the joystick field carries
    // the pad's number. With one, the key stays specific to the pad and the field repeats the
    // index from the settings.
    EXPECT_EQ(results[0].key, KeyCode::JoystickButton5);
    EXPECT_EQ(results[0].joystick, 2);
    EXPECT_EQ(results[0].scanFlags, ScanFlags::JoystickButton);
    EXPECT_EQ(results[1].key, KeyCode::Joystick2Button5);
    EXPECT_EQ(results[1].joystick, 1);
}

TEST_F(InputScanTest, JoystickAxesNeedFullDeflection) {
    std::vector<ScanResult> results;
    ScanSettings s;
    s.scanFlags = ScanFlags::JoystickAxis;
    s.timeout = 5;
    InputManager::StartScan(s, [&](const ScanResult& r) {
        results.push_back(r);
        return true;
    });
    // Even 0.99 is refused, while -1.0 is accepted below, so both directions count and the sign is
    // kept in the result.
    feeder().Axis("joy_3_axis_12", 0.99f);
    Step();
    EXPECT_TRUE(results.empty());
    feeder().Axis("joy_3_axis_12", -1.0f);
    Step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].joystick, 3);
    EXPECT_EQ(results[0].joystickAxis, 12);
    EXPECT_EQ(results[0].joystickAxisValue, -1.0f);
}

TEST_F(InputScanTest, OutOfRangeJoysticksRefuseToStartAndKeepTheRunningScan) {
    InputManager::StartKeyboardButtonScan(RecordKeys(true), 5, "Cancel");
    InputManager::StartJoystickAxisScan([](int, const std::vector<std::any>&) { return true; }, 12, 5, "");
    InputManager::StartJoystickButtonScan(RecordKeys(true), -1, 5, "");
    ScanSettings s;
    s.joystick = 11;
    InputManager::StartScan(s, [](const ScanResult&) { return true; });
    // The axis and the button start log the same text, hence two of these for the indices 12 and
    // -1. StartScan has its own message for 11.
    EXPECT_EQ(logs().Count(LogLevel::Error, "Joystick is out of range. Cannot start joystick axis scan."), 2u);
    EXPECT_EQ(logs().Count(LogLevel::Error, "Joystick is out of range. Cannot start scan."), 1u);
    // An empty list proves two things: the running scan was not stopped, which would have recorded
    // None, and the refused button scan did not call its handler.
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(InputManager::IsScanning());
}

TEST_F(InputScanTest, MissingCancelButtonLogsEveryFrameAndTimesOut) {
    InputManager::StartKeyboardButtonScan(RecordKeys(true), 0.1f, "Back");
    // The cancel button is looked up in each frame of the scan, so three frames give three errors,
    // and the failed lookup does not stop the scan.
    Step(3);
    EXPECT_EQ(logs().Count(LogLevel::Error,
                           "An button named 'Back' does not exist in the active input configuration for player One"),
              3u);
    StepSeconds(0.1f);
    EXPECT_FALSE(InputManager::IsScanning());
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::None});
}

TEST_F(InputScanTest, AHandlerMayStartTheNextScan) {
    InputManager::StartKeyboardButtonScan(
        [&](KeyCode k, const std::vector<std::any>&) {
            keys.push_back(k);
            // The new scan starts while the key scan is still inside its handler. The true
            // returned afterwards must end only the key scan, or the mouse axis scan would be lost
            // before its first frame.
            InputManager::StartMouseAxisScan(
                [&](int a, const std::vector<std::any>&) {
                    axes.push_back(a);
                    return true;
                },
                5, "");
            return true;
        },
        5, "");
    feeder().KeyDown(KeyCode::G);
    Step();
    EXPECT_TRUE(InputManager::IsScanning());
    feeder().Axis("mouse_axis_1", 0.5f);
    Step();
    EXPECT_EQ(axes, std::vector<int>{1});
    EXPECT_FALSE(InputManager::IsScanning());
}

}  // namespace input_test
