#pragma once
// Scenarios: the game driven by a plain-text script, for reproducing a bug, playing a
// level by script or checking a behaviour end to end without a window. The language
// is described in docs/scripting.md. A script is parsed whole before anything runs.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
namespace scenario {
struct Command;
}

class ScenarioRunner {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;      // an expectation did not hold, or a command could not act
    static constexpr int kUnparsable = 2;  // the script itself is wrong

    // The frame times a script may ask for (`dt`, and SetFrameTime).
    static constexpr double kMinFrameTime = 0.0001;
    static constexpr double kMaxFrameTime = 10;

    // `out` receives failures, parse errors and `print` output.
    ScenarioRunner(Runtime& runtime, std::ostream& out);
    ~ScenarioRunner();

    int RunFile(const std::filesystem::path& file);
    int RunText(std::string_view text, const std::string& fileName);

    float frameTime() const { return dt_; }
    // The real duration of each frame until a script's `dt` changes it.
    void SetFrameTime(float seconds) {
        if (seconds >= static_cast<float>(kMinFrameTime) && seconds <= static_cast<float>(kMaxFrameTime)) dt_ = seconds;
    }
    // A measured real-time frame as a frame a script can say: the first frame after a
    // load can last 27 microseconds (or nothing at all), below what `dt` takes, so a game
    // that records its play steps at least kMinFrameTime, and at most `longest`.
    static float PlayableFrameTime(float measured, float longest) {
        const float shortest = static_cast<float>(kMinFrameTime);
        return measured >= shortest ? (measured <= longest ? measured : longest) : shortest;
    }

private:
    // Splits and checks every line, resolving each one's verb once.
    int Parse(std::string_view text, const std::string& fileName, std::vector<scenario::Command>& out);

    Runtime& runtime_;
    std::ostream& out_;
    float dt_ = 1.0f / 60.0f;
    std::size_t logCursor_ = 0;
    struct Capture;
    std::shared_ptr<Capture> capture_;
};

}  // namespace engine
