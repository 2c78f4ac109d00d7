#pragma once
// Registers the animation types (Animation, Animator).

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
