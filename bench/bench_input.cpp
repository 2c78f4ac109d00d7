// The cost of the input path every control of the game goes through: a named poll
// from the facade down to the touch layer, and the manager's frame step.

#include <benchmark/benchmark.h>

#include "input/input_manager.h"
#include "input/standalone_controller.h"
#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "support/allocation_counter.h"

namespace {

// The total of the whole process; callers subtract a reading taken after their Scene is built, so
// set-up does not count.
long Allocations() { return static_cast<long>(engine::test::AllocationsSoFar().count); }

using engine::KeyCode;

// A scene with the game's thirty-odd entries, the controller and the fire key held.
struct Scene {
    engine::Runtime runtime;
    // The input classes keep process-wide state and each benchmark builds its own Scene, so the
    // constructor starts from a reset and the destructor leaves one behind.
    Scene() {
        UInput::ResetProcessState();
        runtime.LoadEmptyScene("Bench");
        // Activation is held so that the configuration is in the manager's list before the manager
        // goes active. The Create calls below refer to it by the same name.
        runtime.HoldActivation();
        auto* manager = runtime.CreateObject("InputManager")->AddComponent<InputManager>();
        manager->_inputConfigurations.push_back(std::make_shared<InputConfiguration>("KeyboardAndMouse"));
        runtime.ReleaseActivation();
        runtime.CreateObject("Controller")->AddComponent<StandaloneController>();
        const char* cfg = "KeyboardAndMouse";
        InputManager::CreateDigitalAxis(cfg, "Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow,
                                        KeyCode::LeftArrow, 3, 3);
        InputManager::CreateDigitalAxis(cfg, "Vertical", KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow,
                                        3, 3);
        InputManager::CreateMouseAxis(cfg, "Mouse X", 0, 1);
        InputManager::CreateMouseAxis(cfg, "Mouse Y", 1, 1);
        const char* buttons[] = {"Fire",      "Sight",    "Reload",   "Run",        "Jump",   "Crouch", "TiltLeft",
                                 "TiltRight", "Action_1", "Action_2", "DropWeapon", "Submit", "Cancel"};
        // Fire takes the code of A and each later button the next one. A is among the keys queued
        // below, which is how Fire comes to be held while it is polled.
        int key = static_cast<int>(KeyCode::A);
        for (const char* b : buttons) InputManager::CreateButton(cfg, b, static_cast<KeyCode>(key++));
        InputManager::CreateButton(cfg, "Fire2", KeyCode::Mouse0);
        for (int i = 0; i < 6; ++i) InputManager::CreateAnalogAxis(cfg, "Stick" + std::to_string(i), 0, i, 1, 0.2f);
        for (int i = 0; i < 4; ++i) InputManager::CreateAnalogButton(cfg, "Trigger" + std::to_string(i), 0, 10 + i);
        InputManager::CreateRemoteAxis(cfg, "RemoteAxis");
        InputManager::CreateRemoteButton(cfg, "RemoteButton");
        runtime.devices().QueueKey(KeyCode::A, true);
        runtime.devices().QueueKey(KeyCode::D, true);
        // Runs the queued keys through a few whole frames before anything is measured.
        for (int i = 0; i < 3; ++i) runtime.Step(1.0f / 60.0f);
    }
    // This body runs before the runtime member is destroyed, so the state is cleared while the
    // runtime still exists.
    ~Scene() { UInput::ResetProcessState(); }
};

void BM_PollButton(benchmark::State& state) {
    Scene scene;
    const long before = Allocations();
    // DoNotOptimize keeps the compiler from dropping a call whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(UInput::GetButton("Fire"));
    state.counters["allocs_per_poll"] =
        benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PollButton);

void BM_PollAxis(benchmark::State& state) {
    Scene scene;
    const long before = Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(UInput::GetAxis("Horizontal"));
    state.counters["allocs_per_poll"] =
        benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PollAxis);

void BM_ManagerFrameStep(benchmark::State& state) {
    Scene scene;
    InputManager* manager = InputManager::Instance();
    // Filled in before the first reading, since adding a counter to the map can itself allocate.
    // The constructor creates 30 entries.
    state.counters["entries"] = static_cast<double>(InputManager::CurrentConfiguration()->axes.size());
    const long before = Allocations();
    // Calls the step directly instead of runtime.Step, so the rest of the frame stays out of the
    // figure.
    for (auto _ : state) manager->FrameStep();
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ManagerFrameStep);

}  // namespace

BENCHMARK_MAIN();
