/*
 * Works out a light's brightness at a moment and keeps the light listed in its runtime's
 * SceneLights while it is enabled.
 */
#include "platform/render/point_light.h"

#include <algorithm>
#include <cmath>

#include "platform/render/scene_lights.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

float PointLight::IntensityAt(double seconds) const {
    if (flicker <= 0) return intensity;
    // The id shifts the light's clock so neighbours don't flicker in step; ids 97 apart share a
    // phase.
    const double phase = static_cast<double>(instanceId() % 97) * 0.61;
    const double t = seconds + phase;
    // Three waves whose periods share no small multiple: it never visibly repeats.
    const double wave = 0.5 * std::sin(t * 7.3) + 0.3 * std::sin(t * 13.1 + 1.7) + 0.2 * std::sin(t * 23.9 + 0.4);
    // The weights add up to 1, so wave stays within -1..1: intensity 1.6 with flicker 0.25 moves
    // between 1.2 and 1.6. The max stops a flicker above 1 from giving negative light.
    return intensity * std::max(0.0f, 1.0f - flicker * 0.5f * (1.0f + static_cast<float>(wave)));
}

void PointLight::OnEnable() { SceneLights::Of(runtime()).lights().Add(*this); }

void PointLight::OnDisable() { SceneLights::Of(runtime()).lights().Remove(*this); }

void PointLight::Register(TypeRegistry& r) {
    r.Component<PointLight>("PointLight")
        .Field("color", &PointLight::color)
        .Field("intensity", &PointLight::intensity)
        .Field("range", &PointLight::range)
        .Field("flicker", &PointLight::flicker);
}

}  // namespace engine
