#pragma once
// Writes what was played as a scenario script: every frame's real time and every key,
// raw axis, pointer and touch change the touch-controls layer saw in it, so
// `cryptshot --headless --script FILE` replays the run frame for frame. Scene loads go
// in as comments (the replayed input makes them again); the first scene is loaded by
// the script. At the end an `expect prefs` line for every key of the store makes the
// replay check that it ended where the recording did.
//
// A script's `scene` command asks for the load and runs one frame, the scene arriving at
// that frame's end; a recorded run starts the same way (Start), so the replay's clocks
// agree with the recording's to the last frame.
//
//   ScenarioRecorder recorder(runtime);
//   recorder.Start(sceneIndex);                      // asks for the scene, runs one frame
//   for each frame: runtime.Step(dt); recorder.Frame(dt);
//   recorder.Write("play.scenario", error);

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/devices/key_code.h"
#include "platform/devices/raw_axis.h"
#include "platform/math/vector2.h"

namespace engine {

class Runtime;

class ScenarioRecorder {
public:
    explicit ScenarioRecorder(Runtime& runtime) : runtime_(runtime) {}

    // Loads the first scene as a script's `scene` command does (one frame of
    // kStartFrame seconds, the scene arriving at its end) and writes that command.
    // False when there is no such scene.
    static constexpr float kStartFrame = 1.0f / 60.0f;
    bool Start(int sceneIndex);
    // After each step: what the layer showed in the frame just run, `realSeconds` long.
    void Frame(float realSeconds);
    // The script so far, with the store's final values to expect.
    std::string Script() const;
    bool Write(const std::filesystem::path& file, std::string& error) const;

    std::int64_t frames() const { return frames_; }

private:
    void Flush();  // writes the frames waiting to be written as one `frames N`

    Runtime& runtime_;
    std::string text_;
    std::int64_t frames_ = 0;
    std::int64_t pendingFrames_ = 0;
    float dt_ = 0;
    std::array<float, kRawAxisCount> axes_{};
    Vector2 pointer_;
    std::string scene_;
};

}  // namespace engine
