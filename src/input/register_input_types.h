#pragma once

namespace engine {
class TypeRegistry;
}

// Every input type scene data and scripts can name.
void RegisterInputTypes(engine::TypeRegistry& registry);
