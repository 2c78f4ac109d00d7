/*
 * Checks what MainUtility stores when the game starts: four first-run values on a new install, and
 * nothing over saved progress on later starts. Tests prepare the store, launch, and compare both
 * value and kind, with Relaunch in between where values must survive in the store file. The last
 * test covers the utility's small show and hide helpers.
 */
#include <gtest/gtest.h>

#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "shell/main_utility.h"
#include "shell/player_pref_reset.h"
#include "support/runtime_fixture.h"

namespace {

using engine::PrefsStore;

class FirstRunTest : public engine::test::RuntimeFixture {
protected:
    MainUtility* Launch() {
        auto* utility = MakeWith<MainUtility>("MainUtility");
        Step();
        return utility;
    }
    // The kind is checked as well as the value, because a flag saved as the text "3" must not pass
    // for the integer 3.
    void ExpectInt(const char* key, int value) {
        EXPECT_EQ(prefs().KindOf(key), PrefsStore::Kind::Int) << key;
        EXPECT_EQ(prefs().GetInt(key), value) << key;
    }
    void ExpectFreshInstall() {
        ExpectInt("FirstRun", 3);
        ExpectInt("LevelNum", 1);
        ExpectInt("Car0", 3);
        ExpectInt("Coins", 1400);
    }
};

TEST_F(FirstRunTest, FreshInstallStoresTheFirstRunValuesAsIntegersThatSurviveARelaunch) {
    Launch();
    EXPECT_EQ(prefs().Entries().size(), 4u) << "nothing but the four first-run keys";
    const auto& resolution = runtime().application().requestedResolution();
    EXPECT_EQ(resolution.width, 1280);
    EXPECT_EQ(resolution.height, 720);
    EXPECT_TRUE(resolution.fullScreen);

    Relaunch();  // read back from the store file
    ExpectFreshInstall();
}

TEST_F(FirstRunTest, RunsAtCreationSoTheOtherComponentsOfTheSceneSeeTheValues) {
    // Created in the same activation as a component that reads at its own creation.
    struct Reader : engine::Component {
        // Starts at -1 so that a reader which never ran cannot be mistaken for one that found no
        // coins.
        int coins = -1;
        void OnCreate() override { coins = prefs().GetInt("Coins"); }
    };
    runtime().HoldActivation();
    // The utility is made before the reader in the same held activation, and no frame is stepped
    // afterwards. The coins must therefore be stored during creation; storing them in a first
    // frame would be too late.
    MakeWith<MainUtility>("MainUtility");
    auto* reader = MakeWith<Reader>("Shop");
    runtime().ReleaseActivation();
    EXPECT_EQ(reader->coins, 1400);
}

TEST_F(FirstRunTest, ALaterLaunchLeavesProgressAlone) {
    Launch();
    prefs().SetInt("Coins", 75);
    prefs().SetInt("LevelNum", 4);
    Relaunch();
    Launch();
    ExpectInt("Coins", 75);
    ExpectInt("LevelNum", 4);
}

TEST_F(FirstRunTest, AnyFirstRunValueOtherThanThreeStoresTheValuesAgain) {
    // A flag of 2 counts as not yet set up, so the 9 coins are replaced by 1400.
    prefs().SetInt("FirstRun", 2);
    prefs().SetInt("Coins", 9);
    auto* utility = Make("MainUtility")->AddComponent<MainUtility>();
    (void)utility;
    Step();
    ExpectFreshInstall();
}

TEST_F(FirstRunTest, AFirstRunFlagOfAnotherKindKeepsTheSavedProgress) {
    // A text flag is rewritten as the integer 3, but coins and level stay as saved. Only Car0,
    // which is missing here, gets its first-run value.
    prefs().SetString("FirstRun", "3");
    prefs().SetInt("Coins", 7777);
    prefs().SetInt("LevelNum", 6);
    Relaunch();
    Launch();
    ExpectInt("FirstRun", 3);
    ExpectInt("Coins", 7777);
    ExpectInt("LevelNum", 6);
    ExpectInt("Car0", 3);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Warning, "\"FirstRun\" is not a number"));
}

TEST_F(FirstRunTest, SceneSetStartingCoinsAndResolution) {
    runtime().HoldActivation();
    auto* utility = MakeWith<MainUtility>("MainUtility");
    // These fields are set while activation is held because the utility reads them at creation.
    utility->startingScore = 250;
    utility->xx = 800;
    utility->yy = 480;
    runtime().ReleaseActivation();
    ExpectInt("Coins", 250);
    EXPECT_EQ(runtime().application().requestedResolution().width, 800);
    EXPECT_EQ(runtime().application().requestedResolution().height, 480);
}

TEST_F(FirstRunTest, ErasingTheStoreAndStartingTheMenuAgainGivesTheFreshInstallState) {
    // Both erase controls go through the same cycle. Each empties the store at once, and the
    // values come back only with the next launch.
    for (int control = 0; control < 2; ++control) {
        SCOPED_TRACE(control == 0 ? "MainUtility.ResetPref" : "PlayerPrefReset.ResetPlayerPref");
        auto* utility = Launch();
        prefs().SetInt("Coins", 12);
        prefs().SetInt("LevelID", 3);
        if (control == 0)
            utility->ResetPref();
        else
            MakeWith<PlayerPrefReset>("Reset")->ResetPlayerPref();
        EXPECT_TRUE(prefs().Entries().empty());
        Relaunch();
        Launch();
        ExpectFreshInstall();
        // LevelID is not one of the first-run values, so it stays gone after the erase.
        EXPECT_FALSE(prefs().HasKey("LevelID"));
    }
}

TEST_F(FirstRunTest, ObjectControlsShowHideAndFlip) {
    auto* utility = Launch();
    auto* panel = Make("Panel");
    utility->SetFalse(panel);
    EXPECT_FALSE(panel->activeSelf());
    utility->ToggleObject(panel);
    EXPECT_TRUE(panel->activeSelf());
    utility->ToggleObject(panel);
    EXPECT_FALSE(panel->activeSelf());
    utility->SetTrue(panel);
    EXPECT_TRUE(panel->activeSelf());
    utility->SetTrue(nullptr);  // an unwired control does nothing

    auto* loading = Make("Loading");
    loading->SetActive(false);
    utility->Loading = loading;
    utility->LoadLevel("Level");
    EXPECT_TRUE(loading->activeSelf());
    Step();
    EXPECT_FALSE(runtime().sceneLoadPending()) << "it only shows the overlay";
}

}  // namespace
