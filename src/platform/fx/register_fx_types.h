#pragma once
// Registers the effect types (ParticleSystem).

namespace engine {

class TypeRegistry;

void RegisterFxTypes(TypeRegistry& registry);

}  // namespace engine
