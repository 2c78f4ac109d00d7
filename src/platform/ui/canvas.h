#pragma once
// The root of a UI. A screen-space canvas (the default) lays everything below it out
// over the whole screen and draws it over the 3D frame, canvases with a higher
// sortingOrder on top. Its scaler keeps a layout made for referenceResolution the same
// size on any screen: the scale follows the width (matchWidthOrHeight 0), the height (1)
// or a blend between.
//
// A world-space canvas sits in the world at its object's position (a health bar above
// an enemy): its RectTransform's size is in canvas units, each the object's world scale
// in metres, with the pivot at the object. Each frame it is seen through the main camera
// and drawn facing it, at the place and size it has there, behind every screen-space
// canvas (the nearer world canvas on top). It is not drawn behind the camera, beyond the
// far plane or off the screen, and it takes no pointer: it shows, it is not clicked.
//
// A button clicked through the pointer plays its canvas's `clickSound` on the canvas
// object's audio source, when it has both.
//
//   {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas",
//    "scaleWithScreenSize": true, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}]}
//   {"name": "Bar", "scale": [0.01, 0.01, 0.01], "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
//    {"type": "RectTransform", "sizeDelta": [100, 12]}]}

#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace engine {

class AudioClip;
class TypeRegistry;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    std::shared_ptr<AudioClip> clickSound;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vector2 screen) const;

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
