// What one frame of the engine core costs: an empty frame, a frame stepping 1,000
// objects that each carry one trivial per-frame component, and how much a steady-state
// frame allocates. Global operator new/delete are replaced in this program to count.
//
// Targets: 1,000 components stepped in under 50 microseconds per frame, 0 bytes
// allocated per steady-state frame, and a scene of 100,000 objects torn down in under
// 100 milliseconds. The figures are printed, never asserted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "support/allocation_counter.h"

// Counting allocator: linked in from support/allocation_counter.
namespace {
struct AllocationSnapshot {
    engine::test::AllocationTotals totals = engine::test::AllocationsSoFar();
    std::uint64_t bytes = totals.bytes;
    std::uint64_t count = totals.count;
};
}  // namespace

// --- what the frames step --------------------------------------------------------------------

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kComponents = 1000;
constexpr int kWarmUpFrames = 120;    // every first-frame step, sequence and call settled
constexpr int kMeasuredFrames = 600;  // ten seconds of game time
constexpr double kTargetMicroseconds = 50;

// The smallest useful per-frame behaviour.
class Counter final : public engine::Component {
public:
    void OnUpdate() override { ++frames; }
    std::uint64_t frames = 0;
};

// Keeps every kind of wait and call busy, so the allocation figure covers the scheduler.
class Sequencer final : public engine::Component {
public:
    void OnStart() override {
        StartRoutine(Loop());
        CallRepeating(0.1f, 0.1f, [this] { ++calls; });
    }
    void OnPhysicsStep() override { ++steps; }
    void OnLateUpdate() override { ++lateFrames; }
    std::uint64_t calls = 0, steps = 0, lateFrames = 0, laps = 0;

private:
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            co_await engine::WaitForSeconds(0.05f);
            co_await engine::EndOfFrame();
            co_await engine::NextPhysicsStep();
            co_await engine::WaitForSecondsRealtime(0.03f);
            ++laps;
        }
    }
};

enum class SceneKind { Empty, Counters, Mixed };

std::unique_ptr<engine::Runtime> MakeRuntime(SceneKind kind) {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->AddSceneToBuild("Bench", [kind](engine::Runtime& rt, engine::Scene& scene) {
        if (kind == SceneKind::Empty) return true;
        for (int i = 0; i < kComponents; ++i)
            rt.CreateObjectIn(scene, "Counter " + std::to_string(i))->AddComponent<Counter>();
        if (kind == SceneKind::Mixed)
            for (int i = 0; i < 16; ++i)
                rt.CreateObjectIn(scene, "Sequencer " + std::to_string(i))->AddComponent<Sequencer>();
        return true;
    });
    runtime->LoadSceneNow(0);
    for (int i = 0; i < kWarmUpFrames; ++i) runtime->Step(kFrame);
    return runtime;
}

// Figures of the last run of each benchmark, for the summary lines.
double emptyFrameMicroseconds = -1;
double counterFrameMicroseconds = -1;

void RunFrames(benchmark::State& state, SceneKind kind, double* microsecondsOut) {
    auto runtime = MakeRuntime(kind);
    const AllocationSnapshot before;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runtime->Step(kFrame);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const AllocationSnapshot after;

    const double frames = static_cast<double>(state.iterations());
    state.counters["bytes_per_frame"] = static_cast<double>(after.bytes - before.bytes) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(after.count - before.count) / frames;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    if (microsecondsOut) *microsecondsOut = std::chrono::duration<double, std::micro>(elapsed).count() / frames;
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, SceneKind::Empty, &emptyFrameMicroseconds); }
BENCHMARK(BM_EmptyFrame);

void BM_Frame1000Components(benchmark::State& state) {
    RunFrames(state, SceneKind::Counters, &counterFrameMicroseconds);
    state.counters["target_us"] = kTargetMicroseconds;
}
BENCHMARK(BM_Frame1000Components);

void BM_FrameWithSequences(benchmark::State& state) { RunFrames(state, SceneKind::Mixed, nullptr); }
BENCHMARK(BM_FrameWithSequences);

// --- tearing down a big scene ----------------------------------------------------------------

constexpr int kTeardownObjects = 100000;
constexpr double kTeardownTargetMilliseconds = 100;

