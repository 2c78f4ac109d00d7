/*
 * Finds the registry through the runtime's services, so callers keep no pointer themselves.
 */
#include "platform/fx/particle_registry.h"

#include "platform/core/runtime.h"
#include "platform/fx/particle_system.h"

namespace engine {

ParticleRegistry& ParticleRegistry::Of(Runtime& runtime) { return runtime.GetOrAddService<ParticleRegistry>(); }

}  // namespace engine
