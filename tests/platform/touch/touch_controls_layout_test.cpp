// The level's layout of the on-screen controls on the screens a phone or a desktop
// shows, and the rules a finger follows between overlapping controls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/user_settings.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"
#include "platform/touch/touch_controls_layout.h"
#include "support/runtime_fixture.h"

namespace engine {
namespace {

struct Screen {
    float width, height, dpi;
};

// Phones held sideways at their density, and desktop windows.
constexpr Screen kScreens[] = {{1280, 720, 160}, {1600, 720, 320}, {2400, 1080, 400}, {1920, 1080, 96},
                               {2400, 1080, 96}, {2400, 1080, 0},  {800, 480, 240}};

TEST(TouchControlsLayoutTest, ButtonsAreThumbSizedInsideTheScreenAndApartAndTheStickSitsLowLeft) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height << " at " << s.dpi);
        const auto p = TouchControlsLayout::Compute({s.width, s.height}, s.dpi);
        const float mm = (s.dpi > 0 ? s.dpi : OnScreenControlsService::kDefaultDpi) / 25.4f;
        const Rect buttons[] = {p.fire, p.aim, p.reload, p.jump, p.crouch, p.run};
        std::vector<Rect> solid(std::begin(buttons), std::end(buttons));
        solid.push_back(p.stick);
        const Rect inside = Rect::MinMaxRect(p.margin, p.margin, s.width - p.margin, s.height - p.margin);
        for (std::size_t i = 0; i < solid.size(); ++i) {
            const Rect& r = solid[i];
            EXPECT_GE(r.xMin(), inside.xMin() - 0.5f) << i;
            EXPECT_GE(r.yMin(), inside.yMin() - 0.5f) << i;
            EXPECT_LE(r.xMax(), inside.xMax() + 0.5f) << i;
            EXPECT_LE(r.yMax(), inside.yMax() + 0.5f) << i;
            for (std::size_t j = i + 1; j < solid.size(); ++j) EXPECT_FALSE(r.Overlaps(solid[j])) << i << " and " << j;
        }
        EXPECT_GE(p.margin, 3 * mm - 0.01f);
        for (const Rect& b : buttons) EXPECT_GE(b.width, std::min(9.0f * mm, 0.15f * s.height)) << b.x;
        EXPECT_GT(p.fire.width, 1.4f * p.aim.width);
        // Buttons are round: the gap between two neighbours is measured centre to centre.
        for (int i = 1; i < 6; ++i)
            for (int j = 0; j < i; ++j) {
                const Vector2 d = buttons[i].center() - buttons[j].center();
                EXPECT_GE(d.magnitude(), 0.5f * (buttons[i].width + buttons[j].width) * 1.1f) << i << " and " << j;
            }
        // The right thumb's cluster stays in the lower right, clear of the middle.
        for (const Rect& b : buttons) {
            EXPECT_GT(b.xMin(), 0.6f * s.width);
            EXPECT_LT(b.yMax(), 0.7f * s.height);
        }
        EXPECT_GE(p.stickRadius, std::min(12.0f * mm, 0.2f * s.height) - 0.01f);
        EXPECT_GE(p.stick.width, 2 * p.stickRadius);
        EXPECT_GE(p.stick.height, s.height / 3 - 0.5f);
        EXPECT_NEAR(p.stick.center().x / s.width, 0.15f, 0.05f);
        EXPECT_NEAR(p.stick.center().y / s.height, 0.25f, 0.05f);
        EXPECT_EQ(p.look, Rect::MinMaxRect(s.width / 2, 0, s.width, 0.85f * s.height));
    }
}

class TouchControlsServiceTest : public test::RuntimeFixture {
protected:
    void Finger(int id, Vector2 at, TouchPhase phase, Vector2 delta = {}) { feeder().Touch({id, at, delta, phase}); }
    OnScreenControlsService& service() { return OnScreenControlsService::Of(runtime()); }
};

