#pragma once
// Every type the game's scene data and scripts can name, registered in one call.

namespace engine {
class TypeRegistry;
}

void RegisterAllTypes(engine::TypeRegistry& registry);
