#pragma once
// Scene and template files: JSON descriptions of objects, their hierarchy, tags,
// layers, placement and components with field values.
//
//   {"objects": [
//     {"name": "Canvas", "layer": "UI", "children": [
//        {"name": "Targets", "components": [{"type": "Text", "text": "Targets:0"}]}]},
//     {"name": "Witch", "template": "Witch", "position": [0, 1, 8]},
//     {"name": "Level", "active": false, "tag": "Lock",
//      "position": [0, 0, 0], "eulerAngles": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"type": "TargetCount", "enabled": true, "totalTargetValue": 5}]}
//   ]}
//
// A template file holds one object: {"object": {...}}; its name is the template's.
// Loading is all or nothing: every error is collected (file, JSON path, what was
// expected, what was found) and nothing of a bad file stays. Objects nest at most 100
// levels in a file; a template that includes itself (directly or through others) is
// an error naming the chain, and templates include templates at most 16 deep. A file
// that would make more than maxObjects() objects (templates included in full) is
// refused too: eight templates each including the next eight times are millions.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/json.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;

// Reads and parses a JSON file; on failure `error` names the file and the line. Text
// nested deeper than kMaxJsonDepth (json_depth.h) is refused before it is parsed.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error);
// The same for text already in memory; `source` names it in the error.
bool ParseJsonText(std::string_view text, const std::string& source, Json& out, std::string& error);

class SceneFile {
public:
    // Builds the objects of `file` into `scene` (activation is held by the caller).
    static bool Build(Runtime& runtime, Scene& scene, const std::filesystem::path& file,
                      std::vector<std::string>& errors);
    // Builds the template `name` from `file` into the template library.
    static GameObject* BuildTemplate(Runtime& runtime, const std::string& name, const std::filesystem::path& file,
                                     std::vector<std::string>& errors);

    // The most objects one scene or template file may make. The shipped level scene,
    // every level in it, makes a few thousand.
    static constexpr std::size_t kDefaultMaxObjects = 200'000;
    static std::size_t maxObjects();
    static void SetMaxObjects(std::size_t count);
};

}  // namespace engine
