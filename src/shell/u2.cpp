/*
 * Works on a local copy of the energy, loaded at the start and shown as a fraction of 100.
 * SaveData carries the copy back to the game manager and the save; HealthUpBar calls it at once,
 * and OnDisable calls it when a started bar goes away.
 */
#include "shell/u2.h"

#include "game/developer_settings.h"
#include "game/game_manager.h"
#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void U2::OnStart() {
    started_ = true;
    // Developer shortcut: Space held as the menu starts drops the saved energy.
    if (DeveloperSettings::Of(runtime()).shortcuts && runtime().devices().GetKeyDown(engine::KeyCode::Space))
        prefs().DeleteKey(SaveKeys::HealthBar.name);
    auto* manager = GameManager::Instance();
    // The manager's value comes first; the save is read only without a manager, and a missing key
    // gives a full 100.
    Health = manager ? manager->Health : prefs().GetFloat(SaveKeys::HealthBar.name, 100);
    ShowHealth();
}

void U2::ShowHealth() {
    const float fill = Health / 100;
    if (auto* manager = GameManager::Instance()) manager->FillVal = fill;
    if (HealthPanel) HealthPanel->SetFillAmount(fill);
}

void U2::HealthUpdate() {
    // Exactly 0 is required, so energy of 10 is left alone. The refill reaches the manager now and
    // the save at the next SaveData.
    if (Health != 0) return;
    Health = 100;
    if (auto* manager = GameManager::Instance()) manager->Health = 100;
    ShowHealth();
}

void U2::HealthUpBar() {
    if (Health >= 100) return;
    Health += 20;
    ShowHealth();
    SaveData();
}

void U2::SaveData() {
    if (auto* manager = GameManager::Instance()) manager->Health = Health;
    prefs().SetFloat(SaveKeys::HealthBar.name, Health);
    // Flushing writes the value out now instead of leaving it to a later save.
    prefs().Flush();
}

void U2::OnDisable() {
    // A bar that never started holds no energy of its own to store.
    if (started_) SaveData();
}

void U2::Exit() { runtime().application().Quit(); }

void U2::Register(engine::TypeRegistry& r) {
    r.Component<U2>("U2")
        .Field("HealthPanel", &U2::HealthPanel)
        .Field("Health", &U2::Health)
        .Operation("HealthUpdate", &U2::HealthUpdate)
        .Operation("HealthUpBar", &U2::HealthUpBar)
        .Operation("SaveData", &U2::SaveData)
        .Operation("Exit", &U2::Exit);
}
