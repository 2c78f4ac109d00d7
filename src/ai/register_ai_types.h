#pragma once
// The soldiers' types: behaviour, sight, animation coupling, health and spawner.

namespace engine {
class TypeRegistry;
}

void RegisterAiTypes(engine::TypeRegistry& registry);
