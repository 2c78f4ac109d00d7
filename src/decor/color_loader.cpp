/*
 * Registers the component with its `color`, which ColorPicker overwrites when repainting.
 */
#include "decor/color_loader.h"

#include "platform/scene_io/type_registry.h"

void ColorLoader::Register(engine::TypeRegistry& r) {
    r.Component<ColorLoader>("ColorLoader").Field("color", &ColorLoader::color);
}
