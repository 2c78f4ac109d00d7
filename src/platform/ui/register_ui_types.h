#pragma once
// Registers the UI types (Text, Image, Sprite, Slider, Scrollbar, Button).

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
