/*
 * Tests a rating prompt, a paged tutorial and the store page setting in a live runtime. Settings
 * are applied before each test body, so the one link that may open is known. The prompt's level
 * comes from the stored preferences, and a rating stored there outlives a relaunch, unlike the
 * runtime's objects. The settings loader is driven through a real file, rewritten for each case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/game_settings.h"
#include "game/rate_script.h"
#include "shell/rate_game.h"
#include "shell/tutorial_text.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

constexpr const char* kStorePage = "market://details?id=com.cryptshot.game";

class RateTutorialTest : public ShellFixture {
protected:
    void SetUp() override {
        GameSettings settings;
        settings.storePage = kStorePage;
        GameSettings::Apply(runtime(), settings);
    }
    // The level is stored first and the panel assigned while activation is held, so both are in
    // place before the prompt starts running.
    RateScript* MakePrompt(int levelID) {
        prefs().SetInt("LevelID", levelID);
        runtime().HoldActivation();
        auto* rate = MakeWith<RateScript>("RateUs");
        rate->rateusPanel = Panel("RateUsPanel", false);
        runtime().ReleaseActivation();
        return rate;
    }
};

TEST_F(RateTutorialTest, ThePromptComesASecondIntoEveryFourthLevelButTheFirstAndTwelve) {
    for (int level : {0, 4, 6, 8, 12, 16, 20, 44})
        EXPECT_EQ(RateScript::PromptLevel(level), level % 4 == 0 && level != 0 && level != 12) << level;
    auto* rate = MakePrompt(4);
    // Only whole frames run: 0.99 s is 59.4 frames, so 60 run, and 0.02 s is 1.2, so 2 more run.
    // The panel must be hidden after frame 60 and shown by frame 62.
    StepSeconds(0.99f);
    EXPECT_FALSE(rate->rateusPanel->activeSelf());
    StepSeconds(0.02f);
    EXPECT_TRUE(rate->rateusPanel->activeSelf());
}

TEST_F(RateTutorialTest, RatingOpensTheStorePageAndEndsThePromptForGood) {
    auto* rate = MakePrompt(4);
    MakeWith<RateGame>("RateButton")->PressRateBtn();
    EXPECT_EQ(runtime().application().openedLinks().size(), 1u);
    EXPECT_EQ(prefs().GetInt("RateUs"), 0) << "the plain button remembers nothing";
    rate->PressRateBtn();
    EXPECT_EQ(runtime().application().openedLinks().back(), kStorePage);
    EXPECT_EQ(prefs().GetInt("RateUs"), 1);
    Relaunch();
    // Level 8 would bring the prompt by itself, so the stored RateUs is what keeps the panel
    // hidden. Relaunch destroyed the first runtime, so rate must not be used from here on.
    auto* later = MakePrompt(8);
    StepSeconds(2);
    EXPECT_FALSE(later->rateusPanel->activeSelf());
}

TEST_F(RateTutorialTest, NinePagesWalkForwardToTheLastAndBackToTheFirst) {
    runtime().HoldActivation();
    auto* tutorial = MakeWith<tutorialText>("Tutorial");
    // Indices run from 0 to 8, so eight steps reach the last page. All start hidden, so a visible
    // page was shown by the tutorial.
    for (int p = 0; p < 9; ++p) tutorial->TutorialText.push_back(Panel("Page" + std::to_string(p), false));
    tutorial->NextButton = Make("Next");
    tutorial->PreviousButton = Make("Previous");
    runtime().ReleaseActivation();
    Step();
    EXPECT_TRUE(tutorial->TutorialText[0]->activeSelf());
    EXPECT_FALSE(tutorial->PreviousButton->activeSelf());
    for (int i = 0; i < 8; ++i) tutorial->NextMessage();
    EXPECT_EQ(tutorial->ID, 8);
    EXPECT_TRUE(tutorial->TutorialText[8]->activeSelf());
    EXPECT_FALSE(tutorial->TutorialText[7]->activeSelf());
    EXPECT_FALSE(tutorial->NextButton->activeSelf());
    for (int i = 0; i < 8; ++i) tutorial->PreviousMessage();
    EXPECT_EQ(tutorial->ID, 0);
    EXPECT_TRUE(tutorial->TutorialText[0]->activeSelf());
    EXPECT_FALSE(tutorial->PreviousButton->activeSelf());
    EXPECT_TRUE(tutorial->NextButton->activeSelf());
}

TEST_F(RateTutorialTest, ATutorialWithoutPagesOnlyMovesItsButtons) {
    auto* tutorial = MakeWith<tutorialText>("Tutorial");
    Step();
    tutorial->NextMessage();
    tutorial->PreviousMessage();
    EXPECT_EQ(tutorial->ID, 0);
}

TEST_F(RateTutorialTest, TheStorePageSettingIsCheckedAndIsTheOnlyLinkAllowed) {
    const auto file = dataDir() / "game.json";
    // The temporary stream closes at the end of the statement, so the whole text is written before
    // Load reads it.
    auto write = [&](const char* text) { std::ofstream(file) << text; };
    GameSettings s;
    std::string error;
    EXPECT_TRUE(GameSettings::Load(dataDir() / "absent.json", s, error));
    write(R"({"storePage": "market://details?id=com.cryptshot.game"})");
    ASSERT_TRUE(GameSettings::Load(file, s, error)) << error;
    EXPECT_EQ(s.storePage, kStorePage);
    for (const char* bad : {R"({"storePage": "file:///etc/passwd"})", R"({"storePage": "https://x y"})",
                            R"({"storePage": 3})", "not json"}) {
        write(bad);
        GameSettings t;
        EXPECT_FALSE(GameSettings::Load(file, t, error)) << bad;
        EXPECT_NE(error.find("game.json"), std::string::npos) << error;
    }
    write(R"({"storePage": "market://details?id=com.cryptshot.game", "adAppKy": "5e1c0a7b"})");
    EXPECT_FALSE(GameSettings::Load(file, s, error)) << "a misspelt key is refused, not ignored";
    EXPECT_NE(error.find("game.json: /adAppKy: "), std::string::npos) << error;
    // The settings loaded into s are never applied, so the page from SetUp is still in force here.
    EXPECT_FALSE(runtime().application().OpenURL("https://elsewhere.example"));
}

}  // namespace
}  // namespace shell_test
