/*
 * Checks how queued input becomes the state a game polls: a feeder queues keys, axes, pointer and
 * touches, and BeginFrame turns them into what the getters report until the next BeginFrame. Key
 * edges last one frame, while held keys, axis values and the pointer persist. Touches show one
 * phase per finger and frame, so a phase that comes too early waits for a later frame. Tests
 * therefore queue, begin a frame and only then read; the cursor settings are the exception and
 * apply at once.
 */
#include "platform/devices/device_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/devices/scripted_feeder.h"

namespace engine {
namespace {

// Each test gets a fresh device and feeder, so no held key or waiting touch passes from one test
// to another.
class TouchControlsTest : public ::testing::Test {
protected:
    // held / went down / went up, in one string so a failure shows all three.
    std::string KeyState(KeyCode code) const {
        // A tap reads "HDU", a key held for longer "H--", and one just released "--U".
        return std::string(controls.GetKey(code) ? "H" : "-") + (controls.GetKeyDown(code) ? "D" : "-") +
               (controls.GetKeyUp(code) ? "U" : "-");
    }

    // Declared before the feeder, which is built with a reference to it; members are initialised
    // in the order of declaration.
    DeviceInput controls;
    ScriptedFeeder feed{controls};
};

TEST_F(TouchControlsTest, KeyGoesDownIsHeldAndGoesUpOverThreeFrames) {
    // One code of each kind: keyboard, modifier, mouse, a button of any pad and one of a numbered
    // pad.
    for (KeyCode code :
         {KeyCode::Space, KeyCode::LeftShift, KeyCode::Mouse0, KeyCode::JoystickButton0, KeyCode::Joystick8Button19}) {
        SCOPED_TRACE(std::string(KeyCodeName(code)));
        feed.KeyDown(code);
        EXPECT_EQ(KeyState(code), "---") << "queued input must wait for the next frame";
        controls.BeginFrame();
        EXPECT_EQ(KeyState(code), "HD-");
        EXPECT_TRUE(controls.anyKeyDown());
        controls.BeginFrame();
        EXPECT_EQ(KeyState(code), "H--");
        EXPECT_TRUE(controls.anyKey());
        EXPECT_FALSE(controls.anyKeyDown());
        feed.KeyUp(code);
        controls.BeginFrame();
        EXPECT_EQ(KeyState(code), "--U");
        EXPECT_FALSE(controls.anyKey());
        controls.BeginFrame();
        EXPECT_EQ(KeyState(code), "---");
    }
}

TEST_F(TouchControlsTest, TapBetweenTwoFramesIsNeverLost) {
    feed.Tap(KeyCode::E);
    controls.BeginFrame();
    // Held is reported although the key is already up again, so a game that polls only GetKey
    // still notices the tap.
    EXPECT_EQ(KeyState(KeyCode::E), "HDU");
    EXPECT_TRUE(controls.anyKey());
    EXPECT_TRUE(controls.anyKeyDown());
    controls.BeginFrame();
    EXPECT_EQ(KeyState(KeyCode::E), "---");
    EXPECT_FALSE(controls.anyKey());

    // Released and pressed again between frames: both edges show, and it stays held.
    feed.KeyDown(KeyCode::E);
    controls.BeginFrame();
    feed.KeyUp(KeyCode::E);
    feed.KeyDown(KeyCode::E);
    controls.BeginFrame();
    // The same string as for a tap; the next frame tells them apart, as the key then stays held.
    EXPECT_EQ(KeyState(KeyCode::E), "HDU");
    controls.BeginFrame();
    EXPECT_EQ(KeyState(KeyCode::E), "H--");
}

TEST_F(TouchControlsTest, AnyKeyTracksEveryHeldCode) {
    feed.KeyDown(KeyCode::W);
    feed.KeyDown(KeyCode::Mouse1);
    controls.BeginFrame();
    // A press of a key that is already down must not give a second down edge, or holding a key
    // would fire repeatedly.
    feed.KeyDown(KeyCode::W);  // auto-repeat from a keyboard feeder
    controls.BeginFrame();
    EXPECT_EQ(KeyState(KeyCode::W), "H--");
    EXPECT_FALSE(controls.anyKeyDown());

    feed.KeyUp(KeyCode::W);
    controls.BeginFrame();
    EXPECT_TRUE(controls.anyKey()) << "Mouse1 is still held";
    feed.KeyUp(KeyCode::Mouse1);
    // The second release finds the button already up and must change nothing, including what
    // anyKey reports.
    feed.KeyUp(KeyCode::Mouse1);
    controls.BeginFrame();
    EXPECT_FALSE(controls.anyKey());

    // None and values that are no key code are ignored rather than held forever.
    feed.KeyDown(KeyCode::None);
    feed.KeyDown(static_cast<KeyCode>(5));
    // One past the largest code, and below it a negative one: both ends of the range are tried
    // when queueing, and the negative one when reading too.
    feed.KeyDown(static_cast<KeyCode>(kMaxKeyCode + 1));
    feed.KeyDown(static_cast<KeyCode>(-3));
    controls.BeginFrame();
    EXPECT_FALSE(controls.anyKey());
    EXPECT_FALSE(controls.anyKeyDown());
    EXPECT_FALSE(controls.GetKey(static_cast<KeyCode>(-3)));
}

TEST_F(TouchControlsTest, MouseButtonsAreTheMouseKeyCodes) {
    feed.KeyDown(KeyCode::Mouse0);
    feed.Tap(KeyCode::Mouse6);
    controls.BeginFrame();
    for (int button = 0; button <= 6; ++button) {
        // The mouse codes are consecutive, so button n is Mouse0 + n, up to Mouse6.
        const auto code = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
        EXPECT_EQ(controls.GetMouseButton(button), controls.GetKey(code)) << button;
        EXPECT_EQ(controls.GetMouseButtonDown(button), controls.GetKeyDown(code)) << button;
        EXPECT_EQ(controls.GetMouseButtonUp(button), controls.GetKeyUp(code)) << button;
    }
    EXPECT_TRUE(controls.GetMouseButton(0));
    EXPECT_TRUE(controls.GetMouseButtonUp(6));
    feed.KeyDown(KeyCode::JoystickButton0);  // the code right after Mouse6
    controls.BeginFrame();
    // Button 7 would land on JoystickButton0, which is held here, so a missing range check would
    // read true.
    EXPECT_FALSE(controls.GetMouseButton(7));
    EXPECT_FALSE(controls.GetMouseButton(-1));
}

TEST(RawAxisName, ParsesExactlyTheKnownNames) {
    struct Case {
        std::string_view name;
        int index;
    };
    // A joystick axis has the index joystick * 28 + axis: joy_3_axis_5 gives 3 * 28 + 5 = 89. The
    // mouse axes follow the last joystick axis, 307. Names must match exactly: leading zeros,
    // signs, trailing spaces, capitals and numbers out of range all give -1.
    const Case cases[] = {
        {"joy_0_axis_0", 0},         {"joy_0_axis_27", 27},  {"joy_1_axis_0", 28},  {"joy_3_axis_5", 89},
        {"joy_10_axis_27", 307},     {"mouse_axis_0", 308},  {"mouse_axis_2", 310}, {"joy_11_axis_0", -1},
        {"joy_0_axis_28", -1},       {"mouse_axis_3", -1},   {"joy_1_axis_", -1},   {"", -1},
        {"mouse_axis_", -1},         {"mouse_axis_00", -1},  {"joy_01_axis_0", -1}, {"joy_1_axis_05", -1},
        {"joy__axis_0", -1},         {"joy_-1_axis_0", -1},  {"joy_1_axis_0 ", -1}, {"JOY_1_AXIS_0", -1},
        {"joy_1_axis_1_axis_1", -1}, {"joy_100_axis_0", -1}, {"joy_1", -1},         {"Mouse X", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(RawAxisIndex(c.name), c.index) << '"' << c.name << '"';

    for (int joystick = 0; joystick < kRawAxisJoysticks; ++joystick) {
        for (int axis = 0; axis < kRawAxesPerJoystick; ++axis) {
            const std::string name = "joy_" + std::to_string(joystick) + "_axis_" + std::to_string(axis);
            EXPECT_EQ(RawAxisIndex(name), joystick * kRawAxesPerJoystick + axis) << name;
        }
    }
}

TEST_F(TouchControlsTest, EveryAxisHasItsOwnSlotAndUnknownNamesReadZero) {
    std::vector<std::string> names;
    for (int joystick = 0; joystick < kRawAxisJoysticks; ++joystick) {
        for (int axis = 0; axis < kRawAxesPerJoystick; ++axis) {
            names.push_back("joy_" + std::to_string(joystick) + "_axis_" + std::to_string(axis));
        }
    }
    for (int axis = 0; axis < kRawMouseAxes; ++axis) names.push_back("mouse_axis_" + std::to_string(axis));
    // Ties the list to the device's own count, so a slot without a name in this test would be
    // noticed.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kRawAxisCount));

    const std::string_view unknown[] = {"joy_11_axis_0", "joy_0_axis_28", "mouse_axis_3", "joy_1_axis_", ""};
    // Queued ahead of the real names, so that an unknown name written into some slot could not go
    // unseen in the zero checks below.
    for (std::string_view name : unknown) feed.Axis(name, 9.0f);
    // Each axis gets a value of its own, and the smoothed one is the negative of the raw one. Two
    // names sharing a slot, or raw and smoothed swapped, would show: the first axis reads 1 and
    // -1.
    for (std::size_t i = 0; i < names.size(); ++i)
        feed.Axis(names[i], static_cast<float>(i + 1), -static_cast<float>(i + 1));
    controls.BeginFrame();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(controls.GetAxisRaw(names[i]), static_cast<float>(i + 1)) << names[i];
        EXPECT_EQ(controls.GetAxis(names[i]), -static_cast<float>(i + 1)) << names[i];
    }
    for (std::string_view name : unknown) {
        EXPECT_EQ(controls.GetAxisRaw(name), 0.0f) << '"' << name << '"';
        EXPECT_EQ(controls.GetAxis(name), 0.0f) << '"' << name << '"';
    }
}

TEST_F(TouchControlsTest, AxisValuesPersistUntilChanged) {
    feed.Axis("joy_1_axis_2", 1.0f, 0.25f);
    EXPECT_EQ(controls.GetAxisRaw("joy_1_axis_2"), 0.0f);
    controls.BeginFrame();
    // Two frames with nothing new queued, to show that the value is kept and not cleared.
    controls.BeginFrame();
    EXPECT_EQ(controls.GetAxisRaw("joy_1_axis_2"), 1.0f);
    EXPECT_EQ(controls.GetAxis("joy_1_axis_2"), 0.25f);
    // Within one frame the last value queued wins.
    feed.Axis("joy_1_axis_2", 0.5f);
    // Given one value only, the feeder sets raw and smoothed alike, which replaces the earlier
    // 0.25 as well.
    feed.Axis("joy_1_axis_2", -0.75f);
    controls.BeginFrame();
    EXPECT_EQ(controls.GetAxisRaw("joy_1_axis_2"), -0.75f);
    EXPECT_EQ(controls.GetAxis("joy_1_axis_2"), -0.75f);
}

TEST_F(TouchControlsTest, PointerIsQueuedAndPersists) {
    feed.Pointer({640.0f, 12.5f});
    // Still at the origin, since the position waits for BeginFrame.
    EXPECT_EQ(controls.mousePosition().x, 0.0f);
    controls.BeginFrame();
    controls.BeginFrame();
    EXPECT_EQ(controls.mousePosition().x, 640.0f);
    EXPECT_EQ(controls.mousePosition().y, 12.5f);
}

// Lists the touches in the device's order, as in "7:Moved 8:Began", so one comparison covers
// count, order, ids and phases. The names are indexed by the phase's number and must stay in the
// order of TouchPhase.
std::string Phases(const DeviceInput& controls) {
    std::string out;
    for (int i = 0; i < controls.touchCount(); ++i) {
        const Touch& t = controls.GetTouch(i);
        static constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ':' + kNames[static_cast<int>(t.phase)];
    }
    return out;
}

TEST_F(TouchControlsTest, TouchPhasesOverAFingersLife) {
    feed.Touch({7, {10, 20}, {}, TouchPhase::Began});
    EXPECT_EQ(controls.touchCount(), 0);
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "7:Began");
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "7:Stationary") << "a finger without news has not moved";

