/*
 * Passes the given registry to Camera::Register and does nothing else.
 */
#include "platform/camera/camera_types.h"

#include "platform/camera/camera.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& r) { Camera::Register(r); }

}  // namespace engine
