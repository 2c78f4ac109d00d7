#pragma once
// Lays the level's on-screen controls out for two thumbs on a phone held sideways, in
// screen pixels, again whenever the screen's size or density changes:
// - the move stick in the lower left, its area about 15 % of the width by the lower
//   third, centred near (15 %, 25 %) from the bottom-left corner;
// - fire, large, in the lower-right corner, and aim, reload, jump, crouch and run on an
//   arc around it within reach of the right thumb;
// - the look pad over the right half below a band along the top (where the pause button
//   and the weapon's figures sit); it yields to the buttons lying on it.
// Sizes are physical first: a button is at least 9.5 mm across at the display's density
// (up to 15 % of the screen's height and 10 % of its width, so the cluster never reaches
// the crosshair), and never smaller than 11 % of the height, so a low-density desktop
// screen still shows thumb-sized controls. Everything keeps a margin from the edges.
// The look pad's drag is physical too: lookUnitsPerMm mouse units per millimetre, which
// the mouse look then scales by the player's sensitivity and invert settings.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace engine {

class OnScreenButton;
class OnScreenLookPad;
class OnScreenStick;

class TouchControlsLayout final : public Component {
public:
    static constexpr float kMinButtonMm = 9.5f;
    static constexpr float kMinStickRadiusMm = 12.0f;

    struct Placement {
        Rect stick;
        float stickRadius = 0;
        Rect look;
        Rect fire, aim, reload, jump, crouch, run;
        float margin = 0;  // pixels kept clear along every edge
    };
    // The placement on a screen of `screen` pixels at `dpi` dots per inch.
    static Placement Compute(Vector2 screen, float dpi);

    Ref<OnScreenStick> stick;
    Ref<OnScreenLookPad> lookPad;
    Ref<OnScreenButton> fire, aim, reload, jump, crouch, run;
    float lookUnitsPerMm = 0.5f;

    // Places the controls for the current screen now.
    void Apply();

    void OnEnable() override { Apply(); }
    void OnUpdate() override;

private:
    Vector2 laidOutFor_;
    float laidOutDpi_ = 0;
};

}  // namespace engine
