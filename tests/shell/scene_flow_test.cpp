/*
 * Tests moving between a menu and a level, and the popups and quit request raised along the way.
 * Small scene builders stand in for the real scenes and run again on each load, so scene objects
 * are new each time while the first game manager lives on. Pausing is shared state: a flag on that
 * manager plus the runtime's time scale, and the tests check that both are reset however a level
 * is left. The popup tests build no scenes and work with objects made directly in the fixture's
 * empty one.
 */
#include <gtest/gtest.h>

#include "platform/ui/popup.h"
#include "shell/dump_script.h"
#include "shell/exit_manager.h"
#include "shell/pause.h"
#include "shell/scene_script.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class SceneFlowTest : public ShellFixture {
protected:
    // A two-scene build: the menu (with its game manager and the gun-screen button of
    // DumpScript) and a level with the pause controls.
    void BuildScenes() {
        // Build order gives the indices used by Load: the menu is 0 and the level is 1.
        runtime().AddSceneToBuild("Menu", [this](engine::Runtime& rt, engine::Scene& scene) {
            rt.CreateObjectIn(scene, "GameManager")->AddComponent<GameManager>();
            auto* gunsButton = rt.CreateObjectIn(scene, "GunsButton")->AddComponent<engine::Button>();
            // Each menu build makes a new button, but the count lives in the fixture, so it adds
            // up clicks over all menu starts.
            gunsButton->onClick.AddListener([this] { ++gunScreenOpened; });
            rt.CreateObjectIn(scene, "Flow")->AddComponent<DumpScript>()->btn = gunsButton;
            return true;
        });
        runtime().AddSceneToBuild("Level", [](engine::Runtime& rt, engine::Scene& scene) {
            auto* flow = rt.CreateObjectIn(scene, "Flow");
            flow->AddComponent<Pause>();
            flow->AddComponent<SceneScript>();
            return true;
        });
        ASSERT_TRUE(runtime().LoadSceneNow(0));
        Step();
    }
    // Both scenes have an object called Flow, but only the level's carries a Pause, so the level
    // must be the active scene.
    Pause* LevelPause() { return runtime().Find("Flow")->GetComponent<Pause>(); }
    // What the level's pause control does.
    void PauseLevel() {
        // The flag and the time scale are set together because a paused level means both. A
        // manager must already exist, so BuildScenes comes first.
        GameManager::Instance()->Pause1 = true;
        runtime().time().SetTimeScale(0);
    }
    void Load(int index) {
        runtime().LoadScene(index);
        Step(2);  // applied at the end of the first frame, started in the second
    }

    int gunScreenOpened = 0;
};

TEST_F(SceneFlowTest, TheFirstManagerSurvivesEveryLoadAndCopiesRemoveThemselves) {
    BuildScenes();
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(prefs().GetFloat("HealthBar"), 100) << "a fresh install stores the default energy";
    EXPECT_EQ(hooks().startMessagingCalls, 1);
    // 40 differs from the default of 100, so a later copy that overwrote the energy would be
    // noticed.
    first->Health = 40;
    Load(1);
    // Building the menu again makes a second manager, and the extra step gives that copy time to
    // remove itself before the count.
    Load(0);
    Step();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(Count("GameManager"), 1);
    EXPECT_FLOAT_EQ(first->Health, 40) << "the first one's energy stays in force";
    EXPECT_EQ(hooks().startMessagingCalls, 1) << "only the surviving manager starts messaging";
}

TEST_F(SceneFlowTest, HomeFromAPauseLoadsTheMenuRunning) {
    BuildScenes();
    Load(1);
    PauseLevel();
    LevelPause()->Home_Return();
    Step();
    EXPECT_EQ(runtime().activeSceneIndex(), 0);
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1);
    EXPECT_FALSE(GameManager::Instance()->Pause1);
}

TEST_F(SceneFlowTest, ResumeOnlyActsWhilePaused) {
    BuildScenes();
    Load(1);
    // 0.5 is neither the paused 0 nor the running 1, so a wrongful pause or resume would both
    // show.
    runtime().time().SetTimeScale(0.5f);
    LevelPause()->Resume_Btn();
    LevelPause()->LevelFailedResume();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.5f) << "not paused: nothing changes";
    EXPECT_FALSE(logs().Contains(engine::LogLevel::Info, "Resume_Btn loaded"));
    PauseLevel();
    LevelPause()->Resume_Btn();
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1);
    EXPECT_FALSE(GameManager::Instance()->Pause1);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "Resume_Btn loaded"));
}

