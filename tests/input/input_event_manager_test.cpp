/*
 * Runs input events frame by frame and checks when their listeners are called and with what value.
 * The set-up gives player One a keyboard configuration with a button and a digital axis, which
 * events refer to by name. Each test then makes an event manager, attaches counting or collecting
 * listeners, feeds keys and steps the runtime.
 */
#include "input/input_event_manager.h"

#include <gtest/gtest.h>

#include "input_fixture.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

class InputEventManagerTest : public InputFixture {
protected:
    void SetUp() override {
        MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("KeyboardAndMouse")); });
        // The entries are added after the manager is active, because creating one looks up its
        // configuration by name.
        InputManager::CreateButton("KeyboardAndMouse", "Jump", KeyCode::Space);
        InputManager::CreateDigitalAxis("KeyboardAndMouse", "Horizontal", KeyCode::D, KeyCode::A, 3, 3);
    }
};

TEST_F(InputEventManagerTest, PressedFiresOnceHeldFiresEveryFrame) {
    auto* events = MakeWith<InputEventManager>("Events");
    int pressed = 0, held = 0, released = 0, key = 0;
    events->CreateButtonEvent("JumpPressed", "Jump", InputState::Pressed, PlayerID::One)->onAction.AddListener([&] {
        ++pressed;
    });
    events->CreateButtonEvent("JumpHeld", "Jump", InputState::Held, PlayerID::One)->onAction.AddListener([&] {
        ++held;
    });
    events->CreateButtonEvent("JumpUp", "Jump", InputState::Released, PlayerID::One)->onAction.AddListener([&] {
        ++released;
    });
    // A key event reads the key itself, so it takes neither a binding name nor a player.
    events->CreateKeyEvent("SpaceKey", KeyCode::Space, InputState::Pressed)->onAction.AddListener([&] { ++key; });
    // Five steps with the key down give one press and five held calls. The two steps after the
    // release add one released call and no held one.
    feeder().KeyDown(KeyCode::Space);
    Step(5);
    feeder().KeyUp(KeyCode::Space);
    Step(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(held, 5);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(key, 1);
}

TEST_F(InputEventManagerTest, AxisEventsPassTheValueEveryFrame) {
    auto* events = MakeWith<InputEventManager>("Events");
    std::vector<float> values;
    events->CreateAxisEvent("Move", "Horizontal", PlayerID::One)->onAxis.AddListener([&](float v) {
        values.push_back(v);
    });
    // Two idle steps pass 0 each, and the third is the first with D down. Its 0.05 is 3 / 60, the
    // axis rate of 3 per second over one sixtieth of a second.
    Step(2);
    feeder().KeyDown(KeyCode::D);
    Step();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_NEAR(values[2], 0.05f, 1e-6f);
}

TEST_F(InputEventManagerTest, DuplicateNamesAndLookups) {
    // Holding activation lets the list be filled before the look-up is built from it, as with
    // scene data.
    runtime().HoldActivation();
    auto* events = MakeWith<InputEventManager>("Events");
    auto first = std::make_shared<InputEvent>("Twin");
    auto second = std::make_shared<InputEvent>("Twin");
    int a = 0, b = 0;
    // Both events watch the same key. Both must fire, since polling goes through the list and not
    // through the look-up, which holds only the first.
    first->keyCode = second->keyCode = KeyCode::E;
    first->onAction.AddListener([&] { ++a; });
    second->onAction.AddListener([&] { ++b; });
    events->_inputEvents = {first, second};
    runtime().ReleaseActivation();
    EXPECT_EQ(logs().Count(LogLevel::Warning, "An input event named 'Twin' already exists in the lookup table"), 1u);
    EXPECT_EQ(events->GetEvent("Twin"), first.get());
    feeder().KeyDown(KeyCode::E);
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Creating a duplicate in code is refused with an error, while a duplicate in the authored
    // list is kept with a warning.
    EXPECT_EQ(events->CreateEmptyEvent("Twin"), nullptr);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "An input event named Twin already exists"));
    // Valid indexes run from 0 to EventCount() - 1. Both ends just outside give null.
    EXPECT_EQ(events->GetEvent(-1), nullptr);
    EXPECT_EQ(events->GetEvent(events->EventCount()), nullptr);
    EXPECT_EQ(events->GetEvent(1), second.get());
    events->DeleteEvent("Twin");
    EXPECT_EQ(events->EventCount(), 1);
    EXPECT_EQ(events->GetEvent("Twin"), nullptr);  // the second never was in the look-up
}

TEST_F(InputEventManagerTest, MissingEntryLogsEveryFrameAndPassesZero) {
    auto* events = MakeWith<InputEventManager>("Events");
    std::vector<float> values;
    // The set-up never creates "Mouse X", so each of the three steps logs an error and still
    // passes 0 to the listener.
    events->CreateAxisEvent("Look", "Mouse X", PlayerID::One)->onAxis.AddListener([&](float v) {
        values.push_back(v);
    });
    Step(3);
    EXPECT_EQ(values, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(logs().Count(LogLevel::Error,
                           "An axis named 'Mouse X' does not exist in the active input configuration for player One"),
              3u);
}

}  // namespace input_test
