/*
 * Checks the rules by which the input manager assigns configurations to players, looks entries up
 * by name, creates and deletes them, and loads them. Most tests start from two configurations
 * without entries, add what they need through the static calls and then read back state, events
 * and log messages. The static calls work on the one active manager, so a manager has to exist
 * first. Failures show up as a null, false or zero result together with a logged message, and the
 * tests check both where it matters.
 */
#include "input/input_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"

namespace input_test {

using engine::KeyCode;
using engine::LogLevel;

class InputManagerTest : public InputFixture {
protected:
    // Makes a manager with two configurations and the given default names for players One and Two.
    // All of it is set before the manager's creation step, which is when the defaults are applied.
    InputManager* TwoConfigs(std::string one = "", std::string two = "") {
        return MakeManager([&](InputManager& m) {
            m._inputConfigurations.push_back(Config("KeyboardAndMouse"));
            m._inputConfigurations.push_back(Config("Windows_Gamepad"));
            m._playerOneDefault = one;
            m._playerTwoDefault = two;
        });
    }
};

TEST_F(InputManagerTest, StartsPlayerOneOnTheFirstConfigurationAndRaisesRemoteUpdateForIt) {
    auto* m = TwoConfigs();
    std::vector<PlayerID> updates;
    // The event is raised once per frame for a player who has a configuration. Only player One has
    // one here, so three steps give three entries.
    m->RemoteUpdate.AddListener([&](PlayerID id) { updates.push_back(id); });
    ASSERT_NE(InputManager::PlayerOneConfiguration(), nullptr);
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    EXPECT_EQ(InputManager::CurrentConfiguration(), InputManager::PlayerOneConfiguration());
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), nullptr);
    EXPECT_EQ(InputManager::PlayerFourConfiguration(), nullptr);
    Step(3);
    EXPECT_EQ(updates, (std::vector<PlayerID>{PlayerID::One, PlayerID::One, PlayerID::One}));
}

TEST_F(InputManagerTest, UnknownDefaultsFallBackSilently) {
    // An unknown default gives player One the first configuration in the list and leaves player
    // Two without any. Neither case is logged.
    TwoConfigs("Nope", "Nope");
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), nullptr);
    EXPECT_EQ(logs().entries().size(), 0u);
    // Reinitialize reads the default names again, so a changed name takes effect without making a
    // new manager.
    InputManager::Instance()->_playerTwoDefault = "Windows_Gamepad";
    InputManager::Reinitialize();
    EXPECT_EQ(InputManager::PlayerTwoConfiguration()->name, "Windows_Gamepad");
}

TEST_F(InputManagerTest, SelectionRules) {
    auto* m = TwoConfigs();
    std::vector<PlayerID> changed;
    m->ConfigurationChanged.AddListener([&](PlayerID id) { changed.push_back(id); });

    // A configuration can belong to one player at a time. The attempt is logged and player Two
    // stays without one.
    InputManager::SetInputConfiguration("KeyboardAndMouse", PlayerID::Two);
    EXPECT_TRUE(logs().Contains(
        LogLevel::Error, "The input configuration named 'KeyboardAndMouse' is already being used by player One"));
    EXPECT_EQ(InputManager::PlayerTwoConfiguration(), nullptr);

    // Without a player the call means player One. Choosing the configuration already in use raises
    // no event, and the empty list also shows that the refused call above raised none.
    InputManager::SetInputConfiguration("KeyboardAndMouse");
    EXPECT_TRUE(changed.empty());

    InputManager::SetInputConfiguration("Missing", PlayerID::Three);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "An input configuration named 'Missing' does not exist"));

    // Both remote entries get a value while their configuration is not in use. Selecting it must
    // clear them, so 0.7 reads as 0 and the held button as up, and no old input leaks into the new
    // selection.
    auto* stick = InputManager::CreateRemoteAxis("Windows_Gamepad", "Look");
    auto* fire = InputManager::CreateRemoteButton("Windows_Gamepad", "Fire");
    stick->SetRemoteAxisValue(0.7f);
    fire->SetRemoteButtonValue(true, false);
    InputManager::SetInputConfiguration("Windows_Gamepad", PlayerID::One);
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "Windows_Gamepad");
    EXPECT_EQ(stick->GetAxis(), 0.0f);
    EXPECT_FALSE(fire->GetButton());
    // A single entry shows that the failed request for player Three raised no event either.
    EXPECT_EQ(changed, std::vector<PlayerID>{PlayerID::One});
}

