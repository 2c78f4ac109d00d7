/*
 * Checks the static UInput queries against an InputManager configuration and a
 * StandaloneController. Raw keys are fed, a Step updates the input, and the queries then answer
 * for that frame without using anything up. Names that are missing or of the wrong kind give false
 * or 0 instead of failing.
 */
#include "input/u_input.h"

#include <gtest/gtest.h>

#include "input_fixture.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

class UInputTest : public InputFixture {
protected:
    void SetUp() override {
        MakeManager([](InputManager& m) { m._inputConfigurations.push_back(Config("KeyboardAndMouse")); });
        InputManager::CreateButton("KeyboardAndMouse", "Fire", KeyCode::Mouse0);
        InputManager::CreateDigitalAxis("KeyboardAndMouse", "Horizontal", KeyCode::D, KeyCode::A, 3, 3);
        controller = MakeWith<StandaloneController>("Controller");
    }
    StandaloneController* controller = nullptr;
};

TEST_F(UInputTest, ButtonDownIsSeenByEveryPollOfItsFrameOnly) {
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(UInput::GetButtonDown("Fire"));
    // The second query repeats the first on purpose: reading a press does not consume it, so
    // several scripts can poll the same frame.
    EXPECT_TRUE(UInput::GetButtonDown("Fire"));
    EXPECT_TRUE(UInput::GetButton("Fire"));
    Step();
    EXPECT_FALSE(UInput::GetButtonDown("Fire"));
    EXPECT_TRUE(UInput::GetButton("Fire"));
    feeder().KeyUp(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(UInput::GetButtonUp("Fire"));
    EXPECT_FALSE(UInput::GetButton("Fire"));
    EXPECT_EQ(UInput::inputController(), controller);
}

TEST_F(UInputTest, MissingNamesLogOnEveryPoll) {
    // Two button queries over two frames give the four button errors expected below, and one axis
    // query per frame gives the two axis errors; a repeated message is not suppressed.
    for (int frame = 0; frame < 2; ++frame) {
        Step();
        EXPECT_FALSE(UInput::GetButton("TiltLeft"));
        EXPECT_FALSE(UInput::GetButtonDown("TiltLeft"));
        EXPECT_EQ(UInput::GetAxis("Mouse X"), 0.0f);
    }
    EXPECT_EQ(
        logs().Count(LogLevel::Error,
                     "An button named 'TiltLeft' does not exist in the active input configuration for player One"),
        4u);
    EXPECT_EQ(logs().Count(LogLevel::Error,
                           "An axis named 'Mouse X' does not exist in the active input configuration for player One"),
              2u);
}

TEST_F(UInputTest, KindsThatDoNotMatchTheQueryAnswerNeutral) {
    feeder().KeyDown(KeyCode::Mouse0);
    feeder().KeyDown(KeyCode::D);
    // Thirty frames give the Horizontal axis time to build up to its full value of 1 before
    // GetAxis is checked.
    Step(30);
    // Fire is held and exists, but as a button, so the axis queries return 0; Horizontal is an
    // axis, so GetButton returns false.
    EXPECT_EQ(UInput::GetAxis("Fire"), 0.0f);
    EXPECT_EQ(UInput::GetAxisRaw("Fire"), 0.0f);
    EXPECT_FALSE(UInput::GetButton("Horizontal"));
    EXPECT_EQ(UInput::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(UInput::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(UInputTest, PollsGoOnAfterTheControllersSceneIsGone) {
    EXPECT_FALSE(UInput::GetButton("Fire"));         // resolves the controller
    auto& kept = *MakeWith<InputManager>("unused");  // a duplicate manager removes itself
    (void)kept;
    InputManager* manager = InputManager::Instance();
    // The manager is kept across the load because it owns the configuration that answers the
    // polls. The controller is not kept and goes with its scene.
    manager->SetDontDestroyOnLoad(true);
    runtime().KeepAcrossLoads(manager->gameObject());
    runtime().LoadEmptyScene("Level");
    Step();
    feeder().KeyDown(KeyCode::Mouse0);
    Step();
    // The press is still reported, so a poll depends on the manager and not on a living
    // controller.
    EXPECT_TRUE(UInput::GetButtonDown("Fire"));
    // No second controller is looked for: a new one in the new scene is not used.
    auto* other = MakeWith<StandaloneController>("Other");
    EXPECT_NE(UInput::inputController(), other);
}

}  // namespace input_test
