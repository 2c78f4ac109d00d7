// A frame of a real level, headless: the level scene at the level with the most soldiers
// (the 31st, four soldiers), the player standing at the spawn with the first gun, never killed,
// while the soldiers hunt and shoot it, stepped at a fixed 60 Hz. Figures: wall milliseconds a frame (target:
// at most 0.3 ms) and heap allocations of the steady frames (target: none). Printed,
// never asserted. Not a Google Benchmark loop: a fixed run, three rounds, the best kept
// (a busy machine only ever slows a round).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/ai_behaviour.h"
#include "app/register_all_types.h"
#include "input/input_config_startup.h"
#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"
#include "player/player_health.h"
#include "support/allocation_counter.h"

namespace {

constexpr float kDt = 1.0f / 60;
// Into the level: its four soldiers come one every 6 s, the last at 24 s.
constexpr int kWarmUp = 25 * 60;
constexpr int kFrames = 600;
constexpr int kRounds = 3;

struct Round {
    double msPerFrame = 0;
    long allocations = 0;
    int soldiers = 0;
    bool ended = false;  // the level left its play during the measure
};

Round Play(bool quick) {
    Round round;
    engine::Runtime runtime;
    std::vector<std::string> errors;
    if (!engine::ContentLibrary::Mount(runtime, CRYPTSHOT_CONTENT_DIR, errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return round;
    }
    // The game's one input manager, as main() makes it.
    StartGameInput(runtime);
    runtime.prefs().SetInt("FirstRun", 3);
    runtime.prefs().SetInt("LevelID", 30);
    runtime.prefs().SetInt("LevelNum", 31);
    runtime.prefs().SetInt("CarID", 0);
    runtime.prefs().SetInt("TutorialAlreadyShown", 1);  // the first-run popup would hold the level
    const int level = runtime.SceneIndex("Level");
    if (level < 0 || !runtime.LoadSceneNow(level)) {
        std::fprintf(stderr, "bench_level: the level scene did not load\n");
        return round;
    }
    // A player who is never killed, so the soldiers keep hunting and shooting through the
    // whole measure instead of the level ending in its death.
    std::vector<Halberd::PlayerHealth*> players;
    const auto step = [&] {
        for (Halberd::PlayerHealth* player : players) player->SetHealth(1 << 30);
        runtime.Step(kDt);
    };
    step();
    runtime.FindObjectsOfType(players);
    for (int i = 1; i < kWarmUp; ++i) step();
    std::vector<Halberd::AI::AIBehaviour*> soldiers;
    runtime.FindObjectsOfType(soldiers);
    round.soldiers = static_cast<int>(soldiers.size());
    const int frames = quick ? 60 : kFrames;
    const auto allocationsBefore = engine::test::AllocationsSoFar().count;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) step();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    round.allocations = static_cast<long>(engine::test::AllocationsSoFar().count - allocationsBefore);
    round.msPerFrame = std::chrono::duration<double, std::milli>(elapsed).count() / frames;
    soldiers.clear();
    runtime.FindObjectsOfType(soldiers);
    round.ended = static_cast<int>(soldiers.size()) != round.soldiers;
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    // The CI smoke run passes Google Benchmark's flag; take it as "one short round".
    bool quick = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_min_time", 0) == 0) quick = true;
    UInput::ResetProcessState();
    RegisterAllTypes(engine::TypeRegistry::Instance());
    Round best;
    for (int r = 0; r < (quick ? 1 : kRounds); ++r) {
        const Round round = Play(quick);
        if (round.msPerFrame <= 0) return 1;
        if (best.msPerFrame == 0 || round.msPerFrame < best.msPerFrame) best = round;
        UInput::ResetProcessState();
    }
    std::printf("level_frame soldiers=%d ms_per_frame=%.4f (target <= 0.3 ms: %s)%s\n", best.soldiers, best.msPerFrame,
                best.msPerFrame <= 0.3 ? "met" : "NOT MET", best.ended ? " (a soldier fell during the measure)" : "");
    std::printf("  steady frame allocations: %ld over %d frames (target 0)\n", best.allocations, quick ? 60 : kFrames);
    return 0;
}