TEST_F(InputManagerTest, DuplicateNamesWarnAndTheFirstWins) {
    // Names are doubled on both levels, two entries in one configuration and two configurations in
    // the list. Each level warns once.
    MakeManager([](InputManager& m) {
        auto first = Config("Same");
        first->axes.push_back(std::make_unique<AxisConfiguration>("Fire"));
        first->axes.push_back(std::make_unique<AxisConfiguration>("Fire"));
        m._inputConfigurations.push_back(first);
        m._inputConfigurations.push_back(Config("Same"));
    });
    EXPECT_EQ(logs().Count(LogLevel::Warning, "An input configuration named 'Same' already exists in the lookup table"),
              1u);
    EXPECT_EQ(logs().Count(LogLevel::Warning, "Input configuration 'Same' already contains an axis named 'Fire'"), 1u);
    // The duplicates stay in the list, so the results are compared by address to prove that the
    // look-ups lead to the first of each.
    const auto& list = InputManager::Instance()->inputConfigurations();
    EXPECT_EQ(InputManager::GetInputConfiguration("Same"), list[0].get());
    EXPECT_EQ(InputManager::GetAxisConfiguration("Same", "Fire"), list[0]->axes[0].get());
}

TEST_F(InputManagerTest, DeletingTheActiveConfigurationLeavesPlayerOneWithout) {
    TwoConfigs();
    InputManager::CreateButton("KeyboardAndMouse", "Fire", KeyCode::Mouse0);
    EXPECT_TRUE(InputManager::DeleteInputConfiguration("KeyboardAndMouse"));
    // The second call finds nothing left to delete and says so by its result.
    EXPECT_FALSE(InputManager::DeleteInputConfiguration("KeyboardAndMouse"));
    // Player One does not fall back to the remaining configuration. That happens when the manager
    // initialises, not on deletion.
    EXPECT_EQ(InputManager::PlayerOneConfiguration(), nullptr);
    EXPECT_EQ(InputManager::GetInputConfiguration("KeyboardAndMouse"), nullptr);
    EXPECT_EQ(InputManager::Instance()->inputConfigurations().size(), 1u);
    Step();
    // Polling without a configuration gives false or 0 and logs one error per call. The odd
    // wording "An button" is matched as the manager writes it.
    EXPECT_FALSE(InputManager::GetButton("Fire", PlayerID::One));
    EXPECT_EQ(InputManager::GetAxis("Fire", PlayerID::One), 0.0f);
    EXPECT_EQ(logs().Count(LogLevel::Error,
                           "An button named 'Fire' does not exist in the active input configuration for player One"),
              1u);
    EXPECT_EQ(logs().Count(LogLevel::Error,
                           "An axis named 'Fire' does not exist in the active input configuration for player One"),
              1u);
}

TEST_F(InputManagerTest, CreationChecks) {
    TwoConfigs();
    struct Case {
        // A plain function pointer, so the lambdas in the table must not capture anything.
        AxisConfiguration* (*create)();
        const char* error;
    };
    // The analog calls take the joystick before the axis. In the second row both 12 and 30 are out
    // of range and the axis is the one reported; in the third row axis 3 is valid, so the same
    // joystick 12 is reported instead.
    const Case cases[] = {
        {[] { return InputManager::CreateMouseAxis("KeyboardAndMouse", "M", 3, 1); },
         "Mouse axis is out of range. Cannot create new mouse axis."},
        {[] { return InputManager::CreateAnalogAxis("KeyboardAndMouse", "A", 12, 30, 1, 0); },
         "Joystick axis is out of range. Cannot create new analog axis."},
        {[] { return InputManager::CreateAnalogAxis("KeyboardAndMouse", "A", 12, 3, 1, 0); },
         "Joystick is out of range. Cannot create new analog axis."},
        {[] { return InputManager::CreateAnalogButton("KeyboardAndMouse", "B", 0, 28); },
         "Joystick axis is out of range. Cannot create new analog button."},
        {[] { return InputManager::CreateAnalogButton("KeyboardAndMouse", "B", -1, 2); },
         "Joystick is out of range. Cannot create new analog button."},
        {[] { return InputManager::CreateButton("Nowhere", "Fire", KeyCode::Space); },
         "An input configuration named 'Nowhere' does not exist"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this call alone.
        logs().Clear();
        EXPECT_EQ(c.create(), nullptr) << c.error;
        EXPECT_EQ(logs().entries().size(), 1u) << c.error;  // one message only, even with two faults
        EXPECT_TRUE(logs().Contains(LogLevel::Error, c.error)) << c.error;
    }
    // A refused creation must leave no half-made entry behind in the configuration.
    EXPECT_TRUE(InputManager::PlayerOneConfiguration()->axes.empty());

    ASSERT_NE(InputManager::CreateButton("KeyboardAndMouse", "Fire", KeyCode::Mouse0), nullptr);
    // Entry names are unique within a configuration whatever their kind, so a digital axis cannot
    // take the name of a button.
    EXPECT_EQ(InputManager::CreateDigitalAxis("KeyboardAndMouse", "Fire", KeyCode::D, KeyCode::A, 3, 3), nullptr);
    EXPECT_TRUE(logs().Contains(
        LogLevel::Error,
        "The input configuration named KeyboardAndMouse already contains an axis configuration named Fire"));
    EXPECT_EQ(InputManager::CreateInputConfiguration("KeyboardAndMouse"), nullptr);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "An input configuration named 'KeyboardAndMouse' already exists"));
    EXPECT_TRUE(InputManager::DeleteAxisConfiguration("KeyboardAndMouse", "Fire"));
    EXPECT_FALSE(InputManager::DeleteAxisConfiguration("KeyboardAndMouse", "Fire"));
}

