// A new player's first minutes, through the real front end: SDL's mouse and key events
// into the game's own menu and level scenes, in a 1280 x 720 window. The tutorial is
// paged and closed by clicks, PAUSE is clicked, and none of it fires the gun or turns
// the view; a win reads LEVEL COMPLETE over a grid that shows the next level open;
// Escape walks back one step at a time.

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "app/register_all_types.h"
#include "desktop_fixture.h"
#include "game/game_settings.h"
#include "input/input_config_startup.h"
#include "input/input_manager.h"
#include "input/u_input.h"
#include "level/destructable.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/devices/device_input.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/hud_manager.h"

namespace engine::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class GameFlowTest : public DesktopTest {
protected:
    void SetUp() override {
        RegisterAllTypes(TypeRegistry::Instance());
        UInput::ResetProcessState();
        windowWidth = kWidth;
        windowHeight = kHeight;
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        std::vector<std::string> errors;
        ASSERT_TRUE(ContentLibrary::Mount(runtime(), std::filesystem::path(CRYPTSHOT_CONTENT_DIR), errors));
        GameSettings settings;
        std::string error;
        const std::filesystem::path content = CRYPTSHOT_CONTENT_DIR;
        ASSERT_TRUE(GameSettings::Load(content / "settings" / "game.json", settings, error)) << error;
        GameSettings::Apply(runtime(), settings);
        StartGameInput(runtime());
        ASSERT_TRUE(runtime().LoadSceneNow(0));
        Frames(10);
    }
    void TearDown() override {
        DesktopTest::TearDown();
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kWidth, kHeight);
    }
    // A press and a release at a point of the window (top-left origin, as SDL has it).
    void Click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
        Frame(kWidth, kHeight);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
        Frame(kWidth, kHeight);
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
        Frames(2);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        Frame(kWidth, kHeight);
        e.type = SDL_KEYUP;
        Push(e);
        Frames(20);  // a popup's clip
    }
    void Look(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 640;
        e.motion.y = 360;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
        Frames(2);
    }
    bool Shown(const char* path) {
        GameObject* o = runtime().FindByPath(path);
        return o && o->activeInHierarchy();
    }
    std::string Bullets() {
        auto* hud = runtime().FindObjectOfType<Halberd::UI::HUDManager>();
        return hud && hud->BulletCount() ? hud->BulletCount()->text : "";
    }
    // From the menu to level 1, as a player clicks it.
    void PlayLevelOne() {
        Click(640, 320);  // PLAY
        Click(104, 150);  // the first level
        Click(640, 670);  // PLAY
        for (int i = 0; i < 300 && runtime().activeSceneName() != "Level"; ++i) Frame(kWidth, kHeight);
        ASSERT_EQ(runtime().activeSceneName(), "Level");
        Frames(30);
    }
};

TEST_F(GameFlowTest, TheTutorialAndPauseAreClickedWithoutFiringOrTurning) {
    PlayLevelOne();
    ASSERT_TRUE(Shown("Canvas/PopUps/Tutorial"));
    const std::string full = Bullets();
    ASSERT_FALSE(full.empty());
    for (int page = 0; page < 8; ++page) Click(807, 460);  // ">"
    EXPECT_TRUE(Shown("Canvas/PopUps/Tutorial/Page9"));
    Click(639, 460);  // CLOSE
    Frames(20);
    EXPECT_FALSE(Shown("Canvas/PopUps/Tutorial"));
    EXPECT_EQ(Bullets(), full);

    // The cursor is free until the view is clicked; PAUSE takes its click.
    EXPECT_FALSE(runtime().devices().cursorLocked());
    Click(1195, 52);
    Frames(20);
    ASSERT_TRUE(Shown("Canvas/PopUps/Pause"));
    EXPECT_EQ(Bullets(), full);
    auto* hud = runtime().FindObjectOfType<Halberd::UI::HUDManager>();
    Transform& rig = hud->player->root();
    const Quaternion body = rig.rotation();
    Look(300, -120);
    Look(-80, 200);
    EXPECT_EQ(rig.rotation(), body);

    // Escape closes the pause; the next click in the view takes the mouse back, silently.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown("Canvas/PopUps/Pause"));
    Click(640, 300);
    EXPECT_TRUE(runtime().devices().cursorLocked());
    EXPECT_EQ(Bullets(), full);
    Look(200, 0);
    EXPECT_NE(rig.rotation(), body) << "mouse look is back";
}

TEST_F(GameFlowTest, AWinReadsLevelCompleteAndOpensLevelTwoOnTheGrid) {
    PlayLevelOne();
    Click(639, 460);  // the tutorial's CLOSE
    std::vector<Destructable*> skulls;
    runtime().FindObjectsOfType(skulls);
    ASSERT_EQ(skulls.size(), 3u);
    for (Destructable* skull : skulls) skull->Enemyhealth = 0;
    Frames(5);
    ASSERT_TRUE(Shown("Canvas/LevelFinish/Reward_CoinPanel"));
    auto* title = runtime().FindByPath("Canvas/LevelFinish/Reward_CoinPanel/Title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "LEVEL COMPLETE");
    auto* level2 = runtime().FindByPath("Canvas/LevelFinish/LevelSelect/Level2")->GetComponent<Button>();
    EXPECT_TRUE(level2->interactable);
    EXPECT_FALSE(Shown("Canvas/LevelFinish/LevelSelect/Level2/Lock"));
    // The grid's second tile, then PLAY: level 2.
    Click(671, 184);
    Click(896, 614);
    for (int i = 0; i < 300 && Shown("Levels/Level1"); ++i) Frame(kWidth, kHeight);
    Frames(5);
    EXPECT_TRUE(Shown("Levels/Level2"));
}

TEST_F(GameFlowTest, EscapeWalksBackOneStepAtATimeFromTheSettingsOverThePause) {
    PlayLevelOne();
    Click(639, 460);  // the tutorial's CLOSE
    Click(1195, 52);  // PAUSE
    Frames(20);
    Click(640, 384);  // the pause popup's SETTINGS
    Frames(20);
    ASSERT_TRUE(Shown("Canvas/PopUps/Settings"));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown("Canvas/PopUps/Settings"));
    EXPECT_TRUE(Shown("Canvas/PopUps/Pause"));
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Shown("Canvas/PopUps/Pause"));
    EXPECT_FALSE(Shown("Canvas/PopUps/QuitGame"));
    EXPECT_EQ(runtime().time().timeScale(), 1);
    // With nothing open, Escape is the level's own back: the pause again.
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Shown("Canvas/PopUps/Pause"));
}

}  // namespace
}  // namespace engine::test
