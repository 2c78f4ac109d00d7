#pragma once
// The autoplay bot: plays the game as a person at the keyboard and mouse would. Before
// each frame it looks at what the last frame showed (the camera's view through the
// engine's rays, the HUD figures, the buttons on screen) and queues keys, mouse axes
// and pointer clicks on the device layer, exactly as the desktop front end does. It
// never moves an object, writes the store or calls a game operation.
//
// In the menu it takes the armoury first (buys the next gun when the wallet allows,
// then carries the best gun it owns), picks the highest open level and plays it. In a
// level it aims with a reaction time and an aim error, fires in bursts, reloads, turns
// on a soldier that shoots it, backs away when low and walks the navigation mesh to
// find skulls it cannot see. After each level it goes back to the menu and reads the
// wallet. The same seed plays the same run, frame for frame.

#include <array>
#include <cstdint>
#include <vector>

#include "bot/bot_eyes.h"
#include "bot/bot_screen.h"
#include "bot/bot_settings.h"
#include "bot/level_result.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/devices/key_code.h"
#include "platform/devices/scripted_feeder.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh_path.h"

namespace engine {
class Camera;
class GameObject;
class Runtime;
class Text;
}  // namespace engine

class BotPlayer {
public:
    BotPlayer(engine::Runtime& runtime, const BotSettings& settings, std::uint64_t seed);

    // Reads the last frame and queues the input of the next; `dt` is the frame's real time.
    void BeforeFrame(float dt);

    // Every level asked for was played and reported, or the bot gave up (see stuck()).
    bool done() const { return done_; }
    // Nothing it knows how to play showed up: no menu, no level.
    bool nothingToPlay() const { return nothingToPlay_; }
    // It stopped without playing every level: why, else empty.
    const char* stuck() const { return stuck_; }
    const std::vector<LevelResult>& results() const { return results_; }
    const BotSettings& settings() const { return settings_; }

private:
    enum class Screen { Unknown, Popup, LevelOver, InLevel, Armoury, LevelSelect, MainMenu };
    enum class Key { W, A, S, D, Fire, Count };
    struct Remembered {
        engine::Ref<engine::GameObject> skull;
        engine::Vector3 position;
    };

    Screen ReadScreen(engine::Vector2& popupButton) const;
    void Menu(Screen screen, engine::Vector2 popupButton);
    void Armoury();
    void LevelSelect();
    void Click(engine::Vector2 at);
    bool ClickButton(const char* caption);

    void EnterLevel();
    void Play(float dt);
    void FindHud();
    void ReadHud(const engine::Camera& camera);
    void Remember();
    const SeenThing* ChooseTarget(const engine::Camera& camera) const;
    float AimAt(const engine::Camera& camera, const engine::Vector3& point, float dt, bool react);
    void Turn(float yawDegrees, float pitchDegrees);
    void Fire(bool want, float toleranceDegrees, float errorDegrees);
    void Reload(bool hasTarget);
    void Move(const engine::Camera& camera, bool hasTarget);
    void Walk(const engine::Camera& camera, engine::Vector3 direction);
    void LevelOver();
    void FinishInMenu();

    void Hold(Key key, bool down);
    void ReleaseAll();
    float Gaussian();
    float Between(float low, float high) { return random_.Range(low, high); }

    engine::Runtime& runtime_;
    BotSettings settings_;
    engine::Random random_;
    engine::ScriptedFeeder hands_;
    BotEyes eyes_;
    BotScreen screen_;

    float clock_ = 0;
    std::int64_t frame_ = 0;
    int scene_ = -2;
    bool done_ = false;
    bool nothingToPlay_ = false;
    const char* stuck_ = nullptr;
    bool everPlayable_ = false;
    float progressAt_ = 0;
    std::vector<LevelResult> results_;

    // hands
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    bool releaseClick_ = false;
    float nextClickAt_ = 0;
    float unlockAt_ = -1;

    // menu
    bool armouryVisited_ = false;
    bool armouryBack_ = false;
    bool bought_ = false;
    int chosenLevel_ = 0;
    bool pendingResult_ = false;

    // level
    bool inLevel_ = false;
    bool levelOver_ = false;
    float levelOverSince_ = -1;
    LevelResult current_;
    engine::Ref<engine::Text> bulletsLabel_, spareLabel_, healthLabel_, timerLabel_;
    int bullets_ = -1, spare_ = -1, health_ = -1, timeLeft_ = 0, magazineSeen_ = 0;
    float attackedAt_ = -100;
    engine::Ref<engine::GameObject> target_;
    float reactUntil_ = 0;
    engine::Vector2 aimOffset_;  // degrees of yaw and pitch beside the point aimed at
    bool firing_ = false;
    float fireUntil_ = 0, pauseUntil_ = 0;
    float reloadedAt_ = -100;
    std::vector<Remembered> skulls_;
    bool soldierKnown_ = false;
    engine::Vector3 soldierAt_;
    float soldierSeenAt_ = -100;
    float scanned_ = 0;
    int exploreSpot_ = 0;
    float pathAt_ = -100;
    engine::NavMeshPath path_;
    engine::Vector3 goal_;
    bool walking_ = false;
};
