#pragma once
// The content gun_gen writes from the gun table: one asset file with the records, the
// ammunition, the shot and surface sounds and the physic materials of the crypt, one rig
// template per gun, tagged with the gun catalog's tag for its index, and one pickup
// template per weapon (what a drop throws to the floor).
//
// A gun's rig is the table's base rig (the player's full rig) with every reference to the
// base renamed to the gun's rig, the gun held and the melee weapon hidden under its camera,
// both records in the inventory's compartments, and the crosshair and the out-of-ammunition
// notice on its HUD. The template system cannot add children below an instance's root, so
// the rig is written whole; the committed-output test keeps it in step with the base.

#include <string>
#include <utility>
#include <vector>

#include "tools/gun_gen/gun_table.h"

class GunWriter {
public:
    // content/assets/weapons.json
    static std::string Assets(const GunTable& table);
    // content/templates/GunRig<index>.json
    static std::string Rig(const GunTable& table, int index);
    // content/templates/<weapon>Pickup.json for a gun index, or the melee weapon at
    // GunCatalog::kCount.
    static std::string Pickup(const GunTable& table, int index);
    static std::string PickupName(const GunRow& weapon) { return weapon.ObjectName() + "Pickup"; }
    // Every file: its path under the content folder and its text.
    static std::vector<std::pair<std::string, std::string>> Files(const GunTable& table);
};
