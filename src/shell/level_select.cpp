/*
 * Keeps two numbers, the count of reached levels and the chosen index, and draws the grid from
 * them. Both the start and the first update after enabling read "LevelNum" and open the tiles.
 * SelectLevel changes the choice in memory only; SelectLevelNow saves it and loads a scene, where
 * LevelLoader picks it up.
 */
#include "shell/level_select.h"

#include "game/ad_hooks.h"
#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

namespace {

// Gives null for an index outside the list, so lists of different lengths can be walked with one
// counter and the result passed straight to Show.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void LevelSelect::OnStart() { OpenReachedLevels(); }

void LevelSelect::OnEnable() { reread_ = true; }

void LevelSelect::OnUpdate() {
    // The level scene's grid is shown by a win, in the same frame that opens the next
    // level: read the store once that frame's steps are done, not only at the start.
    if (!reread_) return;
    // Cleared first, so one enabling causes one read of the store rather than one each frame.
    reread_ = false;
    OpenReachedLevels();
}

void LevelSelect::OpenReachedLevels() {
    // This is a count, not an index: a stored 3 opens entries 0, 1 and 2.
    temp = SaveKeys::GetInt(prefs(), SaveKeys::LevelNum);
    for (int i = 0; i < temp; ++i) {
        auto* lock = At(Locks, i);
        auto* button = At(levelButton, i);
        auto* number = At(Numbers, i);
        auto* marker = At(Selected, i);
        // A "LevelNum" past the lists (every level won) opens them all and ignores the rest.
        if (!lock && !button && !number && !marker) break;
        Show(lock, false);
        if (button) button->interactable = true;
        Show(number, true);
        Show(marker, true);
    }
    // Comes after the read above, because whether the chosen tile counts as open depends on the
    // new `temp`.
    MarkChosen();
}

void LevelSelect::MarkChosen() {
    engine::GameObject* mark = chosenMark.get();
    if (!mark) return;
    // With `temp` at 0 even the default choice 0 has no open tile, so the mark is hidden instead
    // of moved.
    engine::Button* tile = tempID < temp ? At(levelButton, tempID) : nullptr;
    if (tile) mark->transform().SetParent(&tile->transform(), false);
    mark->SetActive(tile != nullptr);
}

void LevelSelect::SelectLevel(int id) {
    // An id that is negative or not yet reached leaves the earlier choice standing; the banner is
    // removed either way.
    if (id >= 0 && id < temp) {
        tempID = id;
        if (auto* button = At(levelButton, id)) button->interactable = true;
        Show(At(Numbers, id), true);
        Show(At(Selected, id), true);
        MarkChosen();
    }
    AdHooks::Of(runtime()).DestroyBanner();
}

void LevelSelect::SelectLevelNow() {
    Show(loading.get(), true);
    // Must be stored before the load, since LevelLoader reads the key when the new scene's
    // components are created.
    SaveKeys::SetInt(prefs(), SaveKeys::LevelID, tempID);
    // The menu's copy goes to the scene in `levelName`. The level scene's copy loads its own scene
    // again, which makes the loader run with the new index.
    if (inGarage)
        runtime().LoadScene(levelName);
    else
        runtime().LoadScene(runtime().activeSceneName());
}

void LevelSelect::Register(engine::TypeRegistry& r) {
    r.Component<LevelSelect>("LevelSelect")
        .Field("Locks", &LevelSelect::Locks)
        .Field("Numbers", &LevelSelect::Numbers)
        .Field("Selected", &LevelSelect::Selected)
        .Field("chosenMark", &LevelSelect::chosenMark)
        .Field("levelButton", &LevelSelect::levelButton)
        .Field("bestTime", &LevelSelect::bestTime)
        .Field("loading", &LevelSelect::loading)
        .Field("inGarage", &LevelSelect::inGarage)
        .Field("levelName", &LevelSelect::levelName)
        .ReadOnly("temp", &LevelSelect::temp)
        .ReadOnly("tempID", &LevelSelect::tempID)
        .Operation("SelectLevel", &LevelSelect::SelectLevel)
        .Operation("SelectLevelNow", &LevelSelect::SelectLevelNow);
}
