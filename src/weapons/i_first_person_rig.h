#pragma once
// What the weapons take from the root of the player rig: the first-person camera that
// recoil kicks and the mouse look whose target recoil raises. Implemented by the
// first-person controller on the rig's root; the weapon objects sit under the camera.

namespace engine {
class Transform;
}

namespace Halberd {

class IMouseLook;

class IFirstPersonRig {
public:
    virtual ~IFirstPersonRig() = default;
    // The camera whose children are the weapon objects; null when there is none.
    virtual engine::Transform* FPSCamera() = 0;
    // The mouse look steering that camera; null when there is none.
    virtual IMouseLook* MouseLook() = 0;
};

}  // namespace Halberd