// Switching away from a scene of `kTeardownObjects` objects, each with a per-frame
// component: half of them roots, half children of 500 parents (wide and flat scenes both
// once had to scan the whole runtime per object). Returns milliseconds.
double MeasureTeardownMilliseconds() {
    engine::Runtime runtime;
    runtime.AddSceneToBuild("Big", [](engine::Runtime& rt, engine::Scene& scene) {
        constexpr int kParents = 500;
        std::vector<engine::Transform*> parents;
        for (int i = 0; i < kTeardownObjects / 2; ++i) {
            engine::GameObject* o = rt.CreateObjectIn(scene, "Root");
            o->AddComponent<Counter>();
            if (i < kParents) parents.push_back(&o->transform());
        }
        for (int i = 0; i < kTeardownObjects / 2; ++i) {
            engine::GameObject* o = rt.CreateObjectIn(scene, "Child", parents[static_cast<std::size_t>(i) % kParents]);
            o->AddComponent<Counter>();
        }
        return true;
    });
    runtime.LoadSceneNow(0);
    runtime.Step(kFrame);
    const auto start = std::chrono::steady_clock::now();
    runtime.LoadEmptyScene("Empty");
    runtime.Step(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double teardownMilliseconds = -1;

void BM_Teardown100000Objects(benchmark::State& state) {
    for (auto _ : state) teardownMilliseconds = MeasureTeardownMilliseconds();
    state.counters["teardown_ms"] = teardownMilliseconds;
    state.counters["target_ms"] = kTeardownTargetMilliseconds;
}
BENCHMARK(BM_Teardown100000Objects)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counts outside the benchmark loop too, so the figure is printed whatever the filter.
struct AllocationFigure {
    double bytesPerFrame;
    double allocationsPerFrame;
    std::uint64_t setupAllocations;     // building the scene: shows the counter counts
    std::uint64_t laps = 0, calls = 0;  // shows the sequences and calls ran meanwhile
};

AllocationFigure MeasureSteadyStateAllocations() {
    const AllocationSnapshot start;
    auto runtime = MakeRuntime(SceneKind::Mixed);
    const AllocationSnapshot before;
    for (int i = 0; i < kMeasuredFrames; ++i) runtime->Step(kFrame);
    const AllocationSnapshot after;
    AllocationFigure figure{static_cast<double>(after.bytes - before.bytes) / kMeasuredFrames,
                            static_cast<double>(after.count - before.count) / kMeasuredFrames,
                            before.count - start.count};
    std::vector<Sequencer*> sequencers;
    runtime->FindObjectsOfType(sequencers);
    for (const Sequencer* s : sequencers) {
        figure.laps += s->laps;
        figure.calls += s->calls;
    }
    return figure;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const AllocationFigure steady = MeasureSteadyStateAllocations();
    std::printf("\nbench_core figures (target beside each):\n");
    if (emptyFrameMicroseconds >= 0) std::printf("  empty frame:            %8.3f us/frame\n", emptyFrameMicroseconds);
    if (counterFrameMicroseconds >= 0)
        std::printf("  1,000 components:       %8.3f us/frame   target: under %.0f us   %s\n", counterFrameMicroseconds,
                    kTargetMicroseconds, counterFrameMicroseconds < kTargetMicroseconds ? "met" : "NOT MET");
    if (teardownMilliseconds < 0) teardownMilliseconds = MeasureTeardownMilliseconds();
    std::printf("  teardown of 100,000 objects: %8.1f ms   target: under %.0f ms   %s\n", teardownMilliseconds,
                kTeardownTargetMilliseconds, teardownMilliseconds < kTeardownTargetMilliseconds ? "met" : "NOT MET");
    std::printf("  steady-state frame:     %8.1f bytes/frame, %.3f allocations/frame   target: 0 bytes   %s\n",
                steady.bytesPerFrame, steady.allocationsPerFrame, steady.bytesPerFrame == 0 ? "met" : "NOT MET");
    std::printf(
        "    (%d counters + 16 objects with sequences and repeating calls; %d frames of 1/60 s after %d\n"
        "     warm-up; %llu sequence laps and %llu calls ran; building the scene took %llu allocations)\n",
        kComponents, kMeasuredFrames, kWarmUpFrames, static_cast<unsigned long long>(steady.laps),
        static_cast<unsigned long long>(steady.calls), static_cast<unsigned long long>(steady.setupAllocations));
    return 0;
}
