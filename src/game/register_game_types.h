#pragma once
// Every class of the game-wide state that scene data and scripts can name.

namespace engine {
class TypeRegistry;
}

void RegisterGameTypes(engine::TypeRegistry& registry);
