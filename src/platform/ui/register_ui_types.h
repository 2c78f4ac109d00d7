#pragma once
// Registers the UI types (Text, Image, Sprite, Slider, Scrollbar, Button, RectTransform,
// Canvas).

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
