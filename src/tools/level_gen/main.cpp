// level_gen: writes the level scene and the level-select screen from the level table.
//
//   level_gen content/levels/levels.txt content
//
// writes content/scenes/level.json and content/templates/LevelSelectScreen.json.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/level_gen/level_table.h"
#include "tools/level_gen/scene_writer.h"

namespace {

bool Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "level_gen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: level_gen TABLE CONTENT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "level_gen: cannot read %s\n", argv[1]);
        return 1;
    }
    LevelTable table;
    std::string error;
    if (!LevelTable::Read(in, argv[1], table, error)) {
        std::fprintf(stderr, "level_gen: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path content = argv[2];
    if (!Write(content / "scenes" / "level.json", SceneWriter::LevelScene(table))) return 1;
    if (!Write(content / "templates" / "LevelSelectScreen.json", SceneWriter::LevelSelectScreen(table))) return 1;
    std::printf("level_gen: %zu levels\n", table.rows.size());
    return 0;
}
