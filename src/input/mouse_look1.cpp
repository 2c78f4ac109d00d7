#include "input/mouse_look1.h"

#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace {

// Twice the degrees of a radian, and half the radians of a degree, as the rig was tuned with.
constexpr float kTwiceRad2Deg = 114.59156f;
constexpr float kHalfDeg2Rad = 0.008726646f;

// Scales q to w = 1, then holds the angle whose half-tangent is q[axis] within min..max.
engine::Quaternion ClampAround(engine::Quaternion q, int axis, float minimum, float maximum) {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angle = kTwiceRad2Deg * engine::Mathf::Atan(q[axis]);
    angle = engine::Mathf::Clamp(angle, minimum, maximum);
    q[axis] = engine::Mathf::Tan(kHalfDeg2Rad * angle);
    return q;
}

}  // namespace

void MouseLook1::MouseLook::Init(const engine::Transform& character, const engine::Transform& camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera.localRotation();
}

engine::Quaternion MouseLook1::MouseLook::ClampRotationAroundXAxis(engine::Quaternion q) const {
    return ClampAround(q, 0, MinimumX, MaximumX);
}

engine::Quaternion MouseLook1::MouseLook::ClampRotationAroundYAxis(engine::Quaternion q) const {
    return ClampAround(q, 1, MinimumY, MaximumY);
}
