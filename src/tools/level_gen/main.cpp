// level_gen: writes the level scene and the level-select screen from the level table.
//
//   level_gen [--check] content/levels/levels.txt content
//
// writes (or, with --check, compares) content/scenes/level.json and
// content/templates/LevelSelectScreen.json.

#include <string>

#include "tools/common/generator.h"
#include "tools/level_gen/level_table.h"
#include "tools/level_gen/scene_writer.h"

int main(int argc, char** argv) {
    const tools::Generator generator{
        "level_gen", [](std::istream& in, const std::string& source, tools::Generated& out, std::string& error) {
            LevelTable table;
            if (!LevelTable::Read(in, source, table, error)) return false;
            out.files = SceneWriter::LevelContent(table);
            out.summary = std::to_string(table.rows.size()) + " levels";
            return true;
        }};
    return generator.Main(argc, argv);
}
