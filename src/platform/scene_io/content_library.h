#pragma once
// Mounts a content folder on a runtime:
//   scenes.json         the build list: {"scenes": [{"name": "Menu", "file": "scenes/menu.json"}, ...]}
//   scenes/*.json       scene files (see scene_file.h)
//   templates/NAME.json templates, loaded the first time something names them
//   assets/**/*.json    data assets (see asset_database.h)
// Scene loads that fail log every error and leave the previous scene in place.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class ContentLibrary {
public:
    static bool Mount(Runtime& runtime, const std::filesystem::path& contentDir, std::vector<std::string>& errors);
};

}  // namespace engine
