#pragma once
// A weapon's spread and recoil settings, held by its attack system and called around
// every shot: before it, the muzzle is turned by a random pitch and yaw within the
// limits of the current movement state; after it, the camera is kicked up and rolled
// and the mouse look's aim target is raised, so held fire climbs.
//
// The recoil maths works on quaternion components as numbers (a kick subtracted from
// x, a roll drawn around z): players tuned the guns by that feel, so it stays; only what
// is finally assigned is normalised.

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/scene_io/record_codec.h"
#include "weapons/bullet_spread_param.h"
#include "weapons/i_mouse_look.h"

namespace Halberd {

class WeaponAnimationSystem;

class SpreadSystem {
public:
    SpreadSystem() = default;
    SpreadSystem(const SpreadSystem&) = default;
    SpreadSystem& operator=(const SpreadSystem&) = default;
    virtual ~SpreadSystem() = default;

    // --- settings, from the weapon template --------------------------------------------------
    float amplitudeX = 0;     // kick taken off the camera rotation's x component
    float amplitudeZmin = 0;  // how far below the current z component the roll may fall
    float amplitudeZmax = 0;  // how far above it the roll may rise
    float force = 0;          // fraction per second of the way to the kicked rotation
    bool lockCamera = false;  // leave the aim target alone
    float speed = 0;          // aim target climb per shot, per second of frame time
    std::vector<BulletSpreadParam> bulletSpreadParams;

    // --- set by Initialize ------------------------------------------------------------------
    engine::Ref<engine::Transform> fpsCamera;
    engine::Ref<IMouseLook> mouseLook;

    // --- properties ---------------------------------------------------------------------------
    float AmplitudeX() const { return amplitudeX; }
    void SetAmplitudeX(float v) { amplitudeX = v; }
    float AmplitudeZmin() const { return amplitudeZmin; }
    void SetAmplitudeZmin(float v) { amplitudeZmin = v; }
    float AmplitudeZmax() const { return amplitudeZmax; }
    void SetAmplitudeZmax(float v) { amplitudeZmax = v; }
    float Force() const { return force; }
    void SetForce(float v) { force = v; }
    bool LockCamera() const { return lockCamera; }
    void SetLockCamera(bool v) { lockCamera = v; }
    float Speed() const { return speed; }
    void SetSpeed(float v) { speed = v; }
    const std::vector<BulletSpreadParam>& BulletSpreadParams() const { return bulletSpreadParams; }
    void SetBulletSpreadParams(std::vector<BulletSpreadParam> v) { bulletSpreadParams = std::move(v); }
    engine::Transform* FPSCamera() const { return fpsCamera.get(); }
    IMouseLook* MouseLook() const { return mouseLook.get(); }

    // --- operations ---------------------------------------------------------------------------
    void Initialize(engine::Transform* camera, IMouseLook* look);
    // After each shot: kick and roll the camera, raise the aim target unless locked.
    virtual void CameraSpreadProcessing();
    // Before each shot: the last entry for the weapon's movement state sets the muzzle's
    // local rotation; with none, the muzzle keeps the rotation it had.
    virtual void BulletSpreadProcessing(engine::Transform& attackPoint, const WeaponAnimationSystem* weaponAnimation);
};

}  // namespace Halberd

namespace engine {

template <>
struct RecordFields<Halberd::SpreadSystem> {
    static std::string Expected();
    static constexpr auto fields =
        std::make_tuple(RecordField{"amplitudeX", &Halberd::SpreadSystem::amplitudeX},
                        RecordField{"amplitudeZmin", &Halberd::SpreadSystem::amplitudeZmin},
                        RecordField{"amplitudeZmax", &Halberd::SpreadSystem::amplitudeZmax},
                        RecordField{"force", &Halberd::SpreadSystem::force},
                        RecordField{"lockCamera", &Halberd::SpreadSystem::lockCamera},
                        RecordField{"speed", &Halberd::SpreadSystem::speed},
                        RecordField{"bulletSpreadParams", &Halberd::SpreadSystem::bulletSpreadParams});
};

}  // namespace engine