    feed.Touch({7, {12, 20}, {2, 0}, TouchPhase::Moved});
    // The position is that of the last move, the delta the sum of both: 2 + 3 = 5 and 0 + 4 = 4.
    feed.Touch({7, {15, 24}, {3, 4}, TouchPhase::Moved});
    feed.Touch({8, {300, 40}, {}, TouchPhase::Began});
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "7:Moved 8:Began");
    EXPECT_EQ(controls.GetTouch(0).position.x, 15.0f);
    EXPECT_EQ(controls.GetTouch(0).deltaPosition.x, 5.0f) << "moves in one frame add up";
    EXPECT_EQ(controls.GetTouch(0).deltaPosition.y, 4.0f);

    controls.BeginFrame();
    // The delta belongs to one frame; without news it returns to zero while the finger stays down.
    EXPECT_EQ(controls.GetTouch(0).deltaPosition.x, 0.0f);
    feed.Touch({7, {15, 24}, {}, TouchPhase::Ended});
    feed.Touch({8, {300, 40}, {}, TouchPhase::Canceled});
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "7:Ended 8:Canceled");
    // A lifted or cancelled finger is listed for one frame with its last phase and then removed.
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "");
    // An index past the end yields a touch with finger id -1, not an error.
    EXPECT_EQ(controls.GetTouch(0).fingerId, -1);
}

