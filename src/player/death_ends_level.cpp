#include "player/death_ends_level.h"

#include "game/save_keys.h"
#include "kit/i_health.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd {

void DeathEndsLevel::Fail() {
    if (handled_) return;
    handled_ = true;
    // A level already won keeps its reward screen.
    if (SaveKeys::GetInt(prefs(), SaveKeys::LevelComplete) == 1) return;
    engine::GameObject* finish = runtime().FindByPath(levelFinish);
    if (!finish) return;
    if (engine::GameObject* panel = runtime().FindByPath(playPanel)) panel->SetActive(false);
    finish->SetActive(true);
    if (engine::GameObject* died = runtime().FindByPath(notice))
        died->SetActive(true);
    else
        log().Warning("DeathEndsLevel: no death notice at " + notice, this);
    // As the empty gun does: the countdown then shows no time-out over this screen.
    SaveKeys::SetInt(prefs(), SaveKeys::Timer, 1);
    runtime().time().SetTimeScale(1);
    // The end screen's buttons must be clickable; the look, locked by the death, no
    // longer holds the cursor.
    runtime().devices().SetCursorLocked(false);
    runtime().devices().SetCursorVisible(true);
}

void DeathEndsLevel::OnUpdate() {
    if (!handled_) return;
    if (IHealth* health = gameObject().GetComponent<IHealth>(); health && health->IsAlive()) handled_ = false;
}

void DeathEndsLevel::Register(engine::TypeRegistry& r) {
    r.Component<DeathEndsLevel>("Halberd::DeathEndsLevel")
        .Field("levelFinish", &DeathEndsLevel::levelFinish)
        .Field("notice", &DeathEndsLevel::notice)
        .Field("playPanel", &DeathEndsLevel::playPanel)
        .Operation("Fail", &DeathEndsLevel::Fail);
}

}  // namespace Halberd
