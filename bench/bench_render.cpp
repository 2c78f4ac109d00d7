// What a windowed frame costs on software GL (llvmpipe under Xvfb, LP_NUM_THREADS=2):
//   - the LevelTest scene plus 200 lit cubes at 1280 x 720 (target: at most 8 ms a frame);
//   - the same with 2,000 cubes (target: at most 16 ms);
//   - heap allocations of our code in a steady frame (target: 0);
//   - the real level with the most soldiers (four), seen from the player's spawn through
//     the rig's camera while the gun fires without pause (flashes, impacts, chips), at
//     the game's default render scale (target: at most 16 ms).
// A frame is the runtime's step, the scene and UI drawn offscreen, and a wait for the GPU.
// The hall is seen from a player's eyes (1.6 m up at the rig's start, looking down the
// hall), whatever cameras the scene's rigs carry, so the figure follows the renderer.
// Without a display it says so and measures nothing. CRYPTSHOT_BENCH_SHOT=FILE.png writes
// the measured picture (200 cubes) there, CRYPTSHOT_BENCH_LEVEL_SHOT=FILE.png the level's.
// The figures are printed, never asserted.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "input/input_config_startup.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/user_settings.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/devices/device_input.h"
#include "platform/devices/key_code.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"
#include "support/allocation_counter.h"
#include "weapons/weapon_reload_system.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMostCubes = 2000;

struct Bench {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<DesktopFrontEnd> frontEnd;
    std::vector<GameObject*> cubes;
    std::string error;
};

Bench& World() {
    static Bench b = [] {
        Bench s;
        RegisterAllTypes(TypeRegistry::Instance());
        RuntimeOptions options;
        options.logSinks = {std::make_shared<StderrSink>(LogLevel::Warning)};
        s.runtime = std::make_unique<Runtime>(options);
        Runtime& rt = *s.runtime;
        s.frontEnd = std::make_unique<DesktopFrontEnd>(rt);
        WindowOptions window;
        window.width = kWidth;
        window.height = kHeight;
        window.hidden = true;
        window.vsync = false;
        if (!s.frontEnd->Open(window, false, s.error)) {
            s.frontEnd.reset();
            return s;
        }
        std::vector<std::string> errors;
        const bool mounted = ContentLibrary::Mount(rt, CRYPTSHOT_CONTENT_DIR, errors);
        // The game's one input manager, as main() makes it, so a held button reaches a gun.
        StartGameInput(rt);
        if (!mounted || !rt.LoadSceneNow(rt.SceneIndex("LevelTest"))) {
            s.error = "the LevelTest scene did not load";
            s.frontEnd.reset();
            return s;
        }
        std::vector<Camera*> cameras;
        Camera::AllCameras(rt, cameras);
        for (Camera* c : cameras) c->SetEnabled(false);
        GameObject* eye = rt.CreateObject("BenchEye");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 1.6f, 0});
        eye->AddComponent<Camera>();
        // A field of cubes in front of the camera, in four materials.
        std::vector<std::shared_ptr<Material>> paints;
        for (int i = 0; i < 4; ++i) {
            auto m = std::make_shared<Material>();
            m->color = {0.3f + 0.2f * static_cast<float>(i), 0.5f, 0.8f - 0.15f * static_cast<float>(i), 1};
            paints.push_back(m);
        }
        for (int i = 0; i < kMostCubes; ++i) {
            GameObject* cube = rt.CreateObject("Cube");
            auto* r = cube->AddComponent<MeshRenderer>();
            r->primitive = PrimitiveType::Cube;
            r->material = paints[static_cast<std::size_t>(i % 4)];
            cube->transform().SetPosition({-9.5f + static_cast<float>(i % 20), 0.3f + static_cast<float>((i / 20) % 5),
                                           3 + 0.8f * static_cast<float>(i / 100)});
            cube->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
            s.cubes.push_back(cube);
        }
        return s;
    }();
    return b;
}

void ShowCubes(int count) {
    for (int i = 0; i < kMostCubes; ++i) World().cubes[static_cast<std::size_t>(i)]->SetActive(i < count);
}

void Frame() {
    Bench& b = World();
    b.runtime->Step(1.0f / 60);
    b.frontEnd->DrawOffscreen(kWidth, kHeight, 1.0f / 60);
    b.frontEnd->renderer().Finish();
}

double msPerFrame[2] = {0, 0};
double cpuMsPerFrame[2] = {0, 0};

// Processor time of every thread of the process (ours and the software rasteriser's):
// less swayed by other work on the machine than the wall clock.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3);
}

