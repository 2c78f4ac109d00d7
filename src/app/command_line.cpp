/*
 * Turns the arguments and the environment into a CommandLine, and writes the help and error texts.
 * ParseCommandLine looks each argument up in `kOptions` and passes its value to that row's
 * handler, which checks and stores it. Throughout, an empty string means success and anything else
 * is the message for the user; the first error ends the parse. Combinations of options are judged
 * after the loop, when all arguments are known, and the content and data folders are settled last.
 * CommandLineHelp prints from the same table.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/application.h"

namespace {

using Source = CommandLine::DataDirSource;

// A handler stores the value it was given, or returns why it could not.
using Handler = std::string (*)(CommandLine& options, std::string_view value);

// One row of the option table. `valueName` does two jobs: the help shows it after the name, and
// when it is empty the parser refuses a value instead of asking for one.
struct Option {
    std::string_view name;       // with its leading dashes
    std::string_view valueName;  // empty for a switch that takes no value
    std::string_view help;
    Handler handle;
};

std::string BadValue(std::string_view option, std::string_view value, std::string_view expected) {
    std::string text = "option '";
    text += option;
    text += "' has a bad value '";
    text += value;
    text += "': expected ";
    text += expected;
    return text;
}

// A whole decimal number in [minimum, maximum]: no sign, no spaces, nothing after it.
template <class Int>
std::string ParseWhole(std::string_view option, std::string_view text, Int minimum, Int maximum,
                       std::string_view expected, Int& out) {
    // from_chars alone would stop at the first odd character and, for signed types, accept a
    // minus; checking the characters first refuses "12a", "-5" and "" alike.
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly) return BadValue(option, text, expected);
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Two ways to be too large share one message: the number does not fit Int, or it fits but
    // exceeds `maximum`, as 100001 does for --levels. A number below `minimum`, such as --levels
    // 0, gets the plain message instead.
    if (ec == std::errc::result_out_of_range || (ec == std::errc{} && value > maximum))
        return BadValue(option, text, std::string(expected) + " (this one is out of range)");
    if (ec != std::errc{} || end != text.data() + text.size() || value < minimum)
        return BadValue(option, text, expected);
    // `out` is written only here, so a refused value leaves the caller's variable as it was.
    out = value;
    return {};
}

// Returns the complaint for an empty value, or an empty string when the value will do, so handlers
// can test it and return it directly.
std::string NeedsNonEmpty(std::string_view option, std::string_view value, std::string_view what) {
    if (!value.empty()) return {};
    std::string text = "option '";
    text += option;
    text += "' needs ";
    text += what;
    return text;
}

std::string HandleFrames(CommandLine& o, std::string_view v) {
    std::int64_t frames = 0;
    auto error = ParseWhole<std::int64_t>("--frames", v, 1, kMaxRunFrames,
                                          "a whole number of frames, at least 1 and at most 1000000000", frames);
    if (error.empty()) o.frames = frames;
    return error;
}

std::string HandleScene(CommandLine& o, std::string_view v) {
    if (auto error = NeedsNonEmpty("--scene", v, "a scene name or build index"); !error.empty()) return error;
    // Text made of digits, with or without a leading sign, counts as an attempt at an index. So
    // "-1" goes on to ParseWhole and is refused there, rather than being taken for a scene called
    // "-1"; "Level-2", "2nd" and a lone "-" remain names.
    const bool looksNumeric = v.find_first_not_of("0123456789") == std::string_view::npos ||
                              (v.size() > 1 && (v[0] == '-' || v[0] == '+') &&
                               v.find_first_not_of("0123456789", 1) == std::string_view::npos);
    if (!looksNumeric) {
        // Name and index exclude each other: each branch resets the other one, so when --scene is
        // given twice the last one counts alone.
        o.sceneName = std::string(v);
        o.sceneIndex = -1;
        return {};
    }
    int index = -1;
    auto error = ParseWhole<int>("--scene", v, 0, std::numeric_limits<int>::max(),
                                 "a scene name or a build index of 0 or more", index);
    if (!error.empty()) return error;
    o.sceneIndex = index;
    o.sceneName.clear();
    return {};
}

std::string HandleSeed(CommandLine& o, std::string_view v) {
    constexpr std::string_view expected = "an unsigned 64-bit number (decimal, or hexadecimal after 0x)";
    std::uint64_t seed = 0;
    // Needs at least one character after the prefix: a bare "0x" goes to the decimal branch, which
    // refuses it because of the x.
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        // The prefix is cut off because from_chars does not accept it in base 16; "0x1F" leaves
        // "1F", which is 31.
        const std::string_view digits = v.substr(2);
        if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return BadValue("--seed", v, expected);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed, 16);
        if (ec == std::errc::result_out_of_range)
            return BadValue("--seed", v, std::string(expected) + " (this one is out of range)");
        if (ec != std::errc{} || end != digits.data() + digits.size()) return BadValue("--seed", v, expected);
    } else if (auto error =
                   ParseWhole<std::uint64_t>("--seed", v, 0, std::numeric_limits<std::uint64_t>::max(), expected, seed);
               !error.empty()) {
        return error;
    }
    o.seed = seed;
    return {};
}

std::string HandleDt(CommandLine& o, std::string_view v) {
    constexpr std::string_view expected = "a frame time in seconds greater than 0, such as 0.02";
    // from_chars ignores the locale, so "0.5" means the same under every language setting.
    const bool plain =
        !v.empty() && v.find_first_not_of("0123456789.eE-+") == std::string_view::npos && v[0] != '-' && v[0] != '+';
    float dt = 0;
    // The character check behind `plain` keeps out "inf" and "nan", which from_chars would read as
    // numbers, while "2e-2" passes and means 0.02.
    if (!plain) return BadValue("--dt", v, expected);
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), dt);
    if (ec == std::errc::result_out_of_range)
        return BadValue("--dt", v, std::string(expected) + " (this one is out of range)");
    // from_chars is content with a valid beginning, so the end is compared too: "0.5.1" parses as
    // 0.5 and stops early, and is refused here.
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(dt) || dt <= 0)
        return BadValue("--dt", v, expected);
    // Scripts and headless runs step frames of this length: far below a tenth of a
    // millisecond a second of game time is more frames than anyone waits for.
    if (dt < 0.0001f || dt > 10.0f) return BadValue("--dt", v, "a frame time from 0.0001 to 10 seconds");
    o.dt = dt;
    return {};
}

std::string HandleDataDir(CommandLine& o, std::string_view v) {
    if (auto error = NeedsNonEmpty("--data-dir", v, "a folder"); !error.empty()) return error;
    o.dataDir = std::filesystem::path(v);
    // Recording the source makes ResolveDataDir leave this folder alone, whatever the environment
    // says.
    o.dataDirSource = Source::Option;
    return {};
}

std::string HandleScript(CommandLine& o, std::string_view v) {
    if (auto error = NeedsNonEmpty("--script", v, "a file"); !error.empty()) return error;
    // A folder opens and reads as an empty script, which would "pass" without running.
    std::error_code ec;
    // With an error code passed in, is_directory does not throw. A path that does not exist is
    // simply not a folder, so it is stored as given.
    if (std::filesystem::is_directory(std::filesystem::path(v), ec))
        return BadValue("--script", v, "a scenario file, not a folder");
    o.script = std::filesystem::path(v);
    return {};
}

std::string HandleSoak(CommandLine& o, std::string_view v) {
    std::int64_t frames = 0;
    auto error = ParseWhole<std::int64_t>("--soak", v, 1, kMaxRunFrames,
                                          "a whole number of frames, at least 1 and at most 1000000000", frames);
    if (error.empty()) o.soak = frames;
    return error;
}

std::string HandleContentDir(CommandLine& o, std::string_view v) {
    if (auto error = NeedsNonEmpty("--content-dir", v, "a folder"); !error.empty()) return error;
    o.contentDir = std::filesystem::path(v);
    return {};
}

std::string HandleSize(CommandLine& o, std::string_view v) {
    constexpr std::string_view expected = "WIDTHxHEIGHT in pixels, each 64..16384 (like 1280x720)";
    // Splits at the first x: "1280x720" gives 1280 and 720. In "1280x720x2" the second half is
    // "720x2", which the digit check in ParseWhole refuses, and a capital X is not a separator.
    const auto x = v.find('x');
    if (x == std::string_view::npos) return BadValue("--size", v, expected);
    int w = 0, h = 0;
    // The messages about the halves are dropped, so that the error shows the whole value as typed.
    // Width and height are stored only after both have passed.
    if (!ParseWhole<int>("--size", v.substr(0, x), 64, 16384, expected, w).empty() ||
        !ParseWhole<int>("--size", v.substr(x + 1), 64, 16384, expected, h).empty())
        return BadValue("--size", v, expected);
    o.windowWidth = w;
    o.windowHeight = h;
    return {};
}

std::string HandleScreenshot(CommandLine& o, std::string_view v) {
    if (auto error = NeedsNonEmpty("--screenshot", v, "a file"); !error.empty()) return error;
    o.screenshot = std::filesystem::path(v);
    return {};
}

std::string HandleRecord(CommandLine& o, std::string_view v) {
    // An empty path later stands for "no recording" in ParseCommandLine, so an empty value has to
    // be refused here instead of being quietly ignored.
    if (auto error = NeedsNonEmpty("--record", v, "a file"); !error.empty()) return error;
    o.record = std::filesystem::path(v);
    return {};
}

std::string HandleLevels(CommandLine& o, std::string_view v) {
    // The field can be passed directly as the target, since ParseWhole leaves it alone on failure
    // and the default number of levels survives.
    return ParseWhole<int>("--levels", v, 1, 100000, "a whole number of levels, at least 1", o.autoplayLevels);
}

// A plain decimal number in [minimum, maximum], read the same under every locale.
std::string ParseDecimal(std::string_view option, std::string_view v, float minimum, float maximum,
                         std::string_view expected, std::optional<float>& out) {
    const bool plain =
        !v.empty() && v.find_first_not_of("0123456789.eE-+") == std::string_view::npos && v[0] != '-' && v[0] != '+';
    float value = 0;
    if (!plain) return BadValue(option, v, expected);
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // Both limits are inclusive, so a reaction time of exactly 0 or 5 is accepted. Unlike --dt, a
    // number too large for a float gets the same message as any other bad value.
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(value) || value < minimum || value > maximum)
        return BadValue(option, v, expected);
    out = value;
    return {};
}

std::string HandleBotReaction(CommandLine& o, std::string_view v) {
    return ParseDecimal("--bot-reaction", v, 0, 5, "a reaction time from 0 to 5 seconds", o.botReaction);
}

std::string HandleBotAimError(CommandLine& o, std::string_view v) {
    return ParseDecimal("--bot-aim-error", v, 0, 45, "an aim error from 0 to 45 degrees", o.botAimError);
}

// One table drives both the parser and --help, so no option goes undocumented.
constexpr Option kOptions[] = {
    {"--help", "", "Print these options and exit.",
     [](CommandLine& o, std::string_view) {
         o.help = true;
         return std::string();
     }},
    {"--headless", "", "Run without a window, drawing or sound device; print a report at the end.",
     [](CommandLine& o, std::string_view) {
         o.headless = true;
         return std::string();
     }},
    {"--frames", "N", "Quit after N frames (N >= 1). Headless runs default to 600; the windowed game runs until quit.",
     HandleFrames},
    {"--scene", "NAME|INDEX", "Start in this scene of the build list, by name or index (default: index 0).",
     HandleScene},
    {"--seed", "N", "Seed of the random source (unsigned 64-bit, decimal or 0x hex); a seed repeats a run.",
     HandleSeed},
    {"--data-dir", "DIR",
     "Folder for saved data (prefs.sqlite3). Overrides CRYPTSHOT_DATA_DIR; default "
     "$XDG_DATA_HOME/cryptshot, or $HOME/.local/share/cryptshot.",
     HandleDataDir},
    {"--script", "FILE", "Drive the game from this scenario script (input, waits, checks).", HandleScript},
    {"--dev", "", "Turn the developer shortcuts on.",
     [](CommandLine& o, std::string_view) {
         o.dev = true;
         return std::string();
     }},
    {"--export-input-config", "", "Write the input configuration file (input_config.xml) into the data folder.",
     [](CommandLine& o, std::string_view) {
         o.exportInputConfig = true;
         return std::string();
     }},
    {"--dt", "SECONDS", "Fixed frame time of headless runs (default 1/60 = 0.016667).", HandleDt},
    {"--content-dir", "DIR", "Folder holding the game's content (scenes, templates, input configurations).",
     HandleContentDir},
    {"--soak", "FRAMES",
     "Play the menu and the levels for FRAMES frames with random input from the seed (keys, axes, touches, "
     "scene changes, saves); with --headless.",
     HandleSoak},
    {"--fullscreen", "", "Open the window over the whole screen.",
     [](CommandLine& o, std::string_view) {
         o.fullscreen = true;
         return std::string();
     }},
    {"--size", "WxH", "Size of the window in pixels (default: the saved size, else 1280x720).", HandleSize},
    {"--screenshot", "FILE", "Write a PNG of the last frame drawn when the windowed game ends.", HandleScreenshot},
    {"--record", "FILE",
     "Write what was played (frame times, input, scene loads) as a scenario script that --script replays.",
     HandleRecord},
    {"--autoplay", "",
     "Let the bot play: the menu (armoury, level select) and the levels, headless or in the window; it prints "
     "one line per level played. Repeats with --seed.",
     [](CommandLine& o, std::string_view) {
         o.autoplay = true;
         return std::string();
     }},
    {"--levels", "N", "Levels the bot plays with --autoplay before the run ends (default 1).", HandleLevels},
    {"--bot-reaction", "SECONDS", "The bot's reaction time (default 0.45).", HandleBotReaction},
    {"--bot-aim-error", "DEGREES", "The spread of the bot's aim around its target (default 2).", HandleBotAimError},
    {"--debug-draw", "", "Draw colliders, agents and rays as lines (windowed game).",
     [](CommandLine& o, std::string_view) {
         o.debugDraw = true;
         return std::string();
     }},
};

const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions)
        if (option.name == name) return &option;
    // The short form is not in the table but tied to its first row, so --help must stay at index
    // 0.
    if (name == "-h") return &kOptions[0];
    return nullptr;
}

// The first "NAME=value" of the environment, as getenv would find it.
std::optional<std::string_view> LookUp(const char* const* envp, std::string_view name) {
    // A caller may pass no environment at all; each variable then counts as unset.
    if (!envp) return std::nullopt;
    for (const char* const* entry = envp; *entry; ++entry) {
        const std::string_view text(*entry);
        // The length test comes first so that the character after the name exists. Asking for that
        // character to be '=' keeps "HOME" from matching "HOMEPAGE=x". "HOME=" does match and
        // gives an empty value, which callers must check for; the returned view points into the
        // environment's own text.
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
            return text.substr(name.size() + 1);
    }
    return std::nullopt;
}

// Option, then CRYPTSHOT_DATA_DIR, then the XDG base directory rules (which ignore an
// empty or relative XDG_DATA_HOME).
std::string ResolveDataDir(CommandLine& o, const char* const* envp) {
    // HandleDataDir has already stored both the folder and its source, so nothing is left to look
    // up.
    if (o.dataDirSource == Source::Option) return {};
    // A variable that is set but empty is treated as unset, and the search goes on to the next
    // rule.
    if (auto dir = LookUp(envp, "CRYPTSHOT_DATA_DIR"); dir && !dir->empty()) {
        o.dataDir = std::filesystem::path(*dir);
        o.dataDirSource = Source::Environment;
        return {};
    }
    if (auto xdg = LookUp(envp, "XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        // The game gets a folder of its own below the shared one: "/data" becomes
        // "/data/cryptshot". CRYPTSHOT_DATA_DIR above is used exactly as given, with nothing
        // added.
        o.dataDir = std::filesystem::path(*xdg) / "cryptshot";
        o.dataDirSource = Source::XdgDataHome;
        return {};
    }
    if (auto home = LookUp(envp, "HOME"); home && !home->empty()) {
        o.dataDir = std::filesystem::path(*home) / ".local" / "share" / "cryptshot";
        o.dataDirSource = Source::Home;
        return {};
    }
    return "cannot tell where to keep saved data: neither XDG_DATA_HOME nor HOME is set; "
           "give a folder with --data-dir DIR or CRYPTSHOT_DATA_DIR";
}

}  // namespace

// Fills in the options from left to right, so a value given twice ends up as the later one. On
// failure `options` still holds what was handled before the error, so callers must look at `error`
// before using it.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, const char* const* envp) {
    CommandLineResult result;
    CommandLine& o = result.options;
    auto fail = [&result](std::string error) {
        result.error = std::move(error);
        return result;
    };

    for (int i = 1; i < argc; ++i) {
        // A null entry is read as an empty argument, which the next check refuses because it does
        // not start with a dash.
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (!arg.starts_with("-"))
            return fail("unexpected argument '" + std::string(arg) + "' (options start with --)");

        // Only the first '=' separates name and value, so "--data-dir=/a=b" gives the folder
        // "/a=b". Without one, `equals` is npos and substr returns the whole argument as the name.
        const auto equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option* option = FindOption(name);
        if (!option) return fail("unknown option '" + std::string(name) + "'");

        std::string_view value;
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos)
                return fail("option '" + std::string(option->name) + "' takes no value, but was given '" +
                            std::string(arg.substr(equals + 1)) + "'");
        } else if (equals != std::string_view::npos) {
            // The value may be empty or begin with dashes in this form; it is up to the handler to
            // accept it.
            value = arg.substr(equals + 1);
        } else {
            // A following option is not taken as the value: "--frames --headless" lost a number.
            const bool haveNext = i + 1 < argc && argv[i + 1] && !std::string_view(argv[i + 1]).starts_with("--");
            // Only a double dash marks the next argument as an option, so in "--scene -1" the "-1"
            // still reaches the handler and gets the message about build indexes.
            if (!haveNext)
                return fail("option '" + std::string(option->name) + "' needs a value (" + std::string(option->name) +
                            " " + std::string(option->valueName) + ")");
            // Moves the loop past the value, which would otherwise be read as the next option.
            value = argv[++i];
        }
        if (auto error = option->handle(o, value); !error.empty()) return fail(std::move(error));
    }

    // Options that only mean something together with others, or not with them.
    if (o.soak && !o.headless) return fail("option '--soak' plays headless: add --headless");
    // Because these checks follow the loop, "--soak 100 --script f" and "--script f --soak 100"
    // are refused alike. They apply even when --help is present.
    if (o.soak && !o.script.empty()) return fail("options '--soak' and '--script' cannot go together");
    if (o.headless && !o.record.empty())
        return fail("option '--record' records the windowed game: drop --headless (a script replays headless)");
    if (o.headless && !o.screenshot.empty())
        return fail("option '--screenshot' pictures the windowed game: drop --headless");

    // Empty means that --content-dir was not given, since its handler refuses an empty value.
    if (o.contentDir.empty()) o.contentDir = engine::Application::DefaultContentPath();
    // --help runs nothing, so it needs no data folder.
    if (auto error = ResolveDataDir(o, envp); !error.empty() && !o.help) return fail(std::move(error));
    return result;
}

// Builds the whole text in memory from `kOptions`, in the table's order, so a new row appears in
// the help without any change here.
std::string CommandLineHelp() {
    constexpr std::size_t kColumn = 28;  // where descriptions start
    constexpr std::size_t kWidth = 80;
    // Left column, then the description wrapped at word boundaries under kColumn.
    auto entry = [&](std::string left, std::string_view description) {
        std::string lines = left;
        std::size_t lineLength = left.size();
        bool first = true;
        auto newLine = [&] {
            lines += '\n';
            lines.append(kColumn, ' ');
            lineLength = kColumn;
        };
        // At least one space must separate the columns: a left part of 27 characters still fits,
        // while one of 28 puts the description on the next line. "  --scene NAME|INDEX" has 20
        // characters and gets 8 spaces.
        if (lineLength + 1 > kColumn)
            newLine();
        else {
            lines.append(kColumn - lineLength, ' ');
            lineLength = kColumn;
        }
        while (!description.empty()) {
            const std::size_t space = description.find(' ');
            const std::string_view word = description.substr(0, space);
            // At the last word there is no space left to find, so the description becomes empty
            // and the loop ends after this word.
            description = space == std::string_view::npos ? std::string_view{} : description.substr(space + 1);
            // The extra 1 is the space before the word. From column 70, a word of 9 letters
            // reaches exactly 80 and stays, while one of 10 wraps. The first word never wraps, and
            // a word longer than the 52 columns available runs past the edge rather than being
            // cut.
            if (!first && lineLength + 1 + word.size() > kWidth)
                newLine();
            else if (!first) {
                lines += ' ';
                ++lineLength;
            }
            lines += word;
            lineLength += word.size();
            first = false;
        }
        return lines + '\n';
    };

    std::string text =
        "Usage: cryptshot [OPTION]...\n"
        "Cryptshot, a first-person dungeon shooter.\n\n"
        "Options (each also as --option=value):\n";
    for (const Option& option : kOptions) {
        std::string left = "  ";
        left += option.name;
        if (!option.valueName.empty()) {
            left += ' ';
            left += option.valueName;
        }
        // The table has no place for a short form, so the one that FindOption accepts is added by
        // hand.
        if (option.name == "--help") left += ", -h";
        text += entry(std::move(left), option.help);
    }
    text += "\nEnvironment:\n";
    text += entry("  CRYPTSHOT_DATA_DIR", "Folder for saved data when --data-dir is not given.");
    text += entry("  XDG_DATA_HOME, HOME", "Where the default data folder is.");
    text += "\nExit status: 0 when the run ended normally, 2 for a bad command line.\n";
    return text;
}

// Wraps a message from ParseCommandLine for the terminal: the program's name goes in front and a
// pointer to --help on a line of its own after it.
std::string CommandLineErrorText(std::string_view error) {
    std::string text = "cryptshot: ";
    text += error;
    text += "\nTry 'cryptshot --help' to see the options.\n";
    return text;
}

// Gives the option or variable that decided the data folder, under the name a user would type or
// set.
std::string_view DataDirSourceName(CommandLine::DataDirSource source) {
    switch (source) {
        case Source::Option: return "--data-dir";
        case Source::Environment: return "CRYPTSHOT_DATA_DIR";
        case Source::XdgDataHome: return "XDG_DATA_HOME";
        case Source::Home: return "HOME";
    }
    // Reached only by a value without a case above; a source added to the enum needs its own case,
    // or it is reported as HOME.
    return "HOME";
}
