#pragma once
// The content gun_gen writes from the gun table: one asset file with the records, the
// ammunition, the shot and surface sounds and the physic materials of the crypt, and one
// rig template per gun, tagged by its index.

#include <string>

#include "tools/gun_gen/gun_table.h"

class GunWriter {
public:
    // content/assets/weapons.json
    static std::string Assets(const GunTable& table);
    // content/templates/GunRig<index>.json
    static std::string Rig(const GunTable& table, int index);
    // The scene tag of the rig of a gun index: "Player", "Player2" .. "Player10",
    // "Snipers", "SpecialPlayer" .. "SpecialPlayer4".
    static std::string GunTag(int index);
};
