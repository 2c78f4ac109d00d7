/*
 * Two pieces of state are handled here: the runtime's time scale and the game manager's `Pause1`
 * flag. Paused and Resume change only the time scale, while the other ways out also clear the
 * flag.
 */
#include "shell/pause.h"

#include <string>

#include "game/ad_hooks.h"
#include "game/game_manager.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void Pause::Paused() { runtime().time().SetTimeScale(0); }

void Pause::Resume() { runtime().time().SetTimeScale(1); }

bool Pause::Unpause() {
    auto* manager = GameManager::Instance();
    // Without a manager or a raised flag, the time scale is left alone too. A second call
    // therefore returns false, and Resume_Btn logs only when it really ended a pause.
    if (!manager || !manager->Pause1) return false;
    runtime().time().SetTimeScale(1);
    manager->Pause1 = false;
    return true;
}

void Pause::Resume_Btn() {
    if (Unpause()) log().Info("Resume_Btn loaded", &gameObject());
}

void Pause::LevelFailedResume() { Unpause(); }

void Pause::Home_Return() {
    // Restored before the load and without needing a manager, so scene 0 is not entered with time
    // stopped.
    runtime().time().SetTimeScale(1);
    if (auto* manager = GameManager::Instance()) manager->Pause1 = false;
    runtime().LoadScene(0);
}

void Pause::Reset() {
    runtime().time().SetTimeScale(1);
    if (auto* manager = GameManager::Instance()) manager->Pause1 = false;
    log().Error("Time scale " + std::to_string(time().timeScale()), &gameObject());
}

void Pause::DestroyBanner() { AdHooks::Of(runtime()).DestroyBanner(); }

void Pause::Register(engine::TypeRegistry& r) {
    r.Component<Pause>("Pause")
        .Operation("Paused", &Pause::Paused)
        .Operation("Resume", &Pause::Resume)
        .Operation("Resume_Btn", &Pause::Resume_Btn)
        .Operation("LevelFailedResume", &Pause::LevelFailedResume)
        .Operation("Home_Return", &Pause::Home_Return)
        .Operation("Reset", &Pause::Reset)
        .Operation("DestroyBanner", &Pause::DestroyBanner)
        .Operation("ShowingFullAd", &Pause::ShowingFullAd);
}
