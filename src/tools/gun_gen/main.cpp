// gun_gen: writes the weapon records, ammunition and gun rigs from the gun table.
//
//   gun_gen [--check] content/guns/guns.txt content
//
// writes (or, with --check, compares) content/assets/weapons.json and
// content/templates/GunRig0.json .. GunRig17.json and the weapons' pickup templates. Either
// way it first checks the table and the menu scene's gun screen against the gun catalog
// (game/gun_catalog.h).

#include <string>

#include "tools/common/generator.h"
#include "tools/gun_gen/gun_screen_check.h"
#include "tools/gun_gen/gun_table.h"
#include "tools/gun_gen/gun_writer.h"

int main(int argc, char** argv) {
    const tools::Generator generator{
        "gun_gen", [](std::istream& in, const std::string& source, tools::Generated& out, std::string& error) {
            GunTable table;
            if (!GunTable::Read(in, source, table, error)) return false;
            for (auto& [file, text] : GunWriter::Files(table)) out.files.push_back({file, std::move(text)});
            out.checks.push_back({GunScreenCheck::kScene, GunScreenCheck::Agrees});
            out.summary = std::to_string(GunCatalog::kCount) + " guns and " + table.melee.name;
            return true;
        }};
    return generator.Main(argc, argv);
}
