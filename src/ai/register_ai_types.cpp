/*
 * Hands the soldiers' patrol enum and their six component types to the type registry in one call.
 */
#include "ai/register_ai_types.h"

#include "ai/ai_animator_handler.h"
#include "ai/ai_behaviour.h"
#include "ai/ai_field_of_view.h"
#include "ai/ai_footsteps.h"
#include "ai/ai_health.h"
#include "ai/ai_spawn_manager.h"
#include "platform/scene_io/type_registry.h"

void RegisterAiTypes(engine::TypeRegistry& r) {
    // These strings are the names the two patrol orders go by in the registry; AIBehaviour holds a
    // PatrolSystem whose `patrolType` has this type.
    r.Enum<Halberd::PatrolType>("Halberd::PatrolType", {{"Random", Halberd::PatrolType::Random},
                                                        {"Sequential", Halberd::PatrolType::Sequential}});
    Halberd::AI::AIHealth::Register(r);
    Halberd::AI::AIFieldOfView::Register(r);
    Halberd::AI::AIAnimatorHandler::Register(r);
    Halberd::AI::AIBehaviour::Register(r);
    Halberd::AI::AISpawnManager::Register(r);
    Halberd::AI::AIFootsteps::Register(r);
}
