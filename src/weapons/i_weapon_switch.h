#pragma once
// Whether the rig is switching weapons right now (put away, take out, drop). The
// weapon animation fires its take-out trigger while it is raised and the crosshair
// forgets the weapon it follows. Implemented by the player's inventory beside IInventory.

namespace Halberd {

class IWeaponSwitch {
public:
    virtual ~IWeaponSwitch() = default;
    virtual bool IsSelect() const = 0;
};

}  // namespace Halberd
