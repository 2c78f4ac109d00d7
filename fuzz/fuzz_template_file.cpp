// Bytes as a template file: built into the template library, copied into a scene,
// played for a frame, then both thrown away.

#include <string>
#include <vector>

#include "fuzz_game.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;
    engine::Runtime& runtime = game.runtime();
    const auto file = game.Write("Fuzzed.json", data, size);
    runtime.LoadEmptyScene("Empty");
    std::vector<std::string> errors;
    engine::GameObject* root = engine::SceneFile::BuildTemplate(runtime, "Fuzzed", file, errors);
    if (root) {
        // Held by a Ref: the copy may destroy itself in its first frame (a zero-second
        // self-destruct), and then there is nothing left to destroy.
        engine::Ref<engine::GameObject> copy = runtime.Instantiate(*root, nullptr, runtime.activeScene());
        runtime.Step(1.0f / 60.0f);
        if (copy) runtime.Destroy(copy.get());
        runtime.Step(1.0f / 60.0f);
        runtime.DestroyImmediate(root);
    }
    return 0;
}
