/*
 * Checks how a list of arguments and an environment become a set of options or an error text.
 * Parse builds the null-ended arrays a program receives and hands them to ParseCommandLine. Tables
 * hold most cases: accepted command lines are compared as whole option sets, refused ones by
 * fragments of their error, and the data folder has its own table because it also depends on the
 * environment. The other tests cover the defaults, the help text, the finished error message and a
 * call without an environment.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/application.h"

// Readable failures: GoogleTest would print the bytes otherwise.
void PrintTo(const CommandLine& o, std::ostream* out) {
    *out << "{help=" << o.help << " headless=" << o.headless
         << " frames=" << (o.frames ? std::to_string(*o.frames) : "-") << " scene='" << o.sceneName << "'/"
         << o.sceneIndex << " seed=" << (o.seed ? std::to_string(*o.seed) : "-") << " dataDir=" << o.dataDir << " ("
         << DataDirSourceName(o.dataDirSource) << ") script=" << o.script << " dev=" << o.dev
         << " exportInputConfig=" << o.exportInputConfig << " dt=" << o.dt << " contentDir=" << o.contentDir << "}";
}

namespace {

// Used where a case gives no environment of its own. It has HOME but neither XDG_DATA_HOME nor
// CRYPTSHOT_DATA_DIR, so the results do not depend on the shell that runs the tests.
const std::vector<std::string> kHomeOnly = {"HOME=/home/player", "PATH=/usr/bin"};

// The arrays hold pointers into the strings of args and env, so those must stay alive and
// unchanged until the call returns.
CommandLineResult Parse(const std::vector<std::string>& args, const std::vector<std::string>& env = kHomeOnly) {
    std::vector<const char*> argv = {"cryptshot"};
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    std::vector<const char*> envp;
    for (const auto& e : env) envp.push_back(e.c_str());
    // No count is passed for the environment, so this null is its only end mark.
    envp.push_back(nullptr);
    // The count leaves out the closing null, as in main: one argument makes three entries and a
    // count of 2.
    return ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), envp.data());
}

// The blank is skipped while the text is still empty, so {"--frames", "10"} becomes "--frames 10"
// with nothing in front.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const CommandLineResult result = Parse({});
    ASSERT_TRUE(result.ok()) << result.error;
    const CommandLine& o = result.options;
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.sceneGiven());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.dataDir, std::filesystem::path("/home/player/.local/share/cryptshot"));
    EXPECT_EQ(o.dataDirSource, CommandLine::DataDirSource::Home);
    EXPECT_TRUE(o.script.empty());
    EXPECT_FALSE(o.dev);
    EXPECT_FALSE(o.exportInputConfig);
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
    EXPECT_EQ(o.contentDir, engine::Application::DefaultContentPath());
    // Two empty paths would pass the comparison above, so emptiness is ruled out separately.
    EXPECT_FALSE(o.contentDir.empty());
}

// One command line to accept. The function changes a copy of the defaults, so a row names just the
// fields its arguments should touch, and a change to another compared field fails the row.
struct GoodCase {
    std::vector<std::string> args;
    std::function<void(CommandLine&)> expect;  // applied to the defaults
};

TEST(CommandLine, AcceptsEveryOptionInBothForms) {
    // Taken from the parser, not from a fresh CommandLine, so the data folder found through HOME
    // and the content folder are already filled in.
    const CommandLine defaults = Parse({}).options;
    // When an option is repeated the last one counts: frames 5 then 7 gives 7, and scene 3 then
    // Crypt leaves the index at its default. A scene value made of digits is an index, while
    // Level2b is a name. After an equals sign a value may begin with a dash, as in
    // --script=-odd-name.
    const GoodCase cases[] = {
        {{"--help"}, [](CommandLine& o) { o.help = true; }},
        {{"-h"}, [](CommandLine& o) { o.help = true; }},
        {{"--headless"}, [](CommandLine& o) { o.headless = true; }},
        {{"--frames", "10"}, [](CommandLine& o) { o.frames = 10; }},
        {{"--frames=1"}, [](CommandLine& o) { o.frames = 1; }},
        {{"--frames", "1000000000"}, [](CommandLine& o) { o.frames = 1000000000; }},
        {{"--scene", "Dungeon"}, [](CommandLine& o) { o.sceneName = "Dungeon"; }},
        {{"--scene=Main Menu"}, [](CommandLine& o) { o.sceneName = "Main Menu"; }},
        {{"--scene", "0"}, [](CommandLine& o) { o.sceneIndex = 0; }},
        {{"--scene=12"}, [](CommandLine& o) { o.sceneIndex = 12; }},
        {{"--scene", "Level2b"}, [](CommandLine& o) { o.sceneName = "Level2b"; }},
        {{"--scene", "3", "--scene", "Crypt"}, [](CommandLine& o) { o.sceneName = "Crypt"; }},
        {{"--seed", "0"}, [](CommandLine& o) { o.seed = 0; }},
        {{"--seed=18446744073709551615"}, [](CommandLine& o) { o.seed = UINT64_MAX; }},
        {{"--seed", "0xDEADbeef"}, [](CommandLine& o) { o.seed = 0xdeadbeefULL; }},
        {{"--data-dir", "saves"},
         [](CommandLine& o) {
             o.dataDir = "saves";
             o.dataDirSource = CommandLine::DataDirSource::Option;
         }},
        {{"--data-dir=/tmp/a b"},
         [](CommandLine& o) {
             o.dataDir = "/tmp/a b";
             o.dataDirSource = CommandLine::DataDirSource::Option;
         }},
        {{"--script", "run.txt"}, [](CommandLine& o) { o.script = "run.txt"; }},
        {{"--script=-odd-name"}, [](CommandLine& o) { o.script = "-odd-name"; }},
        {{"--dev"}, [](CommandLine& o) { o.dev = true; }},
        {{"--export-input-config"}, [](CommandLine& o) { o.exportInputConfig = true; }},
        {{"--dt", "0.02"}, [](CommandLine& o) { o.dt = 0.02f; }},
        {{"--dt=1e-3"}, [](CommandLine& o) { o.dt = 0.001f; }},
        {{"--dt", ".5"}, [](CommandLine& o) { o.dt = 0.5f; }},
        {{"--content-dir", "/opt/cryptshot/content"}, [](CommandLine& o) { o.contentDir = "/opt/cryptshot/content"; }},
        {{"--headless", "--soak", "10000"},
         [](CommandLine& o) {
             // Both options are needed here, because a soak without --headless is refused, as the
             // table of bad cases shows.
             o.headless = true;
             o.soak = 10000;
         }},
        {{"--screenshot", "a.png", "--record", "a.scenario"},
         [](CommandLine& o) {
             o.screenshot = "a.png";
             o.record = "a.scenario";
         }},
        {{"--frames", "5", "--frames", "7"}, [](CommandLine& o) { o.frames = 7; }},
        {{"--headless", "--frames=10", "--seed", "42", "--data-dir", "d"},
         [](CommandLine& o) {
             o.headless = true;
             o.frames = 10;
             o.seed = 42;
             o.dataDir = "d";
             o.dataDirSource = CommandLine::DataDirSource::Option;
         }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const CommandLineResult result = Parse(c.args);
        // A refused row ends the whole test, since there would be no options worth comparing.
        ASSERT_TRUE(result.ok()) << result.error;
        // A fresh copy for each row keeps the changes of one row out of the next.
        CommandLine expected = defaults;
        c.expect(expected);
        EXPECT_EQ(result.options, expected);
    }
}

// One command line to refuse. Each fragment must occur somewhere in the error, so the wording
// around it may change. The quotes inside a fragment matter: "'0'" is not found in a message that
// shows '10'.
struct BadCase {
    std::vector<std::string> args;
    std::vector<std::string> mentions;  // the error names the option and the value
};

TEST(CommandLine, RejectsUnknownOptionsAndBadValuesNamingThem) {
    // A number must fill its whole value, so "10x", " 10" and "+10" fail. Limits are tested just
    // past the edge: 18446744073709551615 is a good seed and the next number up is out of range. A
    // frame count of 9223372036854775807 is refused for exceeding the cap of 1000000000, a
    // different message from "out of range". The rows at the end combine options that have valid
    // values but do not go together, such as --record with --headless.
    const BadCase cases[] = {
        {{"--fly"}, {"unknown option", "--fly"}},
        {{"--fly=high"}, {"unknown option", "--fly"}},
        {{"-x"}, {"unknown option", "-x"}},
        {{"level1"}, {"unexpected argument", "level1"}},
        {{"--frames"}, {"--frames", "needs a value"}},
        {{"--frames="}, {"--frames", "''"}},
        {{"--frames", "--headless"}, {"--frames", "needs a value"}},
        {{"--frames", "0"}, {"--frames", "'0'", "at least 1"}},
        {{"--frames", "-5"}, {"--frames", "'-5'"}},
        {{"--frames", "ten"}, {"--frames", "'ten'"}},
        {{"--frames", "10x"}, {"--frames", "'10x'"}},
        {{"--frames", "1.5"}, {"--frames", "'1.5'"}},
        {{"--frames", " 10"}, {"--frames", "' 10'"}},
        {{"--frames", "+10"}, {"--frames", "'+10'"}},
        {{"--frames", "99999999999999999999"}, {"--frames", "99999999999999999999", "out of range"}},
        {{"--scene"}, {"--scene", "needs a value"}},
        {{"--scene="}, {"--scene", "needs"}},
        {{"--scene", "-1"}, {"--scene", "'-1'"}},
        {{"--scene", "99999999999"}, {"--scene", "99999999999", "out of range"}},
        {{"--seed", "-1"}, {"--seed", "'-1'"}},
        {{"--seed", "18446744073709551616"}, {"--seed", "18446744073709551616", "out of range"}},
        {{"--seed", "12abc"}, {"--seed", "'12abc'"}},
        {{"--seed", "0x"}, {"--seed", "'0x'"}},
        {{"--seed", "0xfg"}, {"--seed", "'0xfg'"}},
        {{"--seed", "0x10000000000000000"}, {"--seed", "out of range"}},
        {{"--dt", "0"}, {"--dt", "'0'", "greater than 0"}},
        {{"--dt", "-0.5"}, {"--dt", "'-0.5'"}},
        {{"--dt", "fast"}, {"--dt", "'fast'"}},
        {{"--dt", "0.02s"}, {"--dt", "'0.02s'"}},
        {{"--dt", "0,02"}, {"--dt", "'0,02'"}},
        {{"--dt", "inf"}, {"--dt", "'inf'"}},
        {{"--dt", "nan"}, {"--dt", "'nan'"}},
        {{"--dt", "1e999"}, {"--dt", "'1e999'"}},
        {{"--dt", "1e-30"}, {"--dt", "'1e-30'", "from 0.0001 to 10"}},
        {{"--dt", "60"}, {"--dt", "'60'", "from 0.0001 to 10"}},
        {{"--data-dir"}, {"--data-dir", "needs a value"}},
        {{"--data-dir="}, {"--data-dir", "needs a folder"}},
        {{"--script"}, {"--script", "needs a value"}},
        {{"--script", "/"}, {"--script", "'/'", "not a folder"}},
        {{"--soak", "0"}, {"--soak", "'0'"}},
        {{"--soak", "many"}, {"--soak", "'many'"}},
        {{"--content-dir="}, {"--content-dir", "needs a folder"}},
        {{"--headless=yes"}, {"--headless", "takes no value", "'yes'"}},
        {{"--help=1"}, {"--help", "takes no value"}},
        {{"--headless", "--frames", "3", "--bogus"}, {"unknown option", "--bogus"}},
        {{"--frames", "9223372036854775807"}, {"--frames", "at most 1000000000"}},
        {{"--headless", "--soak", "1000000001"}, {"--soak", "at most 1000000000"}},
        {{"--soak", "100"}, {"--soak", "add --headless"}},
        {{"--headless", "--soak", "100", "--script", "a.scenario"}, {"--soak", "--script", "cannot go together"}},
        {{"--headless", "--record", "a.scenario"}, {"--record", "drop --headless"}},
        {{"--headless", "--screenshot", "a.png"}, {"--screenshot", "drop --headless"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const CommandLineResult result = Parse(c.args);
        ASSERT_FALSE(result.ok());
        for (const std::string& word : c.mentions)
            EXPECT_NE(result.error.find(word), std::string::npos) << result.error;
    }
}

// One search for the data folder. The row's env replaces kHomeOnly entirely, so a row without HOME
// runs without one. The source is not looked at in rows that expect an error.
struct DataDirCase {
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string expected;  // empty: an error
    CommandLine::DataDirSource source = CommandLine::DataDirSource::Home;
};

// The order of precedence is --data-dir, CRYPTSHOT_DATA_DIR, XDG_DATA_HOME, then HOME. The first
// two are taken as the folder itself, so /c stays /c, while the others are bases to build on: /x
// gives /x/cryptshot. An empty variable counts as unset, and a relative XDG_DATA_HOME is passed
// over in favour of HOME.
TEST(CommandLine, FindsTheDataFolderFromOptionEnvironmentAndXdgRules) {
    using S = CommandLine::DataDirSource;
    // HOMEWARD shows that a variable's name must match up to the equals sign, and the row with two
    // HOME entries that the first one counts. The last two rows leave nothing to build a path
    // from.
    const DataDirCase cases[] = {
        {{"HOME=/h"}, {}, "/h/.local/share/cryptshot", S::Home},
        {{"HOME=/h", "XDG_DATA_HOME=/x"}, {}, "/x/cryptshot", S::XdgDataHome},
        {{"HOME=/h", "XDG_DATA_HOME="}, {}, "/h/.local/share/cryptshot", S::Home},
        {{"HOME=/h", "XDG_DATA_HOME=relative/x"}, {}, "/h/.local/share/cryptshot", S::Home},
        {{"XDG_DATA_HOME=/x"}, {}, "/x/cryptshot", S::XdgDataHome},
        {{"HOME=/h", "XDG_DATA_HOME=/x", "CRYPTSHOT_DATA_DIR=/c"}, {}, "/c", S::Environment},
        {{"HOME=/h", "CRYPTSHOT_DATA_DIR="}, {}, "/h/.local/share/cryptshot", S::Home},
        {{"HOME=/h", "CRYPTSHOT_DATA_DIR=/c"}, {"--data-dir", "/o"}, "/o", S::Option},
        {{}, {"--data-dir=/o"}, "/o", S::Option},
        {{"CRYPTSHOT_DATA_DIR=/c"}, {}, "/c", S::Environment},
        {{"HOMEWARD=/nope", "HOME=/h"}, {}, "/h/.local/share/cryptshot", S::Home},
        {{"HOME=/first", "HOME=/second"}, {}, "/first/.local/share/cryptshot", S::Home},
        {{}, {}, ""},
        {{"HOME=", "XDG_DATA_HOME="}, {}, ""},
    };
    for (const DataDirCase& c : cases) {
        SCOPED_TRACE(Joined(c.env) + " | " + Joined(c.args));
        const CommandLineResult result = Parse(c.args, c.env);
        // With no folder to be found, the error has to name both remedies: the option and the
        // variable.
        if (c.expected.empty()) {
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
            EXPECT_NE(result.error.find("HOME"), std::string::npos) << result.error;
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.options.dataDir, std::filesystem::path(c.expected));
        EXPECT_EQ(result.options.dataDirSource, c.source);
    }
}

TEST(CommandLine, HelpNeedsNoEnvironmentAndDocumentsEveryOption) {
    // An empty environment is an error for a normal start, because no data folder can be found,
    // but asking for help must still succeed.
    const CommandLineResult result = Parse({"--help"}, {});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.options.help);

    const std::string help = CommandLineHelp();
    for (const char* option : {"--help", "--headless", "--frames N", "--scene NAME|INDEX", "--seed N", "--data-dir DIR",
                               "--script FILE", "--dev", "--export-input-config", "--dt SECONDS", "--content-dir DIR",
                               "--soak FRAMES", "CRYPTSHOT_DATA_DIR", "XDG_DATA_HOME"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, ErrorTextPointsAtHelp) {
    const std::string text = CommandLineErrorText(Parse({"--fly"}).error);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the program name and the problem.
    EXPECT_EQ(text.rfind("cryptshot: unknown option '--fly'", 0), 0u) << text;
    EXPECT_NE(text.find("cryptshot --help"), std::string::npos) << text;
    EXPECT_EQ(kUsageExitStatus, 2);
}

// The char arrays make argv a char**, as main has it, where Parse passes const char**. The null
// environment is no obstacle here because --data-dir already settles the folder.
TEST(CommandLine, TakesMainsOwnArgumentTypesAndANullEnvironment) {
    char program[] = "cryptshot";
    char headless[] = "--headless";
    char frames[] = "--frames=3";
    char dataDir[] = "--data-dir=/d";
    char* argv[] = {program, headless, frames, dataDir, nullptr};
    const CommandLineResult result = ParseCommandLine(4, argv, nullptr);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 3);
    EXPECT_EQ(result.options.dataDir, std::filesystem::path("/d"));
}

}  // namespace
