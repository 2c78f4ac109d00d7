#pragma once
// The game's command line: what one run of `cryptshot` should do, read from its
// arguments and its environment. Parsing never prints and never exits; main() prints
// the error with a hint to --help and exits with kUsageExitStatus.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Frames the headless game runs when --frames is not given.
inline constexpr std::int64_t kDefaultHeadlessFrames = 600;
// The most frames --frames and --soak take: at 60 a second, over six months of play.
inline constexpr std::int64_t kMaxRunFrames = 1'000'000'000;
// Exit status for unknown options and bad values.
inline constexpr int kUsageExitStatus = 2;

struct CommandLine {
    // Where dataDir came from, so the report can say why saves land where they do.
    enum class DataDirSource { Option, Environment, XdgDataHome, Home };

    bool help = false;                   // --help: print the options, run nothing
    bool headless = false;               // --headless: no window, no drawing, no sound device
    std::optional<std::int64_t> frames;  // --frames N: quit after N frames (N >= 1)
    std::string sceneName;               // --scene NAME; empty when not given or given by index
    int sceneIndex = -1;                 // --scene INDEX; -1 when not given or given by name
    std::optional<std::uint64_t> seed;   // --seed N; empty: the runtime's own default seed
    std::filesystem::path dataDir;       // --data-dir, CRYPTSHOT_DATA_DIR or the XDG default
    DataDirSource dataDirSource = DataDirSource::Home;
    std::filesystem::path script;      // --script FILE; empty when none
    bool dev = false;                  // --dev: developer shortcuts on
    bool exportInputConfig = false;    // --export-input-config
    float dt = 1.0f / 60.0f;           // --dt SECONDS: fixed frame time of headless runs
    std::filesystem::path contentDir;  // --content-dir, else the built-in content folder
    std::optional<std::int64_t> soak;  // --soak FRAMES: play with random input for FRAMES frames
    bool fullscreen = false;           // --fullscreen: the windowed game covers the screen
    int windowWidth = 0;               // --size WxH; 0: the saved size, else 1280 x 720
    int windowHeight = 0;
    std::filesystem::path screenshot;  // --screenshot FILE: a PNG of the last frame drawn
    std::filesystem::path record;      // --record FILE: what was played, as a scenario script
    bool debugDraw = false;            // --debug-draw: colliders, agents and rays as lines
    bool autoplay = false;             // --autoplay: the bot plays (menu and levels)
    int autoplayLevels = 1;            // --levels N: levels the bot plays before the run ends
    std::optional<float> botReaction;  // --bot-reaction SECONDS; empty: the bot's own
    std::optional<float> botAimError;  // --bot-aim-error DEGREES; empty: the bot's own

    // No --scene: start with the first scene of the build list.
    bool sceneGiven() const { return sceneIndex >= 0 || !sceneName.empty(); }

    bool operator==(const CommandLine&) const = default;
};

struct CommandLineResult {
    CommandLine options;  // meaningful only when ok()
    std::string error;    // names the option and the value that were wrong
    bool ok() const { return error.empty(); }
};

// Reads `argv[1..argc)` and the environment `envp` ("NAME=value" strings ending with a
// null pointer, as main's third parameter or `environ`; null counts as empty). Both
// "--opt value" and "--opt=value" work; a later option overrides an earlier one.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, const char* const* envp);

// The text of --help: every option with its value and what it does.
std::string CommandLineHelp();

// "cryptshot: <error>\nTry 'cryptshot --help' to see the options.\n"
std::string CommandLineErrorText(std::string_view error);

std::string_view DataDirSourceName(CommandLine::DataDirSource source);
