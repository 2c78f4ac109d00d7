#include "platform/touch/touch_controls_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_controls_service.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"

namespace engine {

namespace {

constexpr float kMmPerInch = 25.4f;
constexpr float kPi = 3.14159265f;

// Shares of the screen's height that the controls never go below.
constexpr float kButtonHeightShare = 0.11f;
constexpr float kStickHeightShare = 0.13f;
// The top band the look pad leaves to the HUD's own buttons and figures.
constexpr float kTopBandShare = 0.15f;

Rect Circle(Vector2 centre, float diameter) {
    return {centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter};
}

}  // namespace

TouchControlsLayout::Placement TouchControlsLayout::Compute(Vector2 screen, float dpi) {
    const float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
    const float mm = (dpi > 0 ? dpi : OnScreenControlsService::kDefaultDpi) / kMmPerInch;
    Placement p;

    // A button's diameter; the right-hand cluster is about 4 of them wide and high, and
    // must leave the screen's middle to the crosshair whatever the density claims.
    float u = std::max(kMinButtonMm * mm, kButtonHeightShare * h);
    u = std::min({u, 0.6f * h / 4.0f, 0.4f * w / 4.0f});
    const float fire = 1.5f * u;
    p.margin = std::max(3.0f * mm, 0.25f * u);
    const float m = p.margin;

    // Fire in the corner; the others on an arc from straight above it round to its left,
    // far enough apart that neighbours keep a fifth of a button between them.
    const Vector2 c{w - m - fire * 0.5f, m + fire * 0.5f};
    p.fire = Circle(c, fire);
    constexpr float kFirst = 85.0f, kStep = 25.0f;
    const float ring = std::max(fire * 0.5f + u * 0.7f, 1.2f * u / (2.0f * std::sin(kStep * 0.5f * kPi / 180.0f)));
    Rect* arc[] = {&p.reload, &p.jump, &p.run, &p.crouch, &p.aim};
    for (int i = 0; i < 5; ++i) {
        const float a = (kFirst + kStep * static_cast<float>(i)) * kPi / 180.0f;
        *arc[i] = Circle({c.x + ring * std::cos(a), c.y + ring * std::sin(a)}, u);
    }

    // The stick: its ring sized like the buttons, its area the lower-left share the thumb
    // lands in, moved in where the screen is too small to keep the margin.
    p.stickRadius = std::min(std::max(kMinStickRadiusMm * mm, kStickHeightShare * h), 0.2f * h);
    const float sw = std::max(0.15f * w, 2.3f * p.stickRadius), sh = std::max(h / 3.0f, 2.3f * p.stickRadius);
    const float sx = std::max(0.15f * w, m + sw * 0.5f), sy = std::max(0.25f * h, m + sh * 0.5f);
    p.stick = {sx - sw * 0.5f, sy - sh * 0.5f, sw, sh};

    p.look = Rect::MinMaxRect(w * 0.5f, 0, w, h * (1.0f - kTopBandShare));
    return p;
}

void TouchControlsLayout::Apply() {
    const Application& app = runtime().application();
    laidOutFor_ = {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
    laidOutDpi_ = OnScreenControlsService::Of(runtime()).screenDpi();
    const Placement p = Compute(laidOutFor_, laidOutDpi_);
    if (stick) {
        stick->area = p.stick;
        stick->radius = p.stickRadius;
    }
    if (lookPad) {
        lookPad->area = p.look;
        lookPad->sensitivity = lookUnitsPerMm * kMmPerInch / laidOutDpi_;
    }
    const std::pair<OnScreenButton*, Rect> buttons[] = {{fire.get(), p.fire},     {aim.get(), p.aim},
                                                        {reload.get(), p.reload}, {jump.get(), p.jump},
                                                        {crouch.get(), p.crouch}, {run.get(), p.run}};
    for (const auto& [button, area] : buttons)
        if (button) button->area = area;
}

void TouchControlsLayout::OnUpdate() {
    const Application& app = runtime().application();
    const Vector2 screen{static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
    if (screen != laidOutFor_ || OnScreenControlsService::Of(runtime()).screenDpi() != laidOutDpi_) Apply();
}

}  // namespace engine
