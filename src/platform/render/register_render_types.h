#pragma once
// Registers what scene data says about drawing (MeshRenderer, Material, RenderSettings,
// PrimitiveType). Headless builds load and keep them; the windowed one draws them.

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
