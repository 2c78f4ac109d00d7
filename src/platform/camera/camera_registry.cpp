/*
 * Adds the registry on first use, so cameras can enable without prior setup.
 */
#include "platform/camera/camera_registry.h"

#include "platform/camera/camera.h"
#include "platform/core/runtime.h"

namespace engine {

CameraRegistry& CameraRegistry::Of(Runtime& runtime) { return runtime.GetOrAddService<CameraRegistry>(); }

}  // namespace engine
