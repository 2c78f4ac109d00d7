#pragma once
// Where the scene is seen from in one frame: the main camera's pose and lens.

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

struct CameraView {
    Vector3 position{0, 1.6f, -6};
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200;
    Color clearColor{0.06f, 0.05f, 0.08f, 1};
};

}  // namespace engine
