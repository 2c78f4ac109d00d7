/*
 * Creation hides the whole level list and then activates the one entry picked from the saved
 * index. The later start step uses a saved flag to launch the controls popup a single time.
 */
#include "shell/level_loader.h"

#include "game/flag_store.h"
#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "shell/pop_up_script.h"

int LevelLoader::ShownIndex(int levelID, int levelCount) {
    // With ten levels, a stored 12 gives 9 and a stored -3 gives 0. An empty list gives -1, which
    // OnCreate tests before it indexes.
    if (levelCount <= 0) return -1;
    if (levelID < 0) return 0;
    return levelID < levelCount ? levelID : levelCount - 1;
}

void LevelLoader::OnCreate() {
    for (auto& level : Levels)
        if (level) level->SetActive(false);
    const int shown = ShownIndex(SaveKeys::GetInt(prefs(), SaveKeys::LevelID), static_cast<int>(Levels.size()));
    if (shown >= 0 && Levels[static_cast<std::size_t>(shown)]) Levels[static_cast<std::size_t>(shown)]->SetActive(true);
}

void LevelLoader::OnStart() {
    const std::string key(SaveKeys::TutorialAlreadyShown.name);
    if (FlagStore::GetBool(key)) {
        log().Info("Seen", &gameObject());
        return;
    }
    // Set before the launcher is checked, so without a launcher the tutorial still counts as
    // shown.
    FlagStore::SetBool(key, true);
    if (TutorialPopUpRef) TutorialPopUpRef->ControlsTutorial();
}

void LevelLoader::Register(engine::TypeRegistry& r) {
    r.Component<LevelLoader>("LevelLoader")
        .Field("Levels", &LevelLoader::Levels)
        .Field("TutorialPopUpRef", &LevelLoader::TutorialPopUpRef);
}
