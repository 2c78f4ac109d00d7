// Bytes as a scene file: parsed, built, played for a few frames, unloaded.

#include <string>
#include <vector>

#include "fuzz_game.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;
    // The scene is registered once, but its builder reads scene.json at each load, so a new input
    // only has to rewrite the file.
    static const int index = game.runtime().AddSceneToBuild("Fuzzed", [](engine::Runtime& rt, engine::Scene& scene) {
        std::vector<std::string> errors;
        return engine::SceneFile::Build(rt, scene, game.scratch() / "scene.json", errors);
    });
    game.Write("scene.json", data, size);
    engine::Runtime& runtime = game.runtime();
    if (runtime.LoadSceneNow(index)) {
        for (int i = 0; i < 3; ++i) runtime.Step(1.0f / 60.0f);
    }
    // Runs even after a failed load, so the next input does not start inside this one's scene.
    runtime.LoadEmptyScene("Empty");
    return 0;
}
