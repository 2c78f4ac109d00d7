/*
 * Adds the particle component to a registry through its own Register.
 */
#include "platform/fx/register_fx_types.h"

#include "platform/fx/particle_system.h"

namespace engine {

void RegisterFxTypes(TypeRegistry& r) { ParticleSystem::Register(r); }

}  // namespace engine
