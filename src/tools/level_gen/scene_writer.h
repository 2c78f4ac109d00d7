#pragma once
// Writes the level scene and the level-select screen from the level table, as the
// text files the game loads. The output depends only on the table, byte for byte, so
// the committed files can be checked against a fresh run.

#include <string>
#include <vector>

#include "tools/common/generator.h"
#include "tools/level_gen/level_table.h"

struct SceneWriter {
    // The level content: both files below, at their places in the content folder.
    static std::vector<tools::Generated::File> LevelContent(const LevelTable& table);
    static std::string LevelScene(const LevelTable& table);
    static std::string LevelSelectScreen(const LevelTable& table);
};
