// The autoplay bot's own cost: its step before each frame (reading the HUD and the
// screen, looking through the camera with rays, choosing, aiming, firing, walking) while
// it plays the last level of the real level scene with the first gun, the engine's frame
// left out of the figure. Target: at most 20 microseconds per step and no allocation in
// a steady step.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "bot/bot_player.h"
#include "input/input_config_startup.h"
#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"
#include "support/allocation_counter.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWarmUp = 240;  // into the level, the first skulls in view
constexpr int kSteps = 600;

}  // namespace

int main() {
    UInput::ResetProcessState();
    RegisterAllTypes(engine::TypeRegistry::Instance());
    engine::Runtime runtime;
    std::vector<std::string> errors;
    if (!engine::ContentLibrary::Mount(runtime, CRYPTSHOT_CONTENT_DIR, errors)) return 1;
    StartGameInput(runtime);
    // A player's save at the last level, the tutorial seen: 12 skulls of the most health
    // and four soldiers keep the bot busy for the whole measure.
    runtime.prefs().SetInt("FirstRun", 3);
    runtime.prefs().SetInt("LevelNum", 45);
    runtime.prefs().SetInt("LevelID", 44);
    runtime.prefs().SetInt("CarID", 0);
    runtime.prefs().SetInt("Car0", 3);
    runtime.prefs().SetInt("TutorialAlreadyShown", 1);
    const int level = runtime.SceneIndex("Level");
    if (level < 0 || !runtime.LoadSceneNow(level)) return 1;

    BotSettings settings;
    BotPlayer bot(runtime, settings, 1);
    for (int i = 0; i < kWarmUp; ++i) {
        bot.BeforeFrame(kDt);
        runtime.Step(kDt);
    }
    long allocations = 0;
    double micros = 0;
    for (int i = 0; i < kSteps; ++i) {
        const auto before = engine::test::AllocationsSoFar().count;
        const auto t0 = std::chrono::steady_clock::now();
        bot.BeforeFrame(kDt);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += static_cast<long>(engine::test::AllocationsSoFar().count - before);
        micros += std::chrono::duration<double, std::micro>(t1 - t0).count();
        runtime.Step(kDt);
    }
    std::printf("bot step: %.2f us per frame (target <= 20 us); %ld allocations over %d steady steps (target 0)%s\n",
                micros / kSteps, allocations, kSteps, bot.done() ? "; the level ended during the measure" : "");
    UInput::ResetProcessState();
    return 0;
}
