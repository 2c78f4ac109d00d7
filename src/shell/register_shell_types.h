#pragma once
// Every class of the game shell that scene data and scripts can name.

namespace engine {
class TypeRegistry;
}

void RegisterShellTypes(engine::TypeRegistry& registry);
