/*
 * Covers the path from picking a level to seeing it. LevelSelect opens tiles according to
 * LevelNum, keeps the choice in tempID and writes it to LevelID when play is pressed, and
 * LevelLoader then shows the matching level object. Two other lock displays, each with its own
 * store keys, are checked at the end. Tests set the store before the components wake, since the
 * displays are worked out from it at startup.
 */
#include <gtest/gtest.h>

#include "game/flag_store.h"
#include "shell/level_loader.h"
#include "shell/level_lock_unlock.h"
#include "shell/level_select.h"
#include "shell/level_selector.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class LevelSelectTest : public ShellFixture {
protected:
    // A screen of `levels` buttons, each with its lock, number and marker.
    LevelSelect* MakeScreen(int levels) {
        // The lists must be full before the screen wakes, so all tiles are built while activation
        // is held.
        runtime().HoldActivation();
        auto* screen = MakeWith<LevelSelect>("LevelSelect");
        for (int i = 0; i < levels; ++i) {
            auto* button = Make("Level" + std::to_string(i + 1), &screen->gameObject());
            auto* b = button->AddComponent<engine::Button>();
            // Every tile starts out locked: button off, lock shown, number and marker hidden. An
            // open tile in a test is therefore the screen's own doing.
            b->interactable = false;
            screen->levelButton.push_back(b);
            screen->Locks.push_back(Make("Lock", button));
            screen->Numbers.push_back(Panel("Number", false, button));
            screen->Selected.push_back(Panel("Selected", false, button));
        }
        runtime().ReleaseActivation();
        return screen;
    }
    void AddScene(const std::string& name) {
        // The scene builds nothing and just reports success, which is enough to test loading by
        // name.
        runtime().AddSceneToBuild(name, [](engine::Runtime&, engine::Scene&) { return true; });
    }
};

TEST_F(LevelSelectTest, TheLevelsBelowLevelNumOpenAndTheRestKeepTheirLocks) {
    prefs().SetInt("LevelNum", 3);
    auto* screen = MakeScreen(5);
    Step();
    EXPECT_EQ(screen->temp, 3);
    for (int i = 0; i < 5; ++i) {
        // With LevelNum 3 the indexes 0, 1 and 2 are open, so index 3 is the first locked one.
        const bool open = i < 3;
        EXPECT_EQ(screen->levelButton[i]->interactable, open) << i;
        EXPECT_EQ(screen->Locks[i]->activeSelf(), !open) << i;
        EXPECT_EQ(screen->Numbers[i]->activeSelf(), open) << i;
        EXPECT_EQ(screen->Selected[i]->activeSelf(), open) << i;
    }
}

TEST_F(LevelSelectTest, ALevelNumPastTheListsOpensEveryLevel) {
    // Far more than the four tiles, so opening levels has to stop at the end of the lists.
    prefs().SetInt("LevelNum", 46);
    auto* screen = MakeScreen(4);
    Step();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(screen->levelButton[i]->interactable);
}

TEST_F(LevelSelectTest, OnlyAnOpenLevelIsChosenAndEveryChoiceRemovesTheBanner) {
    prefs().SetInt("LevelNum", 3);
    auto* screen = MakeScreen(6);
    Step();
    screen->SelectLevel(2);
    EXPECT_EQ(screen->tempID, 2);
    // 5 and 3 are locked, and -1 and 99 lie outside the list. None of them may change the choice.
    for (int id : {5, 3, -1, 99}) {
        screen->SelectLevel(id);
        EXPECT_EQ(screen->tempID, 2) << id;
    }
    // One accepted and four refused choices: the banner call is made before or regardless of the
    // check.
    EXPECT_EQ(hooks().destroyBannerCalls, 5);
}

TEST_F(LevelSelectTest, TheChosenLevelsTileCarriesTheMark) {
    prefs().SetInt("LevelNum", 3);
    auto* screen = MakeScreen(5);
    engine::GameObject* mark = Panel("ChosenMark", false, &screen->gameObject());
    screen->chosenMark = mark;
    Step();
    // The play control would start level 0 until another is chosen: its tile is marked.
    EXPECT_TRUE(mark->activeSelf());
    // The mark is moved by giving it a new parent, so one object serves all the tiles.
    EXPECT_EQ(mark->transform().parent(), &screen->levelButton[0]->transform());
    screen->SelectLevel(2);
    EXPECT_EQ(mark->transform().parent(), &screen->levelButton[2]->transform());
    screen->SelectLevel(4);  // locked: the mark stays where the choice is
    EXPECT_EQ(mark->transform().parent(), &screen->levelButton[2]->transform());
}

