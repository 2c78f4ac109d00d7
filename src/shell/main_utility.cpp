/*
 * Creation sets the resolution and then decides between three cases: a finished first run, which
 * changes nothing more; a flag of the wrong kind, which fills gaps only; and a fresh store, which
 * gets the full set of starting values. The remaining methods are small scene controls and
 * developer shortcuts. Erasing the store removes the first-run flag too, which ties them back to
 * the creation step.
 */
#include "shell/main_utility.h"

#include "game/developer_settings.h"
#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void MainUtility::OnCreate() {
    runtime().application().SetResolution(xx, yy, true);
    auto& store = prefs();
    if (SaveKeys::GetInt(store, SaveKeys::FirstRun) == SaveKeys::kFirstRunDone) return;
    const std::string_view firstRun = SaveKeys::FirstRun.name;
    // A missing flag is not foreign. Neither is an integer other than kFirstRunDone, such as one
    // left by a partial save: it takes the full path at the end and has its progress overwritten.
    const bool foreignFlag = (store.HasKey(firstRun) && store.KindOf(firstRun) != engine::PrefsStore::Kind::Int) ||
                             store.IsSkipped(firstRun);
    if (foreignFlag) {
        // Not something this game wrote: an edited or foreign save. Its progress is
        // still the player's, so only what is missing gets a starting value.
        log().Warning(
            "MainUtility: the saved \"FirstRun\" is not a number; keeping the saved progress and adding only the "
            "missing first-run values",
            &gameObject());
        // Replacing the odd flag with a proper one lets the next launch return early instead of
        // coming through here again.
        SaveKeys::SetInt(store, SaveKeys::FirstRun, SaveKeys::kFirstRunDone);
        if (!store.HasKey(SaveKeys::LevelNum.name)) SaveKeys::SetInt(store, SaveKeys::LevelNum, 1);
        if (!store.HasKey(SaveKeys::Car.Name(0))) store.SetInt(SaveKeys::Car.Name(0), SaveKeys::kOwned);
        if (!store.HasKey(SaveKeys::Coins.name)) SaveKeys::SetInt(store, SaveKeys::Coins, startingScore);
        return;
    }
    // These writes do not look at what is stored, so they must stay behind the two early returns
    // above; otherwise a player's levels and coins would be set back.
    SaveKeys::SetInt(store, SaveKeys::FirstRun, SaveKeys::kFirstRunDone);
    SaveKeys::SetInt(store, SaveKeys::LevelNum, 1);
    store.SetInt(SaveKeys::Car.Name(0), SaveKeys::kOwned);
    SaveKeys::SetInt(store, SaveKeys::Coins, startingScore);
}

void MainUtility::OnUpdate() {
    if (!DeveloperSettings::Of(runtime()).shortcuts) return;
    const auto& keys = runtime().devices();
    // If both keys go down in one frame, the erase comes first and the 14000 coins are added to
    // the emptied store.
    if (keys.GetKeyDown(engine::KeyCode::H)) prefs().DeleteAll();
    if (keys.GetKeyDown(engine::KeyCode::E)) SaveKeys::AddInt(prefs(), SaveKeys::Coins, 14000);
}

// The starting values do not come back at once; they are written when this component is next
// created.
void MainUtility::ResetPref() { prefs().DeleteAll(); }

void MainUtility::SetTrue(engine::GameObject* target) {
    if (target) target->SetActive(true);
}

void MainUtility::SetFalse(engine::GameObject* target) {
    if (target) target->SetActive(false);
}

void MainUtility::ToggleObject(engine::GameObject* target) {
    if (target) target->SetActive(!target->activeSelf());
}

void MainUtility::LoadLevel(const std::string&) {
    if (Loading) Loading->SetActive(true);
}

void MainUtility::Register(engine::TypeRegistry& r) {
    r.Component<MainUtility>("MainUtility")
        .Field("xx", &MainUtility::xx)
        .Field("yy", &MainUtility::yy)
        .Field("startingScore", &MainUtility::startingScore)
        .Field("Loading", &MainUtility::Loading)
        .Operation("ResetPref", &MainUtility::ResetPref)
        .Operation("SetTrue", &MainUtility::SetTrue)
        .Operation("SetFalse", &MainUtility::SetFalse)
        .Operation("ToggleObject", &MainUtility::ToggleObject)
        .Operation("LoadLevel", &MainUtility::LoadLevel);
}
