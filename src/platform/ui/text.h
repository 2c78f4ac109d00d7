#pragma once
// A line of UI text. Headless builds only keep what the windowed front end will draw.

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

class TypeRegistry;

// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Component {
public:
    std::string text;
    Color color{0.196f, 0.196f, 0.196f, 1.0f};  // dark grey reads on the light panels by default
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
