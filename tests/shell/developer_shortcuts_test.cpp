/*
 * Checks the developer keys that MainUtility listens to: E pays coins and H erases the store, but
 * only while the shortcuts switch is on. The fixture creates the utility and then sets a known
 * balance, and the tests feed key presses and read the store back. The last test shows that a
 * relaunch turns the switch off again.
 */
#include <gtest/gtest.h>

#include "game/developer_settings.h"
#include "platform/core/runtime.h"
#include "shell/main_utility.h"
#include "support/runtime_fixture.h"

namespace {

using engine::KeyCode;

class DeveloperShortcutsTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        MakeWith<MainUtility>("MainUtility");
        // This frame lets the first-run values be stored before the balance of 100 replaces their
        // coins.
        Step();
        prefs().SetInt("Coins", 100);
    }
    void Press(KeyCode key) {
        feeder().KeyDown(key);
        Step();
        feeder().KeyUp(key);
        Step();
    }
};

TEST_F(DeveloperShortcutsTest, KeysDoNothingUnlessTheShortcutsAreSwitchedOn) {
    EXPECT_FALSE(DeveloperSettings::Of(runtime()).shortcuts) << "off by default";
    Press(KeyCode::E);
    Press(KeyCode::H);
    EXPECT_EQ(prefs().GetInt("Coins"), 100);
    EXPECT_EQ(prefs().GetInt("FirstRun"), 3);
}

TEST_F(DeveloperShortcutsTest, WithTheShortcutsOnEAddsCoinsOncePerPressAndHErasesTheStore) {
    DeveloperSettings::Of(runtime()).shortcuts = true;
    feeder().KeyDown(KeyCode::E);
    Step(5);  // held: one press
    feeder().KeyUp(KeyCode::E);
    Step();
    // The 100 coins from SetUp plus a single payment of 14000, despite five frames with the key
    // down.
    EXPECT_EQ(prefs().GetInt("Coins"), 14100);
    Press(KeyCode::H);
    EXPECT_TRUE(prefs().Entries().empty());
}

TEST_F(DeveloperShortcutsTest, TheSwitchBelongsToOneLaunch) {
    DeveloperSettings::SetCurrentShortcuts(true);
    EXPECT_TRUE(DeveloperSettings::CurrentShortcuts());
    Relaunch();
    EXPECT_FALSE(DeveloperSettings::CurrentShortcuts());
}

}  // namespace
