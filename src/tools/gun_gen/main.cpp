// gun_gen: writes the weapon records, ammunition and gun rigs from the gun table.
//
//   gun_gen content/guns/guns.txt content
//
// writes content/assets/weapons.json, content/templates/GunRig0.json .. GunRig17.json and
// the weapons' pickup templates.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/gun_gen/gun_table.h"
#include "tools/gun_gen/gun_writer.h"

namespace {

bool Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "gun_gen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gun_gen TABLE CONTENT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "gun_gen: cannot read %s\n", argv[1]);
        return 1;
    }
    GunTable table;
    std::string error;
    if (!GunTable::Read(in, argv[1], table, error)) {
        std::fprintf(stderr, "gun_gen: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path content = argv[2];
    for (const auto& [file, text] : GunWriter::Files(table))
        if (!Write(content / file, text)) return 1;
    std::printf("gun_gen: %d guns and %s\n", GunTable::kGuns, table.melee.name.c_str());
    return 0;
}
