#pragma once
// The weapon inventory as the HUD and the weapons see it. Weapon objects are the
// children of the rig's camera tagged "Weapon"; the held one is the first shown.
// Implemented by the player's inventory component.

#include <memory>
#include <string_view>

namespace engine {
class Transform;
}

namespace Halberd {

class Weapon;

class IInventory {
public:
    virtual ~IInventory() = default;

    // Into the record's group: a free compartment, else in place of the held weapon
    // (which is dropped).
    virtual void AddWeapon(const std::shared_ptr<Weapon>& weapon) = 0;
    // Empties the compartment holding this very record and throws its pickup.
    virtual void DropWeapon(const std::shared_ptr<Weapon>& weapon) = 0;
    // Shows the weapon objects of that id, hides every other weapon object.
    virtual void ActivateWeapon(std::string_view id) = 0;
    // Hides the weapon objects of that id.
    virtual void DeactivateWeapon(std::string_view id) = 0;
    // The first weapon object of that id, or null.
    virtual engine::Transform* GetWeapon(std::string_view id) = 0;
    // The camera's child at `index` (whatever its tag), or null past the last.
    virtual engine::Transform* GetWeapon(int index) = 0;
    // The held weapon object, or null.
    virtual engine::Transform* GetActiveWeapon() = 0;
};

}  // namespace Halberd
