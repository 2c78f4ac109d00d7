#pragma once
// Registers the engine's own types with the registry: the transform every object has
// and the enumerations scene data and scripts name (key codes, platforms).

namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
