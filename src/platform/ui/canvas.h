#pragma once
// The root of a screen-space UI: everything below it is laid out over the whole screen
// and drawn over the 3D frame, canvases with a higher sortingOrder on top. Its scaler
// keeps a layout made for referenceResolution the same size on any screen: the scale
// follows the width (matchWidthOrHeight 0), the height (1) or a blend between.
//
//   {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas",
//    "scaleWithScreenSize": true, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}]}

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace engine {

class TypeRegistry;

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vector2 screen) const;

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
