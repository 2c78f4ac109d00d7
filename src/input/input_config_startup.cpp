/*
 * Chooses which bindings file to load at start and writes the bindings out for the player to edit.
 * Loading tries the player's file first and falls back to the shipped one, turning exceptions into
 * log entries and a false result. Exporting first secures an unreadable player file, then runs the
 * same load and saves the result over the player's path, so the order of these steps protects hand
 * edits.
 */
#include "input/input_config_startup.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "input/input_loader_xml.h"
#include "input/input_manager.h"
#include "platform/core/runtime.h"

std::string ShippedInputConfigPath(const engine::Runtime& runtime) {
    std::filesystem::path content = runtime.application().contentPath();
    if (content.empty()) content = engine::Application::DefaultContentPath();
    return (content / "input" / "default_input_config.xml").string();
}

namespace {

bool LoadShipped(engine::Runtime& runtime) {
    try {
        InputManager::Load(ShippedInputConfigPath(runtime));
        return true;
    } catch (const std::exception& e) {
        runtime.log().Error(std::string("The shipped input bindings could not be read: ") + e.what());
        return false;
    }
}

// Export writes over the player's file; one it can't read may still hold hand edits
// worth having, so it is copied aside first ("input_config.xml.unreadable-<time>").
bool KeepUnreadablePlayerFile(engine::Runtime& runtime, const std::string& path, std::string& errorOut) {
    // The error_code overloads report file system trouble without throwing, so only the parse
    // below needs a try block.
    std::error_code ec;
    // With no regular content to lose there is nothing to copy, which counts as success.
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec)) return true;
    try {
        // A trial read whose result is dropped; all that matters is whether it throws.
        InputLoaderXML(path).Load();
        return true;
    } catch (const std::exception&) {}
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string copy = path + ".unreadable-" + stamp;
    // Keeps an earlier copy from the same second: the next name ends in "-2", then "-3", until one
    // is free.
    for (int n = 2; std::filesystem::exists(copy, ec); ++n)
        copy = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    std::filesystem::copy_file(path, copy, ec);
    if (ec) {
        errorOut = "the unreadable bindings in '" + path + "' could not be kept as '" + copy + "': " + ec.message();
        return false;
    }
    runtime.log().Warning("The unreadable input bindings in '" + path + "' were kept as '" + copy + "'");
    return true;
}

}  // namespace

// An empty data folder path or a missing player file leads straight to the shipped bindings
// without an error entry.
bool LoadStartupInputConfig(engine::Runtime& runtime) {
    if (!InputManager::Instance()) return false;
    const std::string path = InputManager::DefaultConfigPath();
    std::error_code ignored;
    if (runtime.application().persistentDataPath().empty() || !std::filesystem::exists(path, ignored))
        return LoadShipped(runtime);
    try {
        InputManager::Load(path);
        return true;
    } catch (const std::exception& e) {
        runtime.log().Error("The input bindings in '" + path + "' could not be read; using the shipped ones. " +
                            e.what());
        return LoadShipped(runtime);
    }
}

bool ExportInputConfig(engine::Runtime& runtime, std::string& pathOut, std::string& errorOut) {
    if (runtime.application().persistentDataPath().empty()) {
        errorOut = "no persistent data folder is set";
        return false;
    }
    // Without a scene yet, a manager of our own holds the configurations to write.
    engine::GameObject* holder = nullptr;
    // The holder stays null when a manager already exists, so the clean-up at the end destroys
    // only what was made here. Creating an object needs an active scene, hence the empty one.
    if (!InputManager::Instance()) {
        if (!runtime.activeScene()) runtime.LoadEmptyScene("InputExport");
        holder = runtime.CreateObject("InputExport");
        holder->AddComponent<InputManager>();
    }
    bool ok = false;
    // This must come before the load and save. For an unreadable file the load falls back to the
    // shipped bindings, and the save would then replace the player's only copy.
    if (!KeepUnreadablePlayerFile(runtime, InputManager::DefaultConfigPath(), errorOut)) {
        // Nothing is written over a file we could not keep a copy of.
    } else if (LoadStartupInputConfig(runtime)) {
        // Assigned before the write, so callers should use it only when the result is true.
        pathOut = InputManager::DefaultConfigPath();
        try {
            std::filesystem::create_directories(runtime.application().persistentDataPath());
            InputManager::Save(pathOut);
            ok = true;
        } catch (const std::exception& e) {
            errorOut = e.what();
        }
    } else {
        errorOut = "the input bindings could not be read (see the log)";
    }
    // Reached on success and on failure alike, so the temporary manager does not outlive the call.
    if (holder) runtime.DestroyImmediate(holder);
    return ok;
}
