#pragma once
// A UI picture: a sprite tinted by a colour, partly filled (health bars, reload rings),
// with its material's texture offset (scrolling backgrounds).

#include <memory>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/sprite.h"

namespace engine {

class TypeRegistry;

class Image final : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    Vector2 textureOffset;  // the main-texture offset of the image's material
    // The picture takes the pointer: a press on it reaches the control it belongs to (on
    // its object or a parent) or nothing, never a control drawn beneath it. Off for
    // decoration that lets clicks through.
    bool raycastTarget = true;
    // The most opacity the picture is drawn with, whatever its colour says: a damage
    // tint driven past opaque must still let the view show through.
    float maxAlpha = 1.0f;

    // The colour as drawn: `color` with its opacity held to `maxAlpha`.
    Color shownColor() const {
        Color c = color;
        if (c.a > maxAlpha) c.a = maxAlpha;
        return c;
    }

    // How much of the picture shows, 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    static void Register(TypeRegistry& registry);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
