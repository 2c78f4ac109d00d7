// What the navigation service costs over DetourCrowd itself, on the arena the soldiers'
// peer workload uses: a 50 x 50 m floor, 4 outer and 4 inner walls 3 m high, 10 small
// boxes, and N = 8, 64, 256 agents (radius 0.4, height 1.8, 4 m/s) each walking to a
// random point in [-22, 22]^2 and picking a new one within 1 m of it, at 50 frames a second.
//   - a frame of the runtime with the service stepping its crowd against the same agents,
//     on a mesh baked the same way, in DetourCrowd updated directly (target: at most
//     1.15 times the raw cost, a margin over 1.2 on a noisy machine). The service's crowd
//     is our own, moving its agents bit for bit as DetourCrowd does, so the ratio also
//     shows what it saves where agents crowd together;
//   - heap and library allocations of steady frames (target: none);
//   - the bake of the arena (target: at most 50 ms).
// The figures are printed, one "ratio" line per N; never asserted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/nav/detail/nav_world.h"
#include "platform/nav/nav.h"
#include "platform/physics/box_collider.h"
#include "support/allocation_counter.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 50;
constexpr float kSpeed = 4;
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kAcceleration = 8;
constexpr int kWarmUpFrames = 120;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

NavBakeSettings ArenaSettings() {
    NavBakeSettings s;
    s.agentRadius = kRadius;
    s.agentHeight = kHeight;
    return s;
}

// The arena's static boxes, placed as the peer's main.gd places them (extents doubled
// into sizes); the small boxes from a generator with the same seed.
void BuildArena(Runtime& rt) {
    rt.LoadEmptyScene("Arena");
    auto box = [&](Vector3 at, Vector3 extents) {
        GameObject* o = rt.CreateObject("Box");
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize(extents * 2);
    };
    box({0, -0.5f, 0}, {25, 0.5f, 25});
    box({0, 1.5f, -25}, {25, 1.5f, 0.25f});
    box({0, 1.5f, 25}, {25, 1.5f, 0.25f});
    box({-25, 1.5f, 0}, {0.25f, 1.5f, 25});
    box({25, 1.5f, 0}, {0.25f, 1.5f, 25});
    box({-10, 1.5f, -10}, {5, 1.5f, 0.25f});
    box({10, 1.5f, 10}, {5, 1.5f, 0.25f});
    box({10, 1.5f, -10}, {0.25f, 1.5f, 5});
    box({-10, 1.5f, 10}, {0.25f, 1.5f, 5});
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> spread(-20, 20);
    for (int i = 0; i < 10; ++i) {
        const float x = spread(rng), z = spread(rng);
        box({x, 0.25f, z}, {0.25f, 0.25f, 0.25f});
    }
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Both sides draw starts and targets from generators with the same seed, in the same order.
struct Targets {
    std::mt19937 rng{12345};
    std::uniform_real_distribution<float> spread{-22, 22};
    Vector3 Next() {
        const float x = spread(rng), z = spread(rng);
        return {x, 0, z};
    }
};

// --- the service side -------------------------------------------------------------------------------

struct ServiceWorld {
    std::unique_ptr<Runtime> runtime;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> targets;
    Targets draw;

    explicit ServiceWorld(int n) : runtime(std::make_unique<Runtime>()) {
        BuildArena(*runtime);
        NavMesh::Of(*runtime).Bake(ArenaSettings());
        for (int i = 0; i < n; ++i) {
            GameObject* o = runtime->CreateObject("Agent");
            o->transform().SetPosition(draw.Next());
            auto* agent = o->AddComponent<NavMeshAgent>();
            agent->SetSpeed(kSpeed);
            agent->SetRadius(kRadius);
            agent->SetHeight(kHeight);
            agent->SetAcceleration(kAcceleration);
            agents.push_back(agent);
            targets.push_back(draw.Next());
            agent->SetDestination(targets.back());
        }
    }
    void Frame() {
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (FlatDistance(agents[i]->nextPosition(), targets[i]) < 1) {
                targets[i] = draw.Next();
                agents[i]->SetDestination(targets[i]);
            }
        runtime->Step(kFrame);
    }
};

// --- the raw side: the same crowd, driven by hand ---------------------------------------------------

struct RawWorld {
    std::unique_ptr<Runtime> runtime;  // only to hold the arena's colliders for the bake
    std::unique_ptr<dtNavMesh, detail::NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, detail::NavQueryDeleter> query;
    std::unique_ptr<dtCrowd, detail::CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<int> ids;
    std::vector<Vector3> targets;
    Targets draw;

    explicit RawWorld(int n) : runtime(std::make_unique<Runtime>()) {
        BuildArena(*runtime);
        detail::InstallNavAllocator();
        mesh.reset(detail::BakeNavMesh(*runtime, ArenaSettings()));
        query.reset(dtAllocNavMeshQuery());
        query->init(mesh.get(), detail::kQueryNodes);
        crowd.reset(dtAllocCrowd());
        detail::InitCrowd(*crowd, std::max(64, n), *mesh);
        filter.setIncludeFlags(detail::kWalkableFlag);
        const dtCrowdAgentParams params = detail::CrowdParams(kRadius, kHeight, kSpeed, kAcceleration);
        for (int i = 0; i < n; ++i) {
            float at[3], nearest[3];
            detail::ToDetour(draw.Next(), at);
            const float extents[3] = {1, 2, 1};
            dtPolyRef ref = 0;
            query->findNearestPoly(at, extents, &filter, &ref, nearest);
            ids.push_back(crowd->addAgent(nearest, &params));
            targets.push_back(draw.Next());
            Request(i);
        }
    }
    void Request(int i) {
        float at[3], nearest[3];
        detail::ToDetour(targets[static_cast<std::size_t>(i)], at);
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        query->findNearestPoly(at, extents, &filter, &ref, nearest);
        if (ref) crowd->requestMoveTarget(ids[static_cast<std::size_t>(i)], ref, nearest);
    }
    void Frame() {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (FlatDistance(detail::FromDetour(crowd->getAgent(ids[i])->npos), targets[i]) < 1) {
                targets[i] = draw.Next();
                Request(static_cast<int>(i));
            }
        crowd->update(kFrame, nullptr);
    }
};

struct Pair {
    std::unique_ptr<ServiceWorld> service;
    std::unique_ptr<RawWorld> raw;
};

Pair& Worlds(int n) {
    static std::map<int, Pair> worlds;
    Pair& p = worlds[n];
    if (!p.service) {
        p.service = std::make_unique<ServiceWorld>(n);
        p.raw = std::make_unique<RawWorld>(n);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            p.service->Frame();
            p.raw->Frame();
        }
    }
    return p;
}