void BM_LevelTestWithCubes(benchmark::State& state) {
    Bench& b = World();
    if (!b.frontEnd) {
        state.SkipWithError(("no window: " + b.error).c_str());
        return;
    }
    const int cubes = static_cast<int>(state.range(0));
    ShowCubes(cubes);
    for (int i = 0; i < 10; ++i) Frame();  // warm: meshes uploaded, buffers grown
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) Frame();
    const double cpu =
        (ProcessCpuMs() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    cpuMsPerFrame[cubes >= kMostCubes ? 1 : 0] = cpu;
    state.counters["cpu_all_threads_ms"] = cpu;
    state.counters["draws"] = b.frontEnd->renderer().stats().drawCalls;
    state.counters["surfaces"] = b.frontEnd->renderer().stats().surfaces;
    state.counters["triangles"] = b.frontEnd->renderer().stats().triangles;
}
BENCHMARK(BM_LevelTestWithCubes)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reports each run's wall time per frame for the summary.
class Keep : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0) {
                const double ms = r.GetAdjustedRealTime();  // in the benchmark's unit, ms
                msPerFrame[r.benchmark_name().find("/2000") != std::string::npos ? 1 : 0] = ms;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

void WriteShot(const char* variable) {
    const char* shot = std::getenv(variable);
    if (!shot) return;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!World().frontEnd->ReadPixels(rgba, w, h) || !WritePng(shot, rgba, w, h, error))
        std::printf("bench_render: could not write %s %s\n", shot, error.c_str());
}

double levelCpuMs = 0;

// Keeps the fire going: the look pulled down against the recoil, as a player does, and
// the magazine topped up so the gun never stops to reload.
void Hold(Runtime& rt) {
    rt.devices().QueueAxis("mouse_axis_1", -0.07f, -0.07f);
    if (GameObject* gun = rt.Find("GunRig2/FPSCamera/GraveSMG"))
        if (auto* reload = gun->GetComponent<Halberd::WeaponReloadSystem>(); reload && reload->bulletCount < 5)
            reload->bulletCount = 30;
}

// The level with the most soldiers (index 30 of the level table), the Grave SMG held
// down from its second half-second. Wall milliseconds a frame, or 0 when the level did not load.
double MeasureLevel() {
    Bench& b = World();
    Runtime& rt = *b.runtime;
    rt.prefs().SetInt("LevelID", 30);
    rt.prefs().SetInt("LevelNum", 31);
    rt.prefs().SetInt("CarID", 2);
    rt.prefs().SetInt("TutorialAlreadyShown", 1);  // the first-run popup would hold the gun
    if (!rt.LoadSceneNow(rt.SceneIndex("Level"))) return 0;
    b.frontEnd->renderer().SetRenderScale(UserSettings::Of(rt).renderScale());
    for (int i = 0; i < 30; ++i) Frame();  // the rig takes its gun out
    rt.devices().SetCursorLocked(true);    // mouse look, as the game plays: the press is the gun's, not the UI's
    rt.devices().QueueKey(KeyCode::Mouse0, true);
    for (int i = 0; i < 30; ++i) {
        Hold(rt);
        Frame();
    }
    constexpr int kFrames = 240;
    const double cpuBefore = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Hold(rt);
        Frame();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    levelCpuMs = (ProcessCpuMs() - cpuBefore) / kFrames;
    WriteShot("CRYPTSHOT_BENCH_LEVEL_SHOT");
    return ms / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!World().frontEnd) {
        std::printf("bench_render: no window to draw in (%s): nothing measured\n", World().error.c_str());
        return 0;
    }
    Keep reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    ShowCubes(200);
    for (int i = 0; i < 30; ++i) Frame();
    WriteShot("CRYPTSHOT_BENCH_SHOT");
    long allocations = 0;
    std::uint64_t bytes = 0;
    {
        test::CountAllocations counter;
        for (int i = 0; i < 120; ++i) Frame();
        allocations = counter.count();
        bytes = counter.bytes();
    }
    std::printf("\nbench_render figures, %d x %d (target beside each):\n", kWidth, kHeight);
    std::printf("  LevelTest + 200 cubes: %.2f ms a frame   target: at most 8 ms   %s\n", msPerFrame[0],
                Verdict(msPerFrame[0] > 0 && msPerFrame[0] <= 8));
    std::printf("  LevelTest + 2,000 cubes: %.2f ms a frame   target: at most 16 ms   %s\n", msPerFrame[1],
                Verdict(msPerFrame[1] > 0 && msPerFrame[1] <= 16));
    std::printf("  (processor time a frame, all threads: %.2f ms with 200 cubes, %.2f ms with 2,000)\n",
                cpuMsPerFrame[0], cpuMsPerFrame[1]);
    std::printf("  allocations of our code in a steady frame: %.3f (%.1f bytes)   target: 0   %s\n",
                static_cast<double>(allocations) / 120, static_cast<double>(bytes) / 120, Verdict(allocations == 0));
    const double level = MeasureLevel();
    std::printf(
        "  level1280x720 ms_per_frame=%.2f   target: at most 16 ms   %s   (render scale %.2f, %d particle quads)\n",
        level, Verdict(level > 0 && level <= 16), static_cast<double>(World().frontEnd->renderer().renderScale()),
        World().frontEnd->renderer().stats().particleQuads);
    std::printf("  (processor time a frame of the level, all threads: %.2f ms)\n", levelCpuMs);
    World().frontEnd.reset();
    World().runtime.reset();
    return 0;
}
