/*
 * Connects a content folder to a runtime: installs a loader for templates, loads the data assets
 * at once, then registers a builder for each valid entry of the scene list. Template and scene
 * files are read inside the callbacks, which log their own errors because the caller's error list
 * belongs to the mount alone. Faults found while mounting are collected, and the work goes on past
 * them.
 */
#include "platform/scene_io/content_library.h"

#include "platform/core/runtime.h"
#include "platform/files/regular_file.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/scene_file.h"

namespace engine {

namespace {
// Template names come from data and scripts; they name a file, never a path.
bool IsPlainName(std::string_view name) {
    // Refuses separators and the two dot names because the name is joined to the templates folder,
    // and a zero byte because a system call would see the path end there.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}
}  // namespace

bool ContentLibrary::Mount(Runtime& runtime, const std::filesystem::path& contentDir,
                           std::vector<std::string>& errors) {
    // The list may arrive with errors from earlier work, so success means that this call added
    // none: 2 before and 2 after returns true.
    const std::size_t before = errors.size();
    runtime.application().SetContentPath(contentDir);
    // Templates first: assets may name them (the decals of an ammunition's surface table).
    const std::filesystem::path templates = contentDir / "templates";
    // The folder is captured by value, since the loader outlives this call.
    runtime.SetTemplateLoader([templates](Runtime& rt, std::string_view name) {
        if (!IsPlainName(name)) return false;
        const std::filesystem::path file = templates / (std::string(name) + ".json");
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return false;
        std::vector<std::string> templateErrors;
        GameObject* root = SceneFile::BuildTemplate(rt, std::string(name), file, templateErrors);
        for (const auto& e : templateErrors) rt.log().Error(e);
        // The root alone decides the result; messages are logged either way.
        return root != nullptr;
    });
    // The return value can be ignored because failures also land in `errors`, which the final
    // comparison counts.
    AssetDatabase::Of(runtime).LoadFolder(contentDir / "assets", errors);

    const std::filesystem::path listFile = contentDir / "scenes.json";
    Json list;
    std::string error;
    if (!ReadJsonFile(listFile, list, error)) {
        errors.push_back(error);
    } else if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        errors.push_back(listFile.string() + ": /: expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
    } else {
        const Json& scenes = list["scenes"];
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const Json& s = scenes[i];
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
                !s["file"].is_string()) {
                errors.push_back(listFile.string() + ": /scenes/" + std::to_string(i) +
                                 ": expected {\"name\": ..., \"file\": ...}");
                // A bad entry is reported by its zero-based index and skipped; later scenes are
                // still registered even though Mount will return false.
                continue;
            }
            const std::filesystem::path relative = s["file"].get<std::string>();
            if (!StaysInsideFolder(relative)) {
                errors.push_back(listFile.string() + ": /scenes/" + std::to_string(i) +
                                 "/file: expected a path inside the content folder (relative, without \"..\")");
                continue;
            }
            const std::filesystem::path file = contentDir / relative;
            // The scene file is not opened here, so a missing or broken one does not make Mount
            // fail; it shows when the builder runs.
            runtime.AddSceneToBuild(s["name"].get<std::string>(), [file](Runtime& rt, Scene& scene) {
                std::vector<std::string> sceneErrors;
                const bool ok = SceneFile::Build(rt, scene, file, sceneErrors);
                for (const auto& e : sceneErrors) rt.log().Error(e);
                return ok;
            });
        }
    }

    return errors.size() == before;
}

}  // namespace engine