TEST_F(SceneFlowTest, LeavingAPausedLevelAnyOtherWayStillStartsTheNextSceneUnpaused) {
    BuildScenes();
    Load(1);
    PauseLevel();
    runtime().ReloadActiveScene();  // the level's own level select
    Step();
    EXPECT_FALSE(GameManager::Instance()->Pause1);
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1);
    // The reload has cleared the pause, so the level is paused afresh to test the second way out.
    PauseLevel();
    runtime().Find("Flow")->GetComponent<SceneScript>()->SceneChange_toGunSelection();
    Load(0);
    EXPECT_FALSE(GameManager::Instance()->Pause1);
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 1);
}

TEST_F(SceneFlowTest, TheMenuAfterALevelHasItsCursorBack) {
    BuildScenes();
    Load(1);
    // The cursor belongs to the runtime's devices, not to a scene, so its state would carry over
    // into the menu unless something reset it.
    runtime().devices().SetCursorLocked(true);  // what the rig's mouse look does
    runtime().devices().SetCursorVisible(false);
    Load(0);
    EXPECT_FALSE(runtime().devices().cursorLocked());
    EXPECT_TRUE(runtime().devices().cursorVisible());
}

TEST_F(SceneFlowTest, TheGunScreenShiftOpensTheGunScreenOnEveryLaterMenuStart) {
    BuildScenes();
    EXPECT_EQ(gunScreenOpened, 0);
    Load(1);
    runtime().Find("Flow")->GetComponent<SceneScript>()->SceneChange_toGunSelection();
    EXPECT_EQ(hooks().destroyBannerCalls, 1);
    Load(0);
    EXPECT_EQ(gunScreenOpened, 1);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "Enters"));
    // This round trip asks for no gun screen, so the count going from 1 to 2 comes from the
    // earlier request alone.
    Load(1);
    Load(0);
    EXPECT_EQ(gunScreenOpened, 2) << "the flag is never cleared";
}

TEST_F(SceneFlowTest, TheBackButtonShowsTheQuitPopupAndConfirmingQuits) {
    RegisterPopup("QuitGame");
    auto* launcher = MakeWith<PopUpScript>("PopUps");
    auto* exit = MakeWith<ExitManager>("ExitManager");
    exit->popref = launcher;
    Step();
    EXPECT_FALSE(Shown("QuitGame"));
    // The key is only fed here; the following step is the frame in which the exit manager sees it.
    feeder().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(Shown("QuitGame"));
    EXPECT_EQ(launcher->m_popup.get(), engine::PopupDatabase::Of(runtime()).current());
    // Called directly in place of the popup's confirm button. Quitting is recorded as a request,
    // so the runtime is still there to be checked.
    exit->QuitGame();
    EXPECT_TRUE(runtime().application().quitRequested());
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "GameIsClosing"));
}

TEST_F(SceneFlowTest, TheLauncherShowsEachNamedPopupAndNothingForAMissingOne) {
    for (const char* name : {"Pause", "RefillHealth", "GetNewGun", "Welcome", "Tutorial"}) RegisterPopup(name);
    auto* launcher = MakeWith<PopUpScript>("PopUps");
    Step();
    // Pairs each show method with the name its popup is registered under, as the two can differ:
    // DialoguePopUp shows GetNewGun. Every call must show its popup at once, with no frame
    // stepped.
    const std::pair<void (PopUpScript::*)(), const char*> shows[] = {
        {&PopUpScript::PauseShowPopup, "Pause"},
        {&PopUpScript::RefillHealthShowPopup, "RefillHealth"},
        {&PopUpScript::DialoguePopUp, "GetNewGun"},
        {&PopUpScript::Welcome, "Welcome"},
        {&PopUpScript::ControlsTutorial, "Tutorial"}};
    for (const auto& [show, name] : shows) {
        (launcher->*show)();
        EXPECT_TRUE(Shown(name)) << name;
    }
    // A failed show must also empty m_popup, which until now held the Tutorial popup.
    launcher->CloseGame();  // "QuitGame" is not registered here
    EXPECT_FALSE(launcher->m_popup);
    launcher->TerminatePopUp();  // nothing shown: nothing to hide
    launcher->Welcome();
    // The pointer is taken before the hide, so the check does not depend on what m_popup holds
    // afterwards. No frame runs between, so the popup is caught while still hiding.
    engine::Popup* welcome = launcher->m_popup.get();
    launcher->TerminatePopUp();
    EXPECT_EQ(welcome->phase(), engine::Popup::Phase::Hiding);
}

}  // namespace
}  // namespace shell_test
