/*
 * Checks how yes/no flags and numbered keys are kept in the saved preferences. FlagStore writes a
 * flag as the integer 1 or 0 and takes only a stored integer 1 as true; the key families build
 * names around a number. The tests set or read the store directly as well, so that both sides of
 * the format are fixed.
 */
#include <gtest/gtest.h>

#include "game/flag_store.h"
#include "game/save_keys.h"
#include "support/runtime_fixture.h"

namespace {

using engine::PrefsStore;

class FlagStoreTest : public engine::test::RuntimeFixture {};

TEST_F(FlagStoreTest, OnlyAStoredOneReadsAsTrue) {
    struct Case {
        const char* what;
        bool absent;
        int stored;
        bool expected;
    };
    const Case cases[] = {
        {"absent", true, 0, false}, {"1", false, 1, true},    {"0", false, 0, false},
        {"2", false, 2, false},     {"-1", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the value of the previous row would remain, and an absent key would not be
        // absent.
        prefs().DeleteAll();
        if (!c.absent) prefs().SetInt("DialogueAlreadyShown", c.stored);
        EXPECT_EQ(FlagStore::GetBool("DialogueAlreadyShown"), c.expected);
    }
    prefs().SetString("RateUs", "1");
    EXPECT_FALSE(FlagStore::GetBool("RateUs")) << "a string is not the integer 1";
}

TEST_F(FlagStoreTest, WritesIntegersOneAndZeroToTheStoreFile) {
    FlagStore::SetBool("TutorialAlreadyShown", true);
    FlagStore::SetBool("Level4GetGun", false);
    // The reads after the relaunch show that the values came through the store file and not from
    // memory.
    Relaunch();
    EXPECT_EQ(prefs().KindOf("TutorialAlreadyShown"), PrefsStore::Kind::Int);
    EXPECT_EQ(prefs().GetInt("TutorialAlreadyShown"), 1);
    EXPECT_EQ(prefs().KindOf("Level4GetGun"), PrefsStore::Kind::Int);
    EXPECT_EQ(prefs().GetInt("Level4GetGun"), 0);
    EXPECT_TRUE(FlagStore::GetBool("TutorialAlreadyShown"));
    EXPECT_FALSE(FlagStore::GetBool("Level4GetGun"));
}

TEST_F(FlagStoreTest, BuiltKeysFollowTheirPrefixNumberAndSuffix) {
    struct Case {
        const SaveKeyFamily& family;
        int number;
        const char* name;
    };
    // The number can stand at the end, in the middle or in front: RoofID with 3 gives "3RoofID".
    // Zero is written out like other numbers.
    const Case cases[] = {
        {SaveKeys::Car, 0, "Car0"},
        {SaveKeys::Car, 17, "Car17"},
        {SaveKeys::LevelGetGun, 2, "Level2GetGun"},
        {SaveKeys::LevelGetGun, 10, "Level10GetGun"},
        {SaveKeys::LevelStatus, 9, "level9Status"},
        {SaveKeys::CarColor, 5, "CarColor5"},
        {SaveKeys::RoofID, 3, "3RoofID"},
        {SaveKeys::RoofID, 0, "0RoofID"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.family.Name(c.number), c.name);
}

TEST_F(FlagStoreTest, AbsentKeysReadAsTheirSchemaDefault) {
    // The defaults differ by key, so a missing levelReached gives 1 where a missing LevelNum gives
    // 0.
    EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::levelReached), 1);
    EXPECT_EQ(SaveKeys::GetInt(prefs(), SaveKeys::LevelNum), 0);
    prefs().SetInt(SaveKeys::Car.Name(5), 2);
    EXPECT_NE(prefs().GetInt(SaveKeys::Car.Name(5)), SaveKeys::kOwned) << "2 is locked";
}

}  // namespace
