#pragma once
// What recoil needs of the player's mouse look: the rotation it steers the camera
// towards. Recoil raises it a little per shot, so repeated shots climb. Implemented by
// the component that owns the mouse look (the first-person controller), so it can be
// kept as a Ref.

#include "platform/math/quaternion.h"

namespace Halberd {

class IMouseLook {
public:
    virtual ~IMouseLook() = default;
    virtual engine::Quaternion CameraTargetRot() const = 0;
    virtual void SetCameraTargetRot(const engine::Quaternion& rotation) = 0;
};

}  // namespace Halberd
