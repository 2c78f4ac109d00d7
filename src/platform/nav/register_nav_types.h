#pragma once

namespace engine {

class TypeRegistry;

// Registers NavMeshAgent and NavMeshSettings for scene data and scripts.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace engine