struct Figure {
    double serviceUs = 0, rawUs = 0;
};
std::map<int, Figure> figures;

// The two sides take turns frame by frame, so a busy machine slows both alike. Both
// crowds do the very same work, so whichever runs second finds the branch predictor and
// caches trained by the first (about 15% faster at N=64); the sides swap places every frame
// so neither gets that edge.
void BM_CrowdFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Pair& p = Worlds(n);
    Clock::duration service{}, raw{};
    bool serviceFirst = true;
    auto timed = [](auto& world, Clock::duration& total) {
        const auto t0 = Clock::now();
        world.Frame();
        total += Clock::now() - t0;
    };
    for (auto _ : state) {
        if (serviceFirst) {
            timed(*p.service, service);
            timed(*p.raw, raw);
        } else {
            timed(*p.raw, raw);
            timed(*p.service, service);
        }
        serviceFirst = !serviceFirst;
    }
    const double iterations = static_cast<double>(state.iterations());
    Figure& f = figures[n];
    f.serviceUs = Seconds(service) / iterations * 1e6;
    f.rawUs = Seconds(raw) / iterations * 1e6;
    state.counters["service_us"] = f.serviceUs;
    state.counters["raw_us"] = f.rawUs;
    state.counters["ratio"] = f.rawUs > 0 ? f.serviceUs / f.rawUs : 0;
}
BENCHMARK(BM_CrowdFrame)->Arg(8)->Arg(64)->Arg(256);

double bakeMs = 0;

void BM_BakeArena(benchmark::State& state) {
    Runtime rt;
    BuildArena(rt);
    NavMesh& nav = NavMesh::Of(rt);
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake(ArenaSettings()));
    bakeMs = Seconds(Clock::now() - start) / static_cast<double>(state.iterations()) * 1e3;
    state.counters["polygons"] = nav.polygonCount();
    state.counters["ms"] = bakeMs;
}
BENCHMARK(BM_BakeArena)->Unit(benchmark::kMillisecond);

struct AllocationFigure {
    double heapPerFrame;
    double bytesPerFrame;
    double libraryPerFrame;
};

AllocationFigure MeasureAllocations() {
    ServiceWorld& world = *Worlds(256).service;
    constexpr int kFrames = 600;
    const test::AllocationTotals before = test::AllocationsSoFar();
    const std::int64_t library = NavMesh::libraryAllocationCount();
    for (int i = 0; i < kFrames; ++i) world.Frame();
    const test::AllocationTotals after = test::AllocationsSoFar();
    return {static_cast<double>(after.count - before.count) / kFrames,
            static_cast<double>(after.bytes - before.bytes) / kFrames,
            static_cast<double>(NavMesh::libraryAllocationCount() - library) / kFrames};
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const AllocationFigure allocations = MeasureAllocations();
    std::printf("\nbench_nav figures (target beside each):\n");
    for (const auto& [n, f] : figures) {
        if (f.rawUs <= 0) continue;
        const double ratio = f.serviceUs / f.rawUs;
        std::printf(
            "  crowd frame ratio (service / raw DetourCrowd), N=%d: %.3f  (%.1f us vs %.1f us a frame)   "
            "target: at most 1.15   %s\n",
            n, ratio, f.serviceUs, f.rawUs, Verdict(ratio <= 1.15));
    }
    std::printf(
        "  steady frames, N=256: %.3f heap allocations (%.1f bytes) and %.3f library allocations a frame   "
        "target: 0 bytes   %s\n",
        allocations.heapPerFrame, allocations.bytesPerFrame, allocations.libraryPerFrame,
        Verdict(allocations.bytesPerFrame == 0 && allocations.libraryPerFrame == 0));
    if (bakeMs > 0)
        std::printf("  bake of the arena: %.1f ms   target: at most 50 ms   %s\n", bakeMs, Verdict(bakeMs <= 50));
    return 0;
}
