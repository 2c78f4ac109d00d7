/*
 * Takes the energy from the game manager, or from the save when there is none, and works on a
 * local copy. The copy goes back to both places only when the bar is disabled.
 */
#include "shell/u1.h"

#include "game/game_manager.h"
#include "game/save_keys.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void U1::OnStart() {
    started_ = true;
    auto* manager = GameManager::Instance();
    Health = manager ? manager->Health : prefs().GetFloat(SaveKeys::HealthBar.name, 100);
    if (Health != 0) {
        Health -= 10;
        ShowHealth();
    }
}

void U1::ShowHealth() {
    // Energy counts to 100 and the fill is a fraction: 70 gives 0.7.
    const float fill = Health / 100;
    if (auto* manager = GameManager::Instance()) manager->FillVal = fill;
    if (HealthPanel) HealthPanel->SetFillAmount(fill);
}

void U1::HealthUpBar() {
    if (Health >= 100) return;
    Health += 20;
    ShowHealth();
}

void U1::OnDisable() {
    // Before the start, Health has not been loaded yet, and storing it would overwrite the real
    // energy.
    if (!started_) return;
    if (auto* manager = GameManager::Instance()) manager->Health = Health;
    prefs().SetFloat(SaveKeys::HealthBar.name, Health);
    prefs().Flush();
}

void U1::Register(engine::TypeRegistry& r) {
    r.Component<U1>("U1")
        .Field("HealthPanel", &U1::HealthPanel)
        .Field("Health", &U1::Health)
        .Operation("HealthUpBar", &U1::HealthUpBar);
}
