#pragma once
// A plain player rig root for levels and tests that have no full first-person player:
// it names the camera whose children are the weapon objects, keeps the aim target that
// recoil raises, and answers the inventory questions the weapons and the crosshair ask
// (the held weapon is the first shown child tagged "Weapon"). It never switches weapons
// by itself; `isSelect` is set from outside when a test wants a switch in progress.

#include <memory>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "weapons/i_first_person_rig.h"
#include "weapons/i_inventory.h"
#include "weapons/i_mouse_look.h"
#include "weapons/i_weapon_switch.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class StandInRig : public engine::Component,
                   public IFirstPersonRig,
                   public IMouseLook,
                   public IInventory,
                   public IWeaponSwitch {
public:
    engine::Ref<engine::Transform> fpsCamera;  // parent of the weapon objects
    engine::Quaternion m_CameraTargetRot = engine::Quaternion::identity();
    bool isSelect = false;

    // --- IFirstPersonRig, IMouseLook -----------------------------------------------------------
    engine::Transform* FPSCamera() override { return fpsCamera.get(); }
    IMouseLook* MouseLook() override { return this; }
    engine::Quaternion CameraTargetRot() const override { return m_CameraTargetRot; }
    void SetCameraTargetRot(const engine::Quaternion& rotation) override { m_CameraTargetRot = rotation; }

    // --- IInventory, IWeaponSwitch -------------------------------------------------------------
    void AddWeapon(const std::shared_ptr<Weapon>&) override {}
    void DropWeapon(const std::shared_ptr<Weapon>&) override {}
    void ActivateWeapon(std::string_view id) override;
    void DeactivateWeapon(std::string_view id) override;
    engine::Transform* GetWeapon(std::string_view id) override;
    engine::Transform* GetWeapon(int index) override;
    engine::Transform* GetActiveWeapon() override;
    bool IsSelect() const override { return isSelect; }

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
