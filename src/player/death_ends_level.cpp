#include "player/death_ends_level.h"

#include <vector>

#include "game/save_keys.h"
#include "kit/i_health.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/scene_io/type_registry.h"
#include "player/spawn_manager.h"

namespace Halberd {

void DeathEndsLevel::Fail() {
    if (handled_) return;
    handled_ = true;
    // A level already won keeps its reward screen.
    if (SaveKeys::GetInt(prefs(), SaveKeys::LevelComplete) == 1) return;
    // Only a real end screen, with its notice of a death, takes over; a hall without one
    // (the test level) leaves the death to the respawn.
    engine::GameObject* finish = runtime().FindByPath(levelFinish);
    engine::GameObject* died = finish ? runtime().FindByPath(notice) : nullptr;
    if (!died) return;
    if (engine::GameObject* panel = runtime().FindByPath(playPanel)) panel->SetActive(false);
    finish->SetActive(true);
    died->SetActive(true);
    // The level is over: the rig's own respawn must not bring the player back behind
    // the end screen (full health on the HUD, the gun drawn over the notice).
    std::vector<SpawnManager*> spawners;
    runtime().FindObjectsOfType(spawners);
    for (SpawnManager* spawner : spawners) {
        if (spawner->player.get() != &transform()) continue;
        spawner->SetEnabled(false);
        if (spawner->panel) spawner->panel->SetActive(false);
    }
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
