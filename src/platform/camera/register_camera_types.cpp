/*
 * Forwards the registry to Camera::Register, which does all the work.
 */
#include "platform/camera/register_camera_types.h"

#include "platform/camera/camera.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& r) { Camera::Register(r); }

}  // namespace engine
