/*
 * Registers the navigation agent and settings components by calling each one's own Register.
 */
#include "platform/nav/register_nav_types.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_settings.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& r) {
    NavMeshAgent::Register(r);
    NavMeshSettings::Register(r);
}

}  // namespace engine
