/*
 * Eases two things separately for a lean: the roll, written into the mouse look's m_CameraRoll,
 * and the camera's local position, set here directly. Button presses and releases choose the roll
 * target, while the held state picks the sideways offset or the return to rest. Without a look or
 * a camera, that half is skipped.
 */
#include "player/fp_tilts.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "player/arc_mouse_look.h"

namespace Halberd {

namespace {

// Turns the direction and blends the length, so the camera swings back along an arc.
engine::Vector3 SlerpPosition(engine::Vector3 a, engine::Vector3 b, float t) {
    t = engine::Mathf::Clamp01(t);
    const float ma = a.magnitude();
    const float mb = b.magnitude();
    // A vector of almost no length has no direction to turn, so the two points are blended in a
    // straight line.
    if (ma < 1e-6f || mb < 1e-6f) return engine::Vector3::Lerp(a, b, t);
    const engine::Vector3 da = a / ma;
    const engine::Vector3 db = b / mb;
    // Rounding can push the dot product just past 1, where Acos would give NaN.
    const float dot = engine::Mathf::Clamp(engine::Vector3::Dot(da, db), -1.0f, 1.0f);
    // The part of db at right angles to da spans the arc; it vanishes when the two are parallel or
    // opposite, hence the straight blend below. From (1,0,0) to (0,1,0) at t 0.5 the result is
    // about (0.71,0.71,0), still of length 1.
    engine::Vector3 across = db - da * dot;
    if (across.sqrMagnitude() < 1e-12f) return engine::Vector3::Lerp(a, b, t);
    across = across.normalized();
    const float theta = engine::Mathf::Acos(dot) * t;
    const engine::Vector3 direction = da * engine::Mathf::Cos(theta) + across * engine::Mathf::Sin(theta);
    return direction * engine::Mathf::Lerp(ma, mb, t);
}

}  // namespace

void FPTilts::Init(ArcMouseLook* look, engine::Transform* cameraTransform, engine::Vector3 rest) {
    mouseLook = look;
    camera = cameraTransform;
    originalCameraPosition = rest;
}

void FPTilts::UpdateTilts() {
    // The roll eases toward its target (the camera turns about its own forward axis,
    // applied by the look after the pitch), so a lean tips in and rights itself smoothly.
    if (UInput::GetButtonDown("TiltRight")) targetRoll_ = -angle;
    if (UInput::GetButtonDown("TiltLeft")) targetRoll_ = angle;
    if (UInput::GetButtonUp("TiltRight") || UInput::GetButtonUp("TiltLeft")) targetRoll_ = 0;

    const float dt = engine::Runtime::Current()->time().deltaTime();
    if (mouseLook) {
        const float eased = engine::Mathf::Lerp(mouseLook->m_CameraRoll, targetRoll_, smooth * dt);
        // A maxDelta of 0 means no cap. With a target of -20, smooth 10, maxDelta 100 and a 0.02 s
        // frame, the eased roll is -4 but the cap lets it reach -2.
        const float limit = maxDelta > 0 ? maxDelta * dt : engine::Mathf::Abs(eased - mouseLook->m_CameraRoll);
        mouseLook->m_CameraRoll = engine::Mathf::MoveTowards(mouseLook->m_CameraRoll, eased, limit);
    }

    if (!camera) return;
    const engine::Vector3 current = camera->localPosition();
    const float t = smooth * dt;
    if (UInput::GetButton("TiltRight")) {
        camera->SetLocalPosition({engine::Mathf::Lerp(current.x, outputRange, t), current.y, current.z});
    } else if (UInput::GetButton("TiltLeft")) {
        camera->SetLocalPosition({engine::Mathf::Lerp(current.x, -outputRange, t), current.y, current.z});
    } else {
        camera->SetLocalPosition(SlerpPosition(current, originalCameraPosition, t));
    }
}

}  // namespace Halberd
