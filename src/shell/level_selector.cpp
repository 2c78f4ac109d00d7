/*
 * Compares each button's number, counted from 1, with the saved "levelReached" and switches the
 * button and one tagged lock object to match. The work is done in a single pass with nothing
 * remembered between calls.
 */
#include "shell/level_selector.h"

#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void LevelSelector::LevelSelection() {
    const int reached = SaveKeys::GetInt(prefs(), SaveKeys::levelReached);
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        auto* button = levelButtons[i].get();
        // A scene without "Lock" objects just has nothing to take away.
        auto* lock = runtime().FindWithTag("Lock");
        // With "levelReached" at 3, buttons 1 and 2 open, 4 and up close, and button 3 matches
        // neither branch, so it keeps its scene state.
        if (n > reached) {
            if (button) button->interactable = false;
            if (lock) lock->SetActive(true);
        } else if (n < reached) {
            if (button) button->interactable = true;
            if (lock) lock->SetActive(false);
        }
    }
}

void LevelSelector::Register(engine::TypeRegistry& r) {
    r.Component<LevelSelector>("LevelSelector")
        .Field("levelButtons", &LevelSelector::levelButtons)
        .Operation("LevelSelection", &LevelSelector::LevelSelection);
}
