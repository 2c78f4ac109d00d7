#pragma once
// The paint of a customisable model: the colour of the material its renderer uses.
// The colour picker of the gun screen repaints it.

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {
class TypeRegistry;
}

class ColorLoader : public engine::Component {
public:
    engine::Color color = engine::Color::white();

    static void Register(engine::TypeRegistry& r);
};
