#pragma once
// Which weapon the player holds. Every weapon the player can ever hold is a hidden
// child of the camera tagged "Weapon"; the inventory shows one at a time and keeps in
// its groups which records the player carries. Keys select, "DropWeapon" throws the
// held weapon's pickup ahead of the camera, and the controller's pickup finder adds
// what lies on the floor.
//
// Switching is timed: a select puts the weapon away (0.1 s raised, 0.2 s lowered) and
// then shows it; a drop and a put-away raise `isSelect` for 0.3 s and leave it raised
// until the next select. Several sequences may run at once, and every compartment whose
// key went down starts one (pressing the held weapon's key takes it out again).

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "player/inventory_group.h"
#include "weapons/i_inventory.h"
#include "weapons/i_weapon_switch.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class PlayerInventory : public engine::Component, public IInventory, public IWeaponSwitch {
public:
    engine::Ref<engine::Transform> fpsCamera;  // its children tagged "Weapon" are the weapon objects
    std::vector<InventoryGroup> inventoryGroups;

    // --- IInventory -------------------------------------------------------------------------
    void AddWeapon(const std::shared_ptr<Weapon>& weapon) override;
    void DropWeapon(const std::shared_ptr<Weapon>& weapon) override;
    void ActivateWeapon(std::string_view id) override;
    void DeactivateWeapon(std::string_view id) override;
    engine::Transform* GetWeapon(std::string_view id) override;
    engine::Transform* GetWeapon(int index) override;
    engine::Transform* GetActiveWeapon() override;

    // --- the rest of the face ---------------------------------------------------------------
    void DeactivateAllWeapons();
    // Starts the put-away sequence (the grab and ladders call it while they need the hands).
    void DeactivateActiveWeapon();
    // Starts the select sequence for the record.
    void SelectWeapon(const std::shared_ptr<Weapon>& weapon);
    std::span<InventoryGroup> GetGroups() { return inventoryGroups; }
    bool IsSelect() const override { return isSelect; }

    // The record of a weapon object (or pickup), empty when it has no identifier.
    static std::shared_ptr<Weapon> RecordOf(const engine::Transform& weaponObject);

    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    void SelectByKey();
    void StartDrop(const std::shared_ptr<Weapon>& weapon);
    engine::Routine SelectSequence(std::shared_ptr<Weapon> weapon);
    engine::Routine DropSequence(std::shared_ptr<Weapon> weapon);
    engine::Routine PutAwaySequence();

    bool isSelect = false;
};

}  // namespace Halberd
