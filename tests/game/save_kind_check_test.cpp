/*
 * Checks that saved keys holding another kind of value than the game keeps are reported by name
 * and in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save_keys.h"
#include "support/runtime_fixture.h"

namespace {

using engine::LogLevel;

class SaveKindCheckTest : public engine::test::RuntimeFixture {};

TEST_F(SaveKindCheckTest, KeysHeldAsAnotherKindAreNamedOnceEach) {
    // Coins, HealthBar and Car3 get the wrong kind; 3.0 is a whole number but still a float. The
    // other three are stored correctly, LastChestOpen being a time kept as text, and must not be
    // named.
    prefs().SetString("Coins", "7777");
    prefs().SetInt("HealthBar", 50);
    prefs().SetFloat("Car3", 3.0f);
    prefs().SetInt("LevelNum", 5);
    prefs().SetString("LastChestOpen", "12");
    prefs().SetInt("TutorialAlreadyShown", 1);
    const std::vector<std::string> wrong = SaveKeys::WarnOfWrongKinds(prefs(), runtime().log());
    EXPECT_EQ(wrong, (std::vector<std::string>{"Coins", "HealthBar", "Car3"}));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "'Coins' holds text where the game keeps an integer"));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "'HealthBar' holds an integer where the game keeps a float"));
    // Exactly three warnings, one for each wrong key.
    EXPECT_EQ(logs().Count(LogLevel::Warning, "prefs: the saved"), 3u);
    EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::Coins), 0) << "the read itself is unchanged";
}

}  // namespace
