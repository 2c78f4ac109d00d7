/*
 * Hands the registry to each game-wide class in turn; a new one needs its own call here.
 */
#include "game/register_game_types.h"

#include "game/developer_settings.h"
#include "game/flag_store.h"
#include "game/game_manager.h"
#include "game/rate_script.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    FlagStore::Register(registry);
    DeveloperSettings::Register(registry);
    GameManager::Register(registry);
    RateScript::Register(registry);
}
