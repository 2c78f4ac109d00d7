#pragma once

namespace engine {

class TypeRegistry;

// Registers Camera for scene data and scripts.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
