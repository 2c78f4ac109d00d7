/*
 * Checks that on-screen buttons, sticks and look pads turn finger touches into the keys and axes a
 * game reads. Each input test places a control, feeds touches, steps the runtime and then queries
 * the device layer. A control sees a touch in one step and its output shows in the next, which is
 * why most checks follow Step(2). A control takes hold of a finger id when that finger goes down
 * on it, and follows that id until it lifts or is cancelled.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"
#include "platform/touch/register_touch_types.h"
#include "support/runtime_fixture.h"

namespace engine {
namespace {

// What the game reads one frame after the controls saw a finger.
class OnScreenControlsTest : public test::RuntimeFixture {
protected:
    // An area is x, y, width, height: {100, 100, 200, 200} runs from 100 to 300 both ways and is
    // centred on (200, 200).
    template <class T>
    T* Place(Rect area) {
        auto* control = MakeWith<T>("Control");
        control->area = area;
        return control;
    }
    // This only feeds the touch; nothing reacts until the next Step. The delta isn't worked out
    // from successive positions, so a test that needs movement has to pass it.
    void Finger(int id, Vector2 at, TouchPhase phase, Vector2 delta = {}) { feeder().Touch({id, at, delta, phase}); }
    DeviceInput& layer() { return runtime().devices(); }

    // One finger's move and whether `key` is held in the frame after it.
    struct Move {
        const char* what;
        int finger;
        Vector2 at;
        TouchPhase phase;
        bool held;
    };
    // The rows form one sequence: captured fingers and toggle state carry over from row to row, so
    // reordering them changes what is expected. The first step lets the control react, the second
    // makes the key visible.
    template <std::size_t N>
    void Play(const Move (&moves)[N], KeyCode key) {
        for (const Move& m : moves) {
            SCOPED_TRACE(m.what);
            Finger(m.finger, m.at, m.phase);
            Step(2);
            EXPECT_EQ(layer().GetKey(key), m.held);
        }
    }
};

TEST_F(OnScreenControlsTest, AButtonHoldsItsKeyFromTheFrameAfterTheTouchUntilTheFrameAfterTheLift) {
    auto* fire = Place<OnScreenButton>({1700, 100, 150, 150});
    fire->key = KeyCode::Mouse0;

    Finger(1, {1750, 150}, TouchPhase::Began);
    Step();
    EXPECT_EQ(layer().touchCount(), 1);
    EXPECT_FALSE(layer().GetMouseButton(0));  // queued this frame, seen the next
    // The control's own state changes in the step that sees the touch, one step ahead of the
    // device layer.
    EXPECT_TRUE(fire->held());
    Step();
    EXPECT_TRUE(layer().GetMouseButtonDown(0));
    Step(10);  // the finger rests: still held, no new edge
    EXPECT_TRUE(layer().GetMouseButton(0));
    EXPECT_FALSE(layer().GetMouseButtonDown(0));

    Finger(1, {1750, 150}, TouchPhase::Ended);
    Step();
    // Release has the same delay as the press: the button still reads as held in the step that
    // handles the lift.
    EXPECT_TRUE(layer().GetMouseButton(0));
    Step();
    EXPECT_TRUE(layer().GetMouseButtonUp(0));
    EXPECT_FALSE(layer().GetMouseButton(0));
    EXPECT_EQ(fire->fingerId(), -1);

    // A tap of a single frame still gives a down and an up.
    Finger(2, {1750, 150}, TouchPhase::Began);
    Finger(2, {1750, 150}, TouchPhase::Ended);
    // Both touches arrive before the same step, yet the edges come out a frame apart: the down
    // shows after the second step, the up after the third.
    Step(2);
    EXPECT_TRUE(layer().GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(layer().GetMouseButtonUp(0));
}

TEST_F(OnScreenControlsTest, AButtonFollowsOnlyTheFingerThatWentDownOnIt) {
    auto* jump = Place<OnScreenButton>({100, 100, 100, 100});
    jump->key = KeyCode::Space;
    // The button covers 100 to 200 on both axes. Finger 1 starts at 50, outside, so sliding on
    // never presses. Finger 2 starts inside; sliding off to x = 300 releases the key but keeps the
    // finger, so returning to 120 presses again without a new touch.
    const Move moves[] = {
        {"down beside it", 1, {50, 50}, TouchPhase::Began, false},
        {"slides onto it", 1, {150, 150}, TouchPhase::Moved, false},
        {"a second finger down on it", 2, {150, 150}, TouchPhase::Began, true},
        {"the first lifts", 1, {150, 150}, TouchPhase::Ended, true},
        {"the second slides off", 2, {300, 150}, TouchPhase::Moved, false},
        {"and back on", 2, {120, 120}, TouchPhase::Moved, true},
        {"and is cancelled", 2, {120, 120}, TouchPhase::Canceled, false},
    };
    Play(moves, KeyCode::Space);
}

TEST_F(OnScreenControlsTest, AToggleButtonFlipsItsKeyAtEachFingerDownAndHoldsItBetween) {
    auto* run = Place<OnScreenButton>({100, 100, 100, 100});
    run->key = KeyCode::LeftShift;
    run->toggle = true;
    // Only a finger going down inside flips the state. Finger 2 lifts inside but started beside
    // the button, so it changes nothing, and the lifts of fingers 1 and 3 don't either.
    const Move moves[] = {
        {"a tap goes down", 1, {150, 150}, TouchPhase::Began, true},
        {"and lifts: still on", 1, {150, 150}, TouchPhase::Ended, true},
        {"a finger beside it", 2, {50, 50}, TouchPhase::Began, true},
        {"slides on and lifts", 2, {150, 150}, TouchPhase::Ended, true},
        {"the next tap turns it off", 3, {150, 150}, TouchPhase::Began, false},
        {"and lifts", 3, {150, 150}, TouchPhase::Ended, false},
    };
    Play(moves, KeyCode::LeftShift);
    // The moves above end with the toggle off, so this touch turns it on.
    Finger(4, {150, 150}, TouchPhase::Began);
    Step(2);
    ASSERT_TRUE(layer().GetKey(KeyCode::LeftShift));
    run->gameObject().SetActive(false);  // gone while on: it lets go
    Step(2);
    EXPECT_FALSE(layer().GetKey(KeyCode::LeftShift));
}

TEST_F(OnScreenControlsTest, AStickDragWritesItsAxesAndLiftingPutsThemBack) {
    // Centre (200, 200), radius 100, dead zone 0.1.
    auto* stick = Place<OnScreenStick>({100, 100, 200, 200});
    struct Push {
        Vector2 at;
        float x, y;
    };
    // Offsets are measured in radii from the centre, and the rim limits their length, not each
    // axis alone. {300, 300} is (1, 1), about 1.414 long, so it is scaled back to about 0.7071 on
    // both axes. {200, 20} is -1.8 vertically and becomes -1.
    const Push pushes[] = {
        {{200, 200}, 0, 0},     // the centre
        {{205, 200}, 0, 0},     // inside the dead zone
        {{255, 200}, 0.5f, 0},  // half way: (0.55 - 0.1) / 0.9
        {{200, 300}, 0, 1},     // the rim
        {{200, 20}, 0, -1},     // past the rim (outside the area too): still followed, clamped
        {{300, 300}, 0.7071068f, 0.7071068f},
    };
    // The finger goes down once and is then only moved, so each push tests the same captured
    // finger, even where it leaves the area.
    Finger(4, pushes[0].at, TouchPhase::Began);
    Step(2);
    for (const Push& p : pushes) {
        SCOPED_TRACE(::testing::Message() << p.at.x << ", " << p.at.y);
        Finger(4, p.at, TouchPhase::Moved);
        Step(2);
        EXPECT_NEAR(layer().GetAxisRaw("joy_0_axis_0"), p.x, 1e-5f);
        EXPECT_NEAR(layer().GetAxisRaw("joy_0_axis_1"), p.y, 1e-5f);
        EXPECT_NEAR(layer().GetAxis("joy_0_axis_0"), p.x, 1e-5f);
    }
    Finger(4, {300, 300}, TouchPhase::Ended);
    Step(2);
    // Lifting has to write an exact zero; otherwise the axis would keep the last push of about
    // 0.71.
    EXPECT_EQ(layer().GetAxisRaw("joy_0_axis_0"), 0.0f);
    EXPECT_EQ(layer().GetAxisRaw("joy_0_axis_1"), 0.0f);
    EXPECT_EQ(stick->fingerId(), -1);
}

TEST_F(OnScreenControlsTest, AStickCanStandForAPadOrTheKeyboard) {
    auto* stick = Place<OnScreenStick>({0, 0, 200, 200});
    stick->horizontalAxis = "mouse_axis_0";
    stick->verticalAxis = "mouse_axis_1";
    stick->invertVertical = true;
    stick->rightKey = KeyCode::D;
    stick->leftKey = KeyCode::A;
    stick->upKey = KeyCode::W;
    stick->downKey = KeyCode::S;
    Finger(1, {100, 100}, TouchPhase::Began);
    Finger(1, {190, 190}, TouchPhase::Moved);  // folded into the begin: up and to the right
    // From the centre (100, 100) the offset is (0.9, 0.9), clamped to about (0.71, 0.71).
    // invertVertical negates the axis value only: the vertical axis reads about -0.71 while the up
    // key W is still the one held.
    Step(2);
    EXPECT_GT(layer().GetAxisRaw("mouse_axis_0"), 0.5f);
    EXPECT_LT(layer().GetAxisRaw("mouse_axis_1"), -0.5f);  // pads report up as negative
    EXPECT_TRUE(layer().GetKey(KeyCode::D));
    EXPECT_TRUE(layer().GetKey(KeyCode::W));
    EXPECT_FALSE(layer().GetKey(KeyCode::A));
    EXPECT_FALSE(layer().GetKey(KeyCode::S));

    Finger(1, {10, 100}, TouchPhase::Moved);  // hard left
    // Key edges last a single frame, so the checks below have to come exactly two steps after the
    // move. The new offset is (-0.9, 0), which releases W as well as D.
    Step(2);
    EXPECT_TRUE(layer().GetKeyUp(KeyCode::D));
    EXPECT_TRUE(layer().GetKeyUp(KeyCode::W));
    EXPECT_TRUE(layer().GetKeyDown(KeyCode::A));

    Finger(1, {10, 100}, TouchPhase::Ended);
    Step(2);
    EXPECT_TRUE(layer().GetKeyUp(KeyCode::A));
    EXPECT_FALSE(layer().anyKey());
}

TEST_F(OnScreenControlsTest, ALookPadDragWritesTheMouseAxesScaled) {
    auto* pad = Place<OnScreenLookPad>({960, 0, 960, 1080});
    pad->sensitivity = 0.5f;
    feeder().Axis("mouse_axis_0", 3);  // another feeder's value, left alone while the pad is idle
    Step(3);
    EXPECT_EQ(layer().GetAxisRaw("mouse_axis_0"), 3.0f);
    // Once a finger is down the pad writes its own axes, so the 3 left by the other feeder gives
    // way to 0.
    Finger(9, {1200, 500}, TouchPhase::Began);
    Step(2);
    EXPECT_EQ(layer().GetAxisRaw("mouse_axis_0"), 0.0f);  // a finger going down has not moved yet

    Finger(9, {1210, 496}, TouchPhase::Moved, {10, -4});
    Step(2);
    // The output is the delta times the sensitivity: 10 * 0.5 = 5 and -4 * 0.5 = -2. The finger's
    // position plays no part in it.
    EXPECT_FLOAT_EQ(layer().GetAxisRaw("mouse_axis_0"), 5.0f);
    EXPECT_FLOAT_EQ(layer().GetAxisRaw("mouse_axis_1"), -2.0f);
    EXPECT_FLOAT_EQ(layer().GetAxis("mouse_axis_1"), -2.0f);

    // The axes carry movement per frame, so a step without a new touch brings them back to zero
    // even though the finger is still down.
    Step();  // the finger rests
    EXPECT_EQ(layer().GetAxisRaw("mouse_axis_0"), 0.0f);

    Finger(9, {1230, 496}, TouchPhase::Moved, {20, 0});
    Finger(9, {1230, 496}, TouchPhase::Ended);
    // The move and the lift reach the pad in one step; the last movement still counts, 20 * 0.5 =
    // 10, before the axis returns to zero.
    Step(2);
    EXPECT_FLOAT_EQ(layer().GetAxisRaw("mouse_axis_0"), 10.0f);
    Step();
    EXPECT_EQ(layer().GetAxisRaw("mouse_axis_0"), 0.0f);
    EXPECT_EQ(pad->fingerId(), -1);
}

TEST_F(OnScreenControlsTest, AControlThatGoesAwayMidPressLetsGo) {
    auto* crouch = Place<OnScreenButton>({0, 0, 100, 100});
    crouch->key = KeyCode::C;
    auto* stick = Place<OnScreenStick>({500, 0, 200, 200});
    Finger(1, {50, 50}, TouchPhase::Began);
    // The stick's centre is (600, 100) and its radius 100, so this finger pushes it 0.9 of the way
    // to the right.
    Finger(2, {690, 100}, TouchPhase::Began);
    Step(2);
    ASSERT_TRUE(layer().GetKey(KeyCode::C));
    ASSERT_GT(layer().GetAxisRaw("joy_0_axis_0"), 0.5f);

    // Deactivating and destroying are two separate ways for a control to go, and each has to
    // release what it was holding. Neither finger has lifted, so no touch event does it for them.
    crouch->gameObject().SetActive(false);
    runtime().Destroy(stick);
    Step(2);
    EXPECT_FALSE(layer().GetKey(KeyCode::C));
    EXPECT_EQ(layer().GetAxisRaw("joy_0_axis_0"), 0.0f);
    // The service counts active controls only: the button still exists but is inactive, so it is
    // left out along with the destroyed stick.
    EXPECT_EQ(runtime().GetService<OnScreenControlsService>()->controlCount(), 0u);

    // Shown again, it waits for a new finger rather than picking up the one still down.
    crouch->gameObject().SetActive(true);
    Step(2);
    EXPECT_FALSE(layer().GetKey(KeyCode::C));
}

TEST_F(OnScreenControlsTest, SceneDataPlacesTheControls) {
    // The registry is one shared instance, so the types registered here stay registered for later
    // tests in the same process.
    auto& registry = TypeRegistry::Instance();
    RegisterEngineTypes(registry);  // key codes by name
    RegisterTouchTypes(registry);
    LoadContext context(runtime());
    auto* button = MakeWith<OnScreenButton>("Fire");
    const TypeInfo* type = registry.Find("OnScreenButton");
    // This has to be an assertion that stops the test, since the pointer is dereferenced right
    // after.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->kind, TypeKind::Component);
    type->FindField("area")->set(button, Json::array({10, 20, 30, 40}), context);
    type->FindField("key")->set(button, Json("Mouse0"), context);
    EXPECT_EQ(button->area, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(button->key, KeyCode::Mouse0);
    // The getter has to give back the same x, y, width, height order that the setter took.
    EXPECT_EQ(type->FindField("area")->get(button), Json::array({10.0, 20.0, 30.0, 40.0}));

    auto* stick = MakeWith<OnScreenStick>("Move");
    registry.Find("OnScreenStick")->FindField("upKey")->set(stick, Json("W"), context);
    EXPECT_EQ(stick->upKey, KeyCode::W);
    EXPECT_NE(registry.Find("OnScreenLookPad"), nullptr);
}

}  // namespace
}  // namespace engine
