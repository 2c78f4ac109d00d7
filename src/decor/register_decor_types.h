#pragma once
// Every scene decoration class that scene data and scripts can name.

namespace engine {
class TypeRegistry;
}

void RegisterDecorTypes(engine::TypeRegistry& registry);
