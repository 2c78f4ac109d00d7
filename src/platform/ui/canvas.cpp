/*
 * Works out how many pixels a canvas unit takes on a given screen, and keeps the UI service's set
 * of canvases in step with the enabled ones: enabling adds this canvas, disabling removes it.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/core/runtime.h"
#include "platform/math/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/ui_service.h"

namespace engine {

float Canvas::ScaleFactor(Vector2 screen) const {
    // Zero or negative sizes have no usable logarithm, so they fall back to one pixel per unit.
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1;
    // Blended in log space, so a screen twice as wide and half as tall keeps scale 1 at 0.5.
    const float w = std::log2(screen.x / referenceResolution.x), h = std::log2(screen.y / referenceResolution.y);
    // For 2560 x 720 against 1280 x 720, w is 1 and h is 0; a blend of 0.5 gives about 1.41.
    return std::exp2(w + (h - w) * Mathf::Clamp01(matchWidthOrHeight));
}

void Canvas::OnEnable() { UiService::Of(runtime()).AddCanvas(*this); }

void Canvas::OnDisable() {
    // With no service present there is nothing to leave.
    if (auto* ui = runtime().GetService<UiService>()) ui->RemoveCanvas(*this);
}

void Canvas::Register(TypeRegistry& r) {
    r.Enum<RenderMode>(
        "RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
    r.Component<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("clickSound", &Canvas::clickSound);
}

}  // namespace engine