TEST_F(TouchControlsTest, LiftedFingerLeavesTheOthersInOrder) {
    for (int finger : {1, 2, 3}) feed.Touch({finger, {}, {}, TouchPhase::Began});
    controls.BeginFrame();
    feed.Touch({2, {}, {}, TouchPhase::Ended});
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "1:Stationary 2:Ended 3:Stationary");
    controls.BeginFrame();
    // Finger 3 moves from index 2 to index 1, so a finger has to be followed by its id and not by
    // its index.
    EXPECT_EQ(Phases(controls), "1:Stationary 3:Stationary");
}

TEST_F(TouchControlsTest, QuickTouchShowsEveryPhase) {
    // Began and Ended between two frames (a slow frame, a fast tap): each phase gets a frame.
    feed.Touch({4, {50, 60}, {}, TouchPhase::Began});
    feed.Touch({4, {52, 60}, {2, 0}, TouchPhase::Ended});
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "4:Began");
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "4:Ended");
    // The lift brings its own position, which replaces the 50 from the touch's start.
    EXPECT_EQ(controls.GetTouch(0).position.x, 52.0f);
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "");

    // The same finger id lifted and put down again before the game looked.
    feed.Touch({4, {}, {}, TouchPhase::Began});
    controls.BeginFrame();
    feed.Touch({4, {}, {}, TouchPhase::Ended});
    feed.Touch({4, {80, 90}, {}, TouchPhase::Began});
    controls.BeginFrame();
    // The new touch waits a frame behind the lift. Shown together, the lift would be lost and the
    // game would see one long touch.
    EXPECT_EQ(Phases(controls), "4:Ended");
    controls.BeginFrame();
    EXPECT_EQ(Phases(controls), "4:Began");
    EXPECT_EQ(controls.GetTouch(0).position.y, 90.0f);
}

