#pragma once
// Every class of the level rules that scene data and scripts can name.

namespace engine {
class TypeRegistry;
}

void RegisterLevelTypes(engine::TypeRegistry& registry);
