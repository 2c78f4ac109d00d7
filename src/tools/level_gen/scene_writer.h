#pragma once
// Writes the level scene and the level-select screen from the level table, as the
// text files the game loads. The output depends only on the table, byte for byte, so
// the committed files can be checked against a fresh run.

#include <string>

#include "tools/level_gen/level_table.h"

struct SceneWriter {
    static std::string LevelScene(const LevelTable& table);
    static std::string LevelSelectScreen(const LevelTable& table);
};
