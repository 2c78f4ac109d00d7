// The cost of many objects at once, which should grow in step with their number:
// spawning skulls of the shipped template all at one point (their colliders overlapping),
// and listing and unlisting mesh renderers with the render world. Prints the time per
// object at each size; a figure that climbs with the size is the fault to look for.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"

namespace {

using namespace engine;

void MountContent(Runtime& rt) {
    std::vector<std::string> errors;
    if (!ContentLibrary::Mount(rt, CRYPTSHOT_CONTENT_DIR, errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::exit(1);
    }
}

// Microseconds per object, from the real time of all iterations.
void PerObject(benchmark::State& state, const char* name, int n, double seconds) {
    state.counters[name] = seconds * 1e6 / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

// N skulls at the same point, one frame, then the scene torn down.
void BM_SkullsAtOnePoint(benchmark::State& state) {
    RegisterAllTypes(TypeRegistry::Instance());
    const int n = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Runtime rt;
        MountContent(rt);
        rt.LoadEmptyScene("Spawn");
        GameObject* skull = rt.FindTemplate("Skull");
        if (!skull) std::exit(1);
        for (int i = 0; i < n; ++i) rt.Instantiate(*skull, {0, 1, 10}, Quaternion::identity());
        rt.Step(1.0f / 60);
        rt.LoadEmptyScene("Empty");
        rt.Step(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    PerObject(state, "us_per_skull", n, seconds);
}
BENCHMARK(BM_SkullsAtOnePoint)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// N renderers made, then destroyed in the order they were made.
void BM_MeshRenderersInAndOut(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Runtime rt;
        rt.LoadEmptyScene("Renderers");
        for (int i = 0; i < n; ++i) rt.CreateObject("R")->AddComponent<MeshRenderer>();
        rt.LoadEmptyScene("Empty");
        rt.Step(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    PerObject(state, "us_per_renderer", n, seconds);
}
BENCHMARK(BM_MeshRenderersInAndOut)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
