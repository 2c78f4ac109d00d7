/*
 * Exposes the soldier's health to the type registry by name: the raw fields and the accessor pairs
 * reach the same two integers, while `IsAlive` can only be read.
 */
#include "ai/ai_health.h"

#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

void AIHealth::Register(engine::TypeRegistry& r) {
    r.Component<AIHealth>("Halberd::AI::AIHealth")
        .Field("health", &AIHealth::health)
        .Field("maxHealth", &AIHealth::maxHealth)
        .Field("Health", &AIHealth::Health, &AIHealth::SetHealth)
        .Field("MaxHealth", &AIHealth::MaxHealth, &AIHealth::SetMaxHealth)
        .ReadOnly("IsAlive", &AIHealth::IsAlive)
        .Operation("TakeDamage", &AIHealth::TakeDamage);
}

}  // namespace Halberd::AI
