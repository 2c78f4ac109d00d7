/*
 * Erases the whole preference store in one call, so progress, coins, owned guns and the first-run
 * flag go together.
 */
#include "shell/player_pref_reset.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void PlayerPrefReset::ResetPlayerPref() { prefs().DeleteAll(); }

void PlayerPrefReset::Register(engine::TypeRegistry& r) {
    r.Component<PlayerPrefReset>("PlayerPrefReset").Operation("ResetPlayerPref", &PlayerPrefReset::ResetPlayerPref);
}