TEST_F(TouchControlsServiceTest, TheLayoutPlacesItsControlsAndFollowsTheScreen) {
    auto* root = Make("TouchControls");
    auto* layout = root->AddComponent<TouchControlsLayout>();
    auto* fire = MakeWith<OnScreenButton>("Fire", root);
    auto* look = MakeWith<OnScreenLookPad>("Look", root);
    auto* stick = MakeWith<OnScreenStick>("Move", root);
    layout->fire = fire;
    layout->lookPad = look;
    layout->stick = stick;
    layout->Apply();
    auto p = TouchControlsLayout::Compute({1280, 720}, OnScreenControlsService::kDefaultDpi);
    EXPECT_EQ(fire->area, p.fire);
    EXPECT_EQ(stick->area, p.stick);
    EXPECT_FLOAT_EQ(stick->radius, p.stickRadius);
    EXPECT_FLOAT_EQ(look->sensitivity, 0.5f * 25.4f / 160);  // half a mouse unit a millimetre

    runtime().application().SetScreenSize(2400, 1080);
    service().SetScreenDpi(400);
    Step();
    p = TouchControlsLayout::Compute({2400, 1080}, 400);
    EXPECT_EQ(fire->area, p.fire);
    EXPECT_EQ(look->area, p.look);
    EXPECT_FLOAT_EQ(look->sensitivity, 0.5f * 25.4f / 400);
}

TEST_F(TouchControlsServiceTest, AFingerThatWentDownOnAButtonLyingOnTheLookPadDoesNotLook) {
    auto* look = MakeWith<OnScreenLookPad>("Look");  // enabled first, so fed first if it did not yield
    look->area = {640, 0, 640, 600};
    auto* fire = MakeWith<OnScreenButton>("Fire");
    fire->area = {1100, 20, 120, 120};
    fire->key = KeyCode::Mouse0;
    fire->keepWhileTouching = true;

    Finger(1, {1160, 80}, TouchPhase::Began);
    Step();
    Finger(1, {1060, 90}, TouchPhase::Moved, {-100, 10});  // slides off onto the pad
    Step(2);
    EXPECT_EQ(fire->fingerId(), 1);
    EXPECT_EQ(look->fingerId(), -1);
    EXPECT_TRUE(runtime().devices().GetMouseButton(0));  // still firing off the button
    EXPECT_EQ(runtime().devices().GetAxisRaw("mouse_axis_0"), 0.0f);

    // A second finger down on the pad beside the button looks while the first fires.
    Finger(2, {900, 300}, TouchPhase::Began);
    Step();
    Finger(2, {950, 300}, TouchPhase::Moved, {50, 0});
    Step(2);
    EXPECT_EQ(look->fingerId(), 2);
    EXPECT_TRUE(runtime().devices().GetMouseButton(0));
    Finger(1, {1060, 90}, TouchPhase::Ended);
    Step(2);
    EXPECT_FALSE(runtime().devices().GetMouseButton(0));
}

TEST_F(TouchControlsServiceTest, ControlsShowWithAFingerAndStepAsideForOtherDevicesUnlessKeptOn) {
    auto* fire = MakeWith<OnScreenButton>("Fire");
    fire->area = {0, 0, 100, 100};
    fire->key = KeyCode::Mouse0;
    Step();
    EXPECT_FALSE(service().shown());  // nothing touched yet

    Finger(1, {50, 50}, TouchPhase::Began);
    Step();
    EXPECT_TRUE(service().shown());
    Finger(1, {50, 50}, TouchPhase::Ended);
    Step(3);
    EXPECT_TRUE(service().shown());  // the last device used stays a finger

    service().NoteOtherDevice();
    Step();
    EXPECT_FALSE(service().shown());
    // Hidden controls still work: the touch that brings them back also fires.
    Finger(2, {50, 50}, TouchPhase::Began);
    Step(2);
    EXPECT_TRUE(service().shown());
    EXPECT_TRUE(runtime().devices().GetMouseButton(0));

    // The same frame as a finger, another device wins (the desktop's mouse standing in
    // for a finger reports itself).
    Finger(3, {500, 500}, TouchPhase::Began);
    service().NoteOtherDevice();
    Step();
    EXPECT_FALSE(service().shown());

    UserSettings::Of(runtime()).SetTouchControlsAlwaysOn(true);
    EXPECT_TRUE(service().shown());
    EXPECT_EQ(prefs().GetInt(std::string(UserSettings::kTouchControlsKey)), 1);
}

}  // namespace
}  // namespace engine
