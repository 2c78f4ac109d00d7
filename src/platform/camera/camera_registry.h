#pragma once
// The runtime's enabled cameras on shown objects, in creation order, so finding the
// main camera (asked many times a frame: the renderer, the mixer's listener, aim and
// UI in the world) walks a handful of cameras, not the scene.

#include "platform/core/enabled_list.h"
#include "platform/core/service.h"

namespace engine {

class Camera;
class Runtime;

class CameraRegistry final : public Service {
public:
    static CameraRegistry& Of(Runtime& runtime);

    EnabledList<Camera>& cameras() { return cameras_; }
    const EnabledList<Camera>& cameras() const { return cameras_; }

private:
    EnabledList<Camera> cameras_;
};

}  // namespace engine
