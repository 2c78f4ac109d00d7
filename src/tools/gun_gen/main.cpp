// gun_gen: writes the weapon records, ammunition and gun rigs from the gun table.
//
//   gun_gen [--check] content/guns/guns.txt content
//
// writes (or, with --check, compares) content/assets/weapons.json and
// content/templates/GunRig0.json .. GunRig17.json.

#include <string>

#include "tools/common/generator.h"
#include "tools/gun_gen/gun_table.h"
#include "tools/gun_gen/gun_writer.h"

int main(int argc, char** argv) {
    const tools::Generator generator{
        "gun_gen", [](std::istream& in, const std::string& source, tools::Generated& out, std::string& error) {
            GunTable table;
            if (!GunTable::Read(in, source, table, error)) return false;
            out.files.push_back({"assets/weapons.json", GunWriter::Assets(table)});
            for (int i = 0; i < GunTable::kGuns; ++i)
                out.files.push_back({"templates/GunRig" + std::to_string(i) + ".json", GunWriter::Rig(table, i)});
            out.summary = std::to_string(GunTable::kGuns) + " guns and " + table.melee.name;
            return true;
        }};
    return generator.Main(argc, argv);
}