TEST_F(TouchControlsTest, FeederOutrunningTheFramesLeavesOnlyABoundedLag) {
    // Begin and end of the same finger every frame: more phases than frames can show.
    for (int frame = 0; frame < 300; ++frame) {
        // Two phases are queued per frame and one can be shown. Without a bound, about 300 would
        // still be waiting after the loop.
        feed.Touch({2, {}, {}, TouchPhase::Began});
        feed.Touch({2, {}, {}, TouchPhase::Ended});
        controls.BeginFrame();
    }
    int framesToSettle = 0;
    // The limit of 300 ends the loop even if the touches never settle.
    while (controls.touchCount() > 0 && framesToSettle < 300) {
        controls.BeginFrame();
        ++framesToSettle;
    }
    EXPECT_LT(framesToSettle, 64);
}

TEST_F(TouchControlsTest, ResetReleasesEverythingAndDropsTheQueue) {
    feed.KeyDown(KeyCode::Space);
    feed.Axis("mouse_axis_1", 3.0f);
    feed.Pointer({5, 6});
    feed.Touch({1, {}, {}, TouchPhase::Began});
    controls.SetJoystickNames({"pad"});
    controls.SetCursorLocked(true);
    controls.SetCursorVisible(false);
    controls.BeginFrame();
    feed.Touch({1, {}, {}, TouchPhase::Ended});
    feed.Touch({1, {}, {}, TouchPhase::Began});  // deferred past the next frame
    controls.BeginFrame();
    feed.KeyDown(KeyCode::Return);
    feed.Axis("mouse_axis_0", 1.0f);

    // Everything is in play at this point: a held key, a finger with a waiting phase, and a key
    // and an axis queued but not yet taken in.
    controls.Reset();
    // The first pass reads straight after the reset. The second reads after a BeginFrame, where
    // input left in the queue or a touch held back would come to life.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(controls.anyKey());
        EXPECT_FALSE(controls.GetKeyUp(KeyCode::Space)) << "a reset is no release the game should react to";
        EXPECT_EQ(controls.GetAxisRaw("mouse_axis_1"), 0.0f);
        EXPECT_EQ(controls.GetAxisRaw("mouse_axis_0"), 0.0f);
        EXPECT_EQ(controls.mousePosition().x, 0.0f);
        EXPECT_EQ(controls.touchCount(), 0);
        EXPECT_TRUE(controls.joystickNames().empty());
        EXPECT_FALSE(controls.cursorLocked());
        EXPECT_TRUE(controls.cursorVisible());
        controls.BeginFrame();
    }
}

TEST_F(TouchControlsTest, JoystickNamesAndCursor) {
    EXPECT_FALSE(controls.cursorLocked());
    EXPECT_TRUE(controls.cursorVisible());
    controls.SetCursorLocked(true);
    controls.SetCursorVisible(false);
    // No BeginFrame is needed here, unlike for the joystick names below.
    EXPECT_TRUE(controls.cursorLocked());
    EXPECT_FALSE(controls.cursorVisible());

    controls.SetJoystickNames({"Left Pad", "", "Right Pad"});
    EXPECT_TRUE(controls.joystickNames().empty());
    controls.BeginFrame();
    ASSERT_EQ(controls.joystickNames().size(), 3u);
    // The empty name keeps its place, so a pad's position in the list does not shift.
    EXPECT_EQ(controls.joystickNames()[2], "Right Pad");
    controls.SetJoystickNames({"Only"});
    controls.BeginFrame();
    // A second frame shows that the new list stays; it replaced the three names and was not added
    // to them.
    controls.BeginFrame();
    ASSERT_EQ(controls.joystickNames().size(), 1u);
    EXPECT_EQ(controls.joystickNames()[0], "Only");
}

}  // namespace
}  // namespace engine
