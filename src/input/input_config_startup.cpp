/*
 * Loads the input bindings when the game starts and can write them out as the player's file.
 * Loading prefers that file and fills what it lacks from the shipped one; if it is absent,
 * unreadable or yields no record, the shipped bindings are used alone. Export runs the same load
 * and then saves the result over the player's file, after keeping a copy of one it can't read.
 * Both need an InputManager: StartGameInput creates it before loading, and export makes a
 * temporary one if there is none.
 */
#include "input/input_config_startup.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "input/input_loader_xml.h"
#include "input/input_manager.h"
#include "input/standalone_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"

std::string ShippedInputConfigPath(const engine::Runtime& runtime) {
    std::filesystem::path content = runtime.application().contentPath();
    if (content.empty()) content = engine::Application::DefaultContentPath();
    return (content / "input" / "default_input_config.xml").string();
}

namespace {

// Errors end here as a log entry and false, so callers can return the result directly.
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
    // A true result means export may go on: there is no file to keep, it can be read, or a copy
    // was made.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec)) return true;
    try {
        // Only whether this throws matters; the record it reads is dropped.
        InputLoaderXML(path).Load();
        return true;
    } catch (const std::exception&) {}
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string copy = path + ".unreadable-" + stamp;
    // Copies made within the same second would share a name, so a taken one gets -2, then -3 and
    // so on.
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

// Hands the manager a record already read (and completed) here.
class ReadRecord final : public IInputLoader {
public:
    explicit ReadRecord(SaveLoadParameters record) : record_(std::move(record)) {}
    // Moves the record out, so one object serves a single Load.
    std::optional<SaveLoadParameters> Load() override { return std::move(record_); }
    std::shared_ptr<InputConfiguration> LoadSelective(std::string_view) override { return nullptr; }

private:
    SaveLoadParameters record_;
};

// A player's file that lacks a configuration or a binding the game polls would leave
// that control dead (and an error in the log every frame): what it lacks comes from
// the shipped bindings, and the player's own entries stay as they are. Returns
// "Configuration/Axis" for each entry added.
std::vector<std::string> CompleteFromShipped(SaveLoadParameters& player, const SaveLoadParameters& shipped) {
    std::vector<std::string> added;
    for (const auto& source : shipped.inputConfigurations) {
        // Matching is by exact name alone, so a player's entry with other keys or another type
        // counts as present and isn't touched.
        auto mine = std::find_if(player.inputConfigurations.begin(), player.inputConfigurations.end(),
                                 [&](const auto& c) { return c && c->name == source->name; });
        if (mine == player.inputConfigurations.end()) {
            player.inputConfigurations.push_back(InputConfiguration::Duplicate(*source));
            // A whole missing configuration is listed as one entry, so the count in the log can be
            // lower than the number of bindings added.
            added.push_back(source->name + "/*");
            continue;
        }
        InputConfiguration& config = **mine;
        for (const auto& axis : source->axes) {
            const bool present = std::any_of(config.axes.begin(), config.axes.end(),
                                             [&](const auto& a) { return a && a->name == axis->name; });
            if (present) continue;
            config.axes.push_back(AxisConfiguration::Duplicate(*axis));
            added.push_back(source->name + "/" + axis->name);
        }
    }
    return added;
}

std::string ListOf(const std::vector<std::string>& names) {
    // Ten names give the first eight and then "and 2 more", which keeps the log line short.
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

}  // namespace

bool LoadStartupInputConfig(engine::Runtime& runtime) {
    if (!InputManager::Instance()) return false;
    const std::string path = InputManager::DefaultConfigPath();
    // With an error code passed, exists doesn't throw on a file system error, and a path that
    // can't be examined counts as no player's file.
    std::error_code ignored;
    if (runtime.application().persistentDataPath().empty() || !std::filesystem::exists(path, ignored))
        return LoadShipped(runtime);
    try {
        std::optional<SaveLoadParameters> player = InputLoaderXML(path).Load();
        if (!player) return LoadShipped(runtime);
        std::optional<SaveLoadParameters> shipped;
        // Caught separately so that unreadable shipped bindings don't discard a player's file that
        // was read: it is then used as it stands.
        try {
            shipped = InputLoaderXML(ShippedInputConfigPath(runtime)).Load();
        } catch (const std::exception& e) {
            runtime.log().Error(std::string("The shipped input bindings could not be read: ") + e.what());
        }
        if (shipped) {
            const std::vector<std::string> added = CompleteFromShipped(*player, *shipped);
            if (!added.empty()) {
                runtime.log().Warning("The input bindings in '" + path + "' lack " + std::to_string(added.size()) +
                                      " binding(s) the game uses (" + ListOf(added) + "); the shipped ones are used");
            }
        }
        ReadRecord record(std::move(*player));
        InputManager::Load(&record);
        return true;
    } catch (const std::exception& e) {
        // Reached for a parse error and for an exception out of InputManager::Load alike.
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
    if (!InputManager::Instance()) {
        if (!runtime.activeScene()) runtime.LoadEmptyScene("InputExport");
        holder = runtime.CreateObject("InputExport");
        holder->AddComponent<InputManager>();
    }
    bool ok = false;
    // The copy has to come before the load and the save: LoadStartupInputConfig replaces an
    // unreadable file's bindings with the shipped ones, and Save then writes those over it.
    if (!KeepUnreadablePlayerFile(runtime, InputManager::DefaultConfigPath(), errorOut)) {
        // Nothing is written over a file we could not keep a copy of.
    } else if (LoadStartupInputConfig(runtime)) {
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
    // Runs after a failed load or save too, so the temporary manager doesn't outlive the export.
    if (holder) runtime.DestroyImmediate(holder);
    return ok;
}

bool StartGameInput(engine::Runtime& runtime) {
    engine::GameObject* input = runtime.CreateObject("InputManager");
    // Has to come before LoadStartupInputConfig, which returns false when there is no InputManager
    // instance.
    input->AddComponent<InputManager>();
    input->AddComponent<StandaloneController>();
    runtime.KeepAcrossLoads(*input);
    return LoadStartupInputConfig(runtime);
}
