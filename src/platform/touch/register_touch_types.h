#pragma once

namespace engine {

class TypeRegistry;

// The on-screen controls, for scene data to place on the UI.
void RegisterTouchTypes(TypeRegistry& registry);

}  // namespace engine
