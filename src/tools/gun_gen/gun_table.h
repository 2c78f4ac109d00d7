#pragma once
// The committed table of the guns (content/guns/guns.txt): one row per gun index and one
// for the melee weapon every rig carries. Read with a clear error naming the line and
// the column on anything the generator could not use, and on a row whose index or name
// is not the gun catalog's (game/gun_catalog.h).

#include <istream>
#include <string>
#include <vector>

#include "game/gun_catalog.h"
#include "platform/scene_io/json.h"

enum class GunAttack { Ray, Physics, Throw, Melee };

struct GunRow {
    int index = 0;
    std::string name;  // shown to the player
    std::string id;    // the record's identifier, fixed once made
    std::string group;
    GunAttack attack = GunAttack::Ray;
    int damage = 0;
    float interval = 0;
    int magazine = 0;
    int spare = 0;
    bool sequential = false;
    float reload1 = 0;  // reload time, or the start of a sequential reload
    float reload2 = 0;  // empty reload time, or the time per bullet
    int pellets = 1;
    float scatter = 0;
    float range = 0;
    float impulse = 0;
    float spreadIdle = 0, spreadWalk = 0, spreadRun = 0;
    float kick = 0;
    float crossWalk = 1, crossRun = 1;
    std::string sound;

    // "Bone Pistol" -> "BonePistol": the record's and the weapon object's name.
    std::string ObjectName() const;
};

// The rig every gun stands on: a template file named by the table's "rig" line, read
// whole so each gun's rig is that rig with the gun under its camera.
struct BaseRig {
    std::string name;            // the template's name ("PlayerRig"), the root of its references
    engine::OrderedJson object;  // the template's object, keys in the file's order

    static constexpr const char* kCamera = "FPSCamera";  // the child the weapon objects go under
    static constexpr const char* kHud = "HUD";           // the child the crosshair goes under
    static constexpr const char* kInventory = "Halberd::PlayerInventory";
};

struct GunTable {
    std::vector<GunRow> guns;  // indices 0 .. GunCatalog::kCount - 1, in order
    GunRow melee;              // the one melee row
    BaseRig rig;

    // False with `error` ("guns.txt:12: column 7 (fire interval): expected a number, found 'x'").
    // The rig line names a file relative to `source`'s folder.
    static bool Read(std::istream& in, const std::string& source, GunTable& out, std::string& error);
};
