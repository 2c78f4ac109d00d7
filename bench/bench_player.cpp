// The player rig's frame: the shipped rig walking and looking on a floor with the carbine
// out, through the controller, camera motion, body with foot IK, inventory and HUD.
// Target: at most 30 microseconds per frame and no allocation in a steady frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "input/input_config_startup.h"
#include "input/input_manager.h"
#include "input/standalone_controller.h"
#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "player/player_inventory.h"
#include "support/allocation_counter.h"

namespace {

// Builds a warmed-up rig scene and measures what one runtime step of 1/60 s costs in time and heap
// allocations. This happens in two passes: the registered benchmark builds a scene and steps it
// for as many iterations as the library picks, then main builds another and steps it 600 times for
// the printed summary. Both passes check the scene's ok flag before stepping, because setup can
// stop early. Allocation figures are differences between two readings of a running total, so setup
// and warm-up are left out.
long Allocations() { return static_cast<long>(engine::test::AllocationsSoFar().count); }

struct RigScene {
    engine::Runtime runtime;
    // Set only on the constructor's last line, so a failed mount or an absent rig template leaves
    // it false.
    bool ok = false;
    RigScene() {
        UInput::ResetProcessState();
        RegisterAllTypes(engine::TypeRegistry::Instance());
        std::vector<std::string> errors;
        if (!engine::ContentLibrary::Mount(runtime, CRYPTSHOT_CONTENT_DIR, errors)) return;
        runtime.LoadEmptyScene("Bench");
        runtime.HoldActivation();
        runtime.CreateObject("InputManager")->AddComponent<InputManager>();
        runtime.ReleaseActivation();
        LoadStartupInputConfig(runtime);
        runtime.CreateObject("Controller")->AddComponent<StandaloneController>();
        auto* floor = runtime.CreateObject("Floor")->AddComponent<engine::BoxCollider>();
        floor->transform().SetPosition({0, -0.5f, 0});
        // Centred at y = -0.5 and 1 high, so its top lies at y = 0. It reaches 2000 each way from
        // the rig's start, since W stays held for the whole run.
        floor->SetSize({4000, 1, 4000});
        engine::GameObject* rigTemplate = runtime.FindTemplate("PlayerRig");
        if (!rigTemplate) return;
        engine::GameObject* rig = runtime.Instantiate(*rigTemplate, {0, 1.1f, 0}, engine::Quaternion::identity());
        for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60);
        rig->GetComponent<Halberd::PlayerInventory>()->ActivateWeapon("6f1c2a9e-3b7d-4e58-9a41-0c2d7e5b8f13");
        // Walking ahead and turning slowly: footsteps, head bob, the body's walk and its feet.
        runtime.devices().QueueKey(engine::KeyCode::W, true);
        runtime.devices().QueueAxis("mouse_axis_0", 0.05f, 0.05f);
        // With the 30 steps above, 270 steps or 4.5 s of game time pass before anything is
        // measured.
        for (int i = 0; i < 240; ++i) runtime.Step(1.0f / 60);
        ok = true;
    }
    // This body runs before the runtime member is destroyed.
    ~RigScene() { UInput::ResetProcessState(); }
};

void BM_RigFrame(benchmark::State& state) {
    // The library may call this function several times with different iteration counts; each call
    // pays for its own scene outside the timed loop.
    RigScene scene;
    if (!scene.ok) {
        state.SkipWithError("the rig template could not be spawned");
        return;
    }
    const auto before = engine::test::AllocationsSoFar();
    for (auto _ : state) scene.runtime.Step(1.0f / 60);
    const auto after = engine::test::AllocationsSoFar();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(after.count - before.count) / frames;
    state.counters["bytes_per_frame"] = static_cast<double>(after.bytes - before.bytes) / frames;
    state.counters["us_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RigFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // 600 steady frames, timed and counted apart from the benchmark's own loop.
    RigScene scene;
    // Only a failed setup gives a non-zero exit code here; a missed target is just printed.
    if (!scene.ok) return 1;
    const long allocsBefore = Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 600; ++i) scene.runtime.Step(1.0f / 60);
    const auto t1 = std::chrono::steady_clock::now();
    // A total for all 600 frames, unlike the benchmark's per-frame counter.
    const long allocs = Allocations() - allocsBefore;
    const double microsPerFrame = std::chrono::duration<double, std::micro>(t1 - t0).count() / 600;
    std::printf(
        "player rig frame: %.2f us per frame (target <= 30 us); %ld allocations over 600 steady frames "
        "(target 0)\n",
        microsPerFrame, allocs);
    return 0;
}
