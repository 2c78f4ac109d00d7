// Bytes as a scenario script, parsed and run on the game with its content.
//
// A script may legitimately ask for millions of frames; the fuzzer is after crashes,
// so scripts whose frame and time requests add up to more than a short run are
// skipped rather than played.

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_game.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/scenario_runner.h"

namespace {

bool RunsShort(std::string_view text) {
    // Without a `dt` a second is 60 frames; with one it may be as short as 0.1 ms.
    const bool changesDt = text.find("dt") != std::string_view::npos;
    double frames = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb, count;
        words >> verb >> count;
        if (verb != "frames" && verb != "seconds") continue;
        const double n = std::strtod(count.c_str(), nullptr);
        if (!(n >= 0)) continue;
        frames += verb == "frames" ? n : n * (changesDt ? 10000.0 : 60.0);
        if (frames > 1200) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!RunsShort(text)) return 0;
    std::ostringstream out;
    engine::ScenarioRunner runner(game.runtime(), out);
    runner.RunText(text, "fuzzed.scenario");
    game.runtime().LoadEmptyScene("Empty");
    return 0;
}
