/*
 * Passes the caller's registry on to the engine's own registration.
 */
#include "app/game_types.h"

#include "platform/scene_io/engine_types.h"
#include "platform/scene_io/type_registry.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
}
