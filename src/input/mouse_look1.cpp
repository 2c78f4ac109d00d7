/*
 * Stores a rig's starting local rotations and clamps a rotation about one axis by passing
 * LookClamp the axis index and that axis's limits.
 */
#include "input/mouse_look1.h"

#include "platform/core/transform.h"
#include "platform/math/look_clamp.h"

void MouseLook1::MouseLook::Init(const engine::Transform& character, const engine::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

engine::Quaternion MouseLook1::MouseLook::ClampRotationAroundXAxis(engine::Quaternion q) const {
    // Axis index 0 selects x; 1 selects y.
    return engine::LookClamp::Around(q, 0, MinimumX, MaximumX);
}

engine::Quaternion MouseLook1::MouseLook::ClampRotationAroundYAxis(engine::Quaternion q) const {
    return engine::LookClamp::Around(q, 1, MinimumY, MaximumY);
}
