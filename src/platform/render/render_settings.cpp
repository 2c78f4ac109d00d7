/*
 * Joins the runtime's RenderWorld when the component is enabled and leaves it when disabled, turns
 * the light's Euler angles into a direction, and registers the seven public fields.
 */
#include "platform/render/render_settings.h"

#include "platform/core/runtime.h"
#include "platform/math/quaternion.h"
#include "platform/render/render_world.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

Vector3 RenderSettings::lightDirection() const {
    // Rotating forward() keeps its length only up to rounding, hence the final normalizing.
    return (Quaternion::Euler(lightAngles.x, lightAngles.y, lightAngles.z) * Vector3::forward()).normalized();
}

void RenderSettings::OnEnable() { RenderWorld::Of(runtime()).AddSettings(*this); }

void RenderSettings::OnDisable() {
    // GetService may give null where Of would add a world, so disabling never creates one just to
    // leave it.
    if (auto* world = runtime().GetService<RenderWorld>()) world->RemoveSettings(*this);
}

void RenderSettings::Register(TypeRegistry& r) {
    r.Component<RenderSettings>("RenderSettings")
        .Field("ambientColor", &RenderSettings::ambientColor)
        .Field("lightColor", &RenderSettings::lightColor)
        .Field("lightIntensity", &RenderSettings::lightIntensity)
        .Field("lightAngles", &RenderSettings::lightAngles)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("clearColor", &RenderSettings::clearColor);
}

}  // namespace engine
