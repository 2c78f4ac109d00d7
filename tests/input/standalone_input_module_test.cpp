/*
 * Checks how StandaloneInputModule turns named axes and buttons into menu navigation. The keys
 * feed the Horizontal, Vertical, Submit and Cancel entries of one configuration, and the module
 * reads those to move the selection or press what is selected. One group of tests uses a recording
 * handler to measure the timing of moves, another uses real canvas buttons to check selection and
 * clicks. The short, fixed frame time makes the repeat intervals measurable.
 */
#include "input/standalone_input_module.h"

#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

// Records navigation calls instead of acting on them. Moves are stamped with the real time since
// startup, so a test can compare the gaps between them.
class MenuButton : public engine::Component, public IUINavigationHandler {
public:
    std::vector<std::pair<float, MoveDirection>> moves;
    int submits = 0;
    bool OnMove(MoveDirection d, engine::Vector2) override {
        moves.emplace_back(time().realtimeSinceStartup(), d);
        return true;
    }
    // The comma operator counts the call first and then returns true.
    bool OnSubmit() override { return ++submits, true; }
};

class StandaloneInputModuleTest : public InputFixture {
protected:
    void SetUp() override {
        MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("KeyboardAndMouse")); });
        // The right arrow drives the positive side and the left arrow the negative one, which the
        // module reports as Right and Left.
        InputManager::CreateDigitalAxis("KeyboardAndMouse", "Horizontal", KeyCode::RightArrow, KeyCode::LeftArrow, 3,
                                        3);
        InputManager::CreateRemoteAxis("KeyboardAndMouse", "Vertical");
        InputManager::CreateButton("KeyboardAndMouse", "Submit", KeyCode::Return);
        InputManager::CreateButton("KeyboardAndMouse", "Cancel", KeyCode::Escape);
        button = MakeWith<MenuButton>("Play");
        module = MakeWith<StandaloneInputModule>("EventSystem");
        module->firstSelected = &button->gameObject();
        // Timing checks allow 0.011 s, just over one frame, because a move can happen only on a
        // frame. A longer frame time would need wider tolerances.
        frameTime = 0.01f;
        StepSeconds(1.0f);  // the clock is well past zero, as in a running game
    }
    MenuButton* button = nullptr;
    StandaloneInputModule* module = nullptr;
};

TEST_F(StandaloneInputModuleTest, HeldDirectionRepeatsAfterTheDelayThenAtTheRate) {
    // The start is taken before the key goes down, so the first move is expected one frame later,
    // at 0.01 s.
    const float start = runtime().time().realtimeSinceStartup();
    feeder().KeyDown(KeyCode::RightArrow);
    StepSeconds(1.0f);
    ASSERT_GE(button->moves.size(), 3u);
    std::vector<float> at;
    for (const auto& [t, d] : button->moves) {
        EXPECT_EQ(d, MoveDirection::Right);
        at.push_back(t - start);
    }
    EXPECT_NEAR(at[0], 0.01f, 1e-3f);
    EXPECT_NEAR(at[1] - at[0], 0.5f, 0.011f);
    for (std::size_t i = 2; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.1f, 0.011f);
    // The moves fall near 0.01, 0.51, 0.61, 0.71, 0.81 and 0.91 s; the next would come at about
    // 1.01 s, after the stepped second.
    EXPECT_EQ(at.size(), 6u);

    // Reversing moves once 0.1 s passed and restarts the long delay.
    feeder().KeyUp(KeyCode::RightArrow);
    feeder().KeyDown(KeyCode::LeftArrow);
    button->moves.clear();
    StepSeconds(0.7f);
    ASSERT_GE(button->moves.size(), 2u);
    EXPECT_EQ(button->moves[0].second, MoveDirection::Left);
    EXPECT_NEAR(button->moves[1].first - button->moves[0].first, 0.5f, 0.011f);
}

TEST_F(StandaloneInputModuleTest, PlainButtonsAreWalkedByDirectionAndPressedBySubmit) {
    engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Each button is 200 wide, with centres at -300 and 300 and equal heights, so Left and Right
    // are neighbours on the horizontal direction alone.
    auto place = [&](const char* name, float x) {
        engine::GameObject* o = Make(name, canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = {x, 0};
        rt->sizeDelta = {200, 60};
        return o->AddComponent<engine::Button>();
    };
    engine::Button* left = place("Left", -300);
    engine::Button* right = place("Right", 300);
    int rightClicks = 0;
    right->onClick.AddListener([&] { ++rightClicks; });
    module->firstSelected = &left->gameObject();
    feeder().KeyDown(KeyCode::RightArrow);
    Step();
    // A single frame is enough to go from firstSelected to its neighbour. The module's own
    // selection and the one held by UiService must agree.
    EXPECT_EQ(module->selected.get(), &right->gameObject());
    EXPECT_EQ(engine::UiService::Of(runtime()).selected(), &right->gameObject()) << "what the window frames";
    feeder().KeyUp(KeyCode::RightArrow);
    StepSeconds(0.2f);
    EXPECT_EQ(module->selected.get(), &right->gameObject()) << "nothing further right";
    feeder().Tap(KeyCode::Return);
    Step();
    EXPECT_EQ(rightClicks, 1);
    feeder().Pointer({10, 10});  // the mouse moves: it is the pointer's turn
    Step();
    EXPECT_EQ(engine::UiService::Of(runtime()).selected(), nullptr);
    feeder().KeyDown(KeyCode::LeftArrow);
    Step();
    EXPECT_EQ(engine::UiService::Of(runtime()).selected(), &left->gameObject());
    // Disabling the module clears the UiService selection at once, without a Step.
    module->SetEnabled(false);
    EXPECT_EQ(engine::UiService::Of(runtime()).selected(), nullptr);
}

TEST_F(StandaloneInputModuleTest, BelowTheDeadZoneNothingMovesButTheModuleWakes) {
    InputManager::GetAxisConfiguration("KeyboardAndMouse", "Vertical")->type = InputType::AnalogAxis;
    // The raw axis name must be refreshed after the type changes, since the axis was created as a
    // remote one. Without this the joystick value fed below would not be read.
    InputManager::GetAxisConfiguration("KeyboardAndMouse", "Vertical")->UpdateRawAxisName();
    feeder().Axis("joy_0_axis_0", 0.5f);
    Step();
    EXPECT_TRUE(module->ShouldActivateModule());
    // Half a second at 0.5 gives no move, so time spent below the dead zone does not build up to
    // one. Submit still works afterwards.
    StepSeconds(0.5f);
    EXPECT_TRUE(button->moves.empty());
    feeder().Tap(KeyCode::Return);
    Step();
    EXPECT_EQ(button->submits, 1);
}

TEST_F(StandaloneInputModuleTest, MissingSubmitLogsOnEveryActivationTest) {
    InputManager::DeleteAxisConfiguration("KeyboardAndMouse", "Submit");
    // Earlier messages are dropped so that the count covers just the two calls below, each of
    // which looks the button up again.
    logs().Clear();
    module->ShouldActivateModule();
    module->ShouldActivateModule();
    EXPECT_EQ(logs().Count(LogLevel::Error,
                           "An button named 'Submit' does not exist in the active input configuration for player One"),
              2u);
}

}  // namespace input_test