TEST_F(InputManagerTest, ASecondManagerRemovesItself) {
    auto* first = TwoConfigs();
    MakeManager();
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "You have multiple InputManager instances in the scene!"));
    // The count is taken after a step, which gives the second manager a frame in which to be
    // removed. The first one stays the instance throughout.
    Step();
    EXPECT_EQ(InputManager::Instance(), first);
    std::vector<InputManager*> all;
    runtime().FindObjectsOfType<InputManager>(all);
    EXPECT_EQ(all.size(), 1u);
}

// A loader that has nothing to give, used to tell an empty result apart from a missing file and
// from a missing loader.
class NullLoader final : public IInputLoader {
public:
    std::optional<SaveLoadParameters> Load() override { return std::nullopt; }
    std::shared_ptr<InputConfiguration> LoadSelective(std::string_view) override { return nullptr; }
};

TEST_F(InputManagerTest, LoadWithoutFileDoesNothingAndANullRecordReinitialises) {
    auto* m = TwoConfigs();
    int loaded = 0;
    m->Loaded.AddListener([&] { ++loaded; });
    // No file has been saved, so nothing is loaded and the Loaded event is not raised.
    InputManager::Load();
    EXPECT_EQ(loaded, 0);
    // Moves player One off the first configuration, so that the return to it below is visible.
    InputManager::SetInputConfiguration("Windows_Gamepad");
    NullLoader loader;
    // An empty record still counts as a load. The existing configurations are kept, the players
    // are assigned afresh and Loaded is raised once.
    InputManager::Load(&loader);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "KeyboardAndMouse");
    // The cast gives the null pointer its type, which selects the overload taking a loader. Here
    // and in Save a null is answered with an error in the log.
    InputManager::Load(static_cast<IInputLoader*>(nullptr));
    InputManager::Save(static_cast<IInputSaver*>(nullptr));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "InputLoader is null. Cannot load input configurations."));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "InputSaver is null. Cannot save input configurations."));
}

TEST_F(InputManagerTest, RemoteValuesByConfigurationName) {
    TwoConfigs();
    auto* look = InputManager::CreateRemoteAxis("KeyboardAndMouse", "Look");
    // Without a configuration name the value goes to the one player One uses.
    InputManager::SetRemoteAxisValue("Look", 0.25f);
    EXPECT_EQ(look->GetAxis(), 0.25f);
    // This configuration has no entries, so both named calls only log. The button message speaks
    // of a remote button, the axis message just of an axis.
    InputManager::SetRemoteButtonValue("Windows_Gamepad", "Jump", true, true);
    InputManager::SetRemoteAxisValue("Windows_Gamepad", "Look", 1);
    EXPECT_TRUE(logs().Contains(
        LogLevel::Error,
        "A remote button named 'Jump' does not exist in the input configuration named 'Windows_Gamepad'"));
    EXPECT_TRUE(logs().Contains(
        LogLevel::Error, "An axis named 'Look' does not exist in the input configuration named 'Windows_Gamepad'"));
}

TEST_F(InputManagerTest, AnyInputTestsThePlayersConfigurations) {
    // Player One gets the first configuration by default and player Two the gamepad one, which
    // holds the only binding.
    TwoConfigs("", "Windows_Gamepad");
    InputManager::CreateButton("Windows_Gamepad", "Jump", KeyCode::Joystick2Button0);
    EXPECT_FALSE(InputManager::AnyInput());
    feeder().KeyDown(KeyCode::Joystick2Button0);
    Step();
    // Without an argument any player's configuration counts. Player One's has no entries and stays
    // false, and an unknown name gives false as well.
    EXPECT_TRUE(InputManager::AnyInput());
    EXPECT_FALSE(InputManager::AnyInput(PlayerID::One));
    EXPECT_TRUE(InputManager::AnyInput(PlayerID::Two));
    EXPECT_TRUE(InputManager::AnyInput("Windows_Gamepad"));
    EXPECT_FALSE(InputManager::AnyInput("Missing"));
}

TEST_F(InputManagerTest, EmptyingTheListLeavesNoStaleLookups) {
    TwoConfigs();
    // The list is emptied behind the manager's back, after its look-ups were built. Reinitialize
    // has to rebuild them, since an old one could hand out a pointer to a configuration that is
    // gone.
    InputManager::Instance()->_inputConfigurations.clear();
    InputManager::Reinitialize();
    EXPECT_EQ(InputManager::GetInputConfiguration("KeyboardAndMouse"), nullptr);
    EXPECT_EQ(InputManager::GetAxisConfiguration("KeyboardAndMouse", "Fire"), nullptr);
    EXPECT_EQ(InputManager::PlayerOneConfiguration(), nullptr);
}

}  // namespace input_test
