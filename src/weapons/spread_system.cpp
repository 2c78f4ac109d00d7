/*
 * Turns a weapon's spread settings into motion: a random pitch and yaw for the muzzle, a kick for
 * the camera and a climb for the aim target. The random draws come from the runtime's shared
 * source. Recoil accumulates in the camera transform and the mouse look, not in fields here.
 */
#include "weapons/spread_system.h"

#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "weapons/safe_rotation.h"
#include "weapons/weapon_animation_system.h"

namespace Halberd {

void SpreadSystem::Initialize(engine::Transform* camera, IMouseLook* look) {
    fpsCamera = camera;
    mouseLook = look;
}

void SpreadSystem::CameraSpreadProcessing() {
    engine::Transform* camera = fpsCamera.get();
    if (!camera) return;
    engine::Runtime& runtime = camera->runtime();
    const float dt = runtime.time().deltaTime();

    const engine::Quaternion current = camera->localRotation();
    // The range starts from the roll already there, so successive kicks build on each other: with
    // z at 0.01 and both amplitudes 0.02, the draw lies between -0.01 and 0.03.
    const float z = runtime.random().Range(current.z - amplitudeZmin, current.z + amplitudeZmax);
    const engine::Quaternion kicked{current.x - amplitudeX, current.y, z, current.w};
    const engine::Quaternion turned = engine::Quaternion::Slerp(current, kicked, force * dt);
    camera->SetLocalRotation(SafeRotation(turned, current));

    // The lock spares only the aim target; the camera has been kicked by now.
    if (lockCamera) return;
    if (IMouseLook* look = mouseLook.get()) {
        const engine::Quaternion target = look->CameraTargetRot();
        engine::Quaternion raised = target;
        raised.x -= speed * dt;
        look->SetCameraTargetRot(SafeRotation(raised, target));
    }
}

void SpreadSystem::BulletSpreadProcessing(engine::Transform& attackPoint,
                                          const WeaponAnimationSystem* weaponAnimation) {
    if (!weaponAnimation) return;
    const std::string& state = weaponAnimation->ActiveState();
    engine::Random& random = attackPoint.runtime().random();
    // The loop has no early exit: each matching entry draws two numbers and overwrites the
    // rotation set before it.
    for (const BulletSpreadParam& entry : bulletSpreadParams) {
        if (entry.state != state) continue;
        const float x = random.Range(entry.minX, entry.maxX);
        const float y = random.Range(entry.minY, entry.maxY);
        attackPoint.SetLocalRotation(engine::Quaternion::Euler(x, y, 0));
    }
}

}  // namespace Halberd

namespace engine {

std::string RecordFields<Halberd::SpreadSystem>::Expected() {
    return "spread settings {\"amplitudeX\", \"amplitudeZmin\", \"amplitudeZmax\", \"force\", \"lockCamera\", "
           "\"speed\", \"bulletSpreadParams\"}";
}

}  // namespace engine
