#pragma once
// The colour picker of the gun screen: remembers the colour chosen for the current
// gun and repaints the model under the object tagged "Player".

#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {
class TypeRegistry;
}

class ColorPicker : public engine::Component {
public:
    std::vector<engine::Color> Colors;

    void SetColor(int id);

    static void Register(engine::TypeRegistry& r);
};
