/*
 * Fetches the runtime's one SceneLights service, adding it on first use.
 */
#include "platform/render/scene_lights.h"

#include "platform/core/runtime.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/point_light.h"

namespace engine {

SceneLights& SceneLights::Of(Runtime& runtime) { return runtime.GetOrAddService<SceneLights>(); }

}  // namespace engine