TEST_F(LevelSelectTest, PlayStoresTheChoiceAndStartsTheLevelScene) {
    AddScene("Menu");
    AddScene("Level");
    ASSERT_TRUE(runtime().LoadSceneNow(0));
    prefs().SetInt("LevelNum", 3);
    // A leftover value that play must overwrite with 0, even though no tile was chosen.
    prefs().SetInt("LevelID", 7);
    auto* screen = MakeScreen(3);
    screen->inGarage = true;
    screen->levelName = "Level";
    screen->loading = Panel("Loading", false);
    Step();
    screen->SelectLevelNow();  // nothing chosen: level 0
    EXPECT_EQ(prefs().GetInt("LevelID", -1), 0);
    EXPECT_TRUE(screen->loading->activeSelf());
    // The load is carried out in the next frame, after the overlay is already on.
    Step();
    EXPECT_EQ(runtime().activeSceneName(), "Level");

    // The level scene's own screen reloads the level scene.
    auto* again = MakeScreen(3);
    Step();
    again->SelectLevel(1);
    again->SelectLevelNow();
    Step();
    EXPECT_EQ(runtime().activeSceneName(), "Level");
    EXPECT_EQ(prefs().GetInt("LevelID"), 1);
    // The scene name is the same before and after, so the vanished screen object is the proof of a
    // real reload.
    EXPECT_EQ(Count("LevelSelect"), 0) << "the scene started again";
}

TEST_F(LevelSelectTest, TheLoaderShowsTheStoredLevelAndNeverIndexesOutsideItsList) {
    struct Case {
        int levelID, shown;
    };
    // The index is clamped to the list: with four levels, 4 and 99 give 3 and -5 gives 0. An empty
    // list has no valid index and gives -1.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{99, 3}, Case{-5, 0}}) {
        EXPECT_EQ(LevelLoader::ShownIndex(c.levelID, 4), c.shown) << c.levelID;
    }
    EXPECT_EQ(LevelLoader::ShownIndex(0, 0), -1);

    prefs().SetInt("LevelID", 9);
    runtime().HoldActivation();
    auto* loader = MakeWith<LevelLoader>("LevelLoader");
    for (int i = 0; i < 4; ++i) loader->Levels.push_back(Make("Level" + std::to_string(i + 1)));
    runtime().ReleaseActivation();
    // All four levels were made active. An ID of 9 clamps to index 3, and the rest are switched
    // off during activation, without a frame being stepped.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loader->Levels[i]->activeSelf(), i == 3) << i;
}

TEST_F(LevelSelectTest, TheTutorialShowsOnTheFirstLevelLoadOnly) {
    RegisterPopup("Tutorial");
    auto* launcher = MakeWith<PopUpScript>("PopUps");
    MakeWith<LevelLoader>("LevelLoader")->TutorialPopUpRef = launcher;
    Step();
    EXPECT_TRUE(Shown("Tutorial"));
    EXPECT_EQ(prefs().GetInt("TutorialAlreadyShown"), 1);
    // The flag is read back from the store after the relaunch. The second loader has no launcher
    // wired and only logs that the tutorial was seen.
    Relaunch();
    MakeWith<LevelLoader>("LevelLoader");
    Step();
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "Seen"));
}

TEST_F(LevelSelectTest, TheTagLockDisplayLocksEveryButtonAfterTheFirstAndCopesWithoutLocks) {
    runtime().HoldActivation();
    auto* selector = MakeWith<LevelSelector>("Selector");
    for (int i = 0; i < 3; ++i) selector->levelButtons.push_back(MakeWith<engine::Button>("B" + std::to_string(i)));
    runtime().ReleaseActivation();
    EXPECT_TRUE(selector->levelButtons[0]->interactable);
    EXPECT_FALSE(selector->levelButtons[1]->interactable);
    EXPECT_FALSE(selector->levelButtons[2]->interactable);

    prefs().SetInt("levelReached", 3);
    // There is a single lock for two newly opened levels, so the second one already finds none to
    // take.
    auto* lock = Make("LockA");
    lock->SetTag("Lock");
    selector->LevelSelection();
    EXPECT_TRUE(selector->levelButtons[1]->interactable);
    EXPECT_FALSE(lock->activeSelf()) << "each open level takes one lock away";
    selector->LevelSelection();  // no shown lock left: skipped
}

TEST_F(LevelSelectTest, TheTenImageDisplayFollowsTheHighestPassedLevel) {
    prefs().SetString("level1Status", "unlock");
    // Level 2 has no status at all. The highest passed level decides alone, so 3 gives a stored
    // level of 4 and images 1 to 4 are hidden.
    prefs().SetString("level3Status", "unlock");
    runtime().HoldActivation();
    auto* display = MakeWith<level_lock_unlock>("Locks");
    // The ten images are separate fields, so pointers to them let the loops fill and check them by
    // index.
    engine::Ref<engine::GameObject>* images[] = {&display->img1, &display->img2, &display->img3, &display->img4,
                                                 &display->img5, &display->img6, &display->img7, &display->img8,
                                                 &display->img9, &display->img10};
    for (int i = 0; i < 10; ++i) *images[i] = Make("img" + std::to_string(i + 1));
    runtime().ReleaseActivation();
    Step();
    EXPECT_EQ(prefs().GetInt("level"), 4);
    EXPECT_FALSE((*images[0])->activeSelf()) << "hidden by level 1";
    for (int i = 1; i < 4; ++i) EXPECT_FALSE((*images[i])->activeSelf()) << i;
    for (int i = 4; i < 10; ++i) EXPECT_TRUE((*images[i])->activeSelf()) << i;
}

}  // namespace
}  // namespace shell_test
