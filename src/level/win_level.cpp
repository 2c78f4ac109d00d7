/*
 * Carries out a level's win and records progress. OnStart hides the end panel; WinLevels, called
 * by TargetCount::GameComplete before it pays the coins, plays the witch's end, shows the panel
 * and may open the next level.
 */
#include "level/win_level.h"

#include "game/save_keys.h"
#include "level/witch_hit.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void WinLevel::OnStart() {
    if (LevelFinish) LevelFinish->SetActive(false);
}

void WinLevel::WinLevels() {
    if (witchcry) witchcry->Play();
    if (die) die->WitchDeath();
    log().Info("WinLevel: level won");
    if (LevelFinish) LevelFinish->SetActive(true);
    engine::PrefsStore& store = prefs();
    const int levelId = SaveKeys::GetInt(store, SaveKeys::LevelID);
    const int levelNum = SaveKeys::GetInt(store, SaveKeys::LevelNum);
    // Only winning the newest open level opens another; replays pay but unlock nothing.
    if (levelId + 1 != levelNum) return;
    SaveKeys::AddInt(store, SaveKeys::LevelNum, 1);
    SaveKeys::AddInt(store, SaveKeys::PassedLevels, 1);
}

void WinLevel::LevelComplete() {
    if (LevelFinish) LevelFinish->SetActive(true);
}

void WinLevel::Register(engine::TypeRegistry& r) {
    r.Component<WinLevel>("WinLevel")
        .Field("LevelFinish", &WinLevel::LevelFinish)
        .Field("witchcry", &WinLevel::witchcry)
        .Field("LoadingAds", &WinLevel::LoadingAds)
        .Field("die", &WinLevel::die)
        .Operation("WinLevels", &WinLevel::WinLevels)
        .Operation("LevelComplete", &WinLevel::LevelComplete);
}
