// What the physics service costs over Bullet itself, side by side on the same world:
//   - ray casts through the service against the same casts made directly on its Bullet
//     world (target: at most 1.3 times the raw cost);
//   - a physics step of 500 resting and 50 moving bodies against a raw Bullet step of
//     that same world (target: at most 1.1 times);
//   - a character controller Move on a level floor with walls (target: under 20 us);
//   - heap allocations of steady-state steps and queries (target: none).
// The figures are printed, one "ratio" line per comparison; never asserted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/runtime.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics.h"
#include "support/allocation_counter.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kRays = 64;

// --- the world: 500 crates at rest on a floor, 50 balls bouncing in a closed room ----------

struct Scene {
    std::unique_ptr<Runtime> runtime;
    PhysicsWorld* physics = nullptr;
    Vector3 rayFrom[kRays];
    Vector3 rayDirection[kRays];
};

Scene& World() {
    static Scene scene = [] {
        Scene s;
        s.runtime = std::make_unique<Runtime>();
        Runtime& rt = *s.runtime;
        rt.LoadEmptyScene("Bench");
        s.physics = &PhysicsWorld::Of(rt);
        auto box = [&](const char* name, Vector3 at, Vector3 size) {
            GameObject* o = rt.CreateObject(name);
            o->transform().SetPosition(at);
            o->AddComponent<BoxCollider>()->SetSize(size);
            return o;
        };
        box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        for (int i = 0; i < 500; ++i) {  // a 25 x 20 yard of crates, a metre apart
            GameObject* crate =
                box("Crate", {-24.0f + 2 * static_cast<float>(i % 25), 0.5f, -60.0f + 2 * static_cast<float>(i / 25)},
                    {1, 1, 1});
            crate->AddComponent<Rigidbody>();
        }
        // The room: 20 x 10 x 20, walls of perfect bounce; the balls float in it.
        auto bouncy = std::make_shared<PhysicMaterial>("Bouncy", 0, 1);
        const float y = 30;
        for (auto [at, size] : {std::pair{Vector3{0, y - 5.5f, 30}, Vector3{22, 1, 22}},
                                {Vector3{0, y + 5.5f, 30}, Vector3{22, 1, 22}},
                                {Vector3{-10.5f, y, 30}, Vector3{1, 12, 22}},
                                {Vector3{10.5f, y, 30}, Vector3{1, 12, 22}},
                                {Vector3{0, y, 19.5f}, Vector3{22, 12, 1}},
                                {Vector3{0, y, 40.5f}, Vector3{22, 12, 1}}})
            box("RoomWall", at, size)->GetComponent<BoxCollider>()->SetSharedMaterial(bouncy);
        for (int i = 0; i < 50; ++i) {
            GameObject* ball = rt.CreateObject("Ball");
            ball->transform().SetPosition({-8.0f + 4 * static_cast<float>(i % 5),
                                           y - 3 + 1.5f * static_cast<float>((i / 5) % 5),
                                           24.0f + 8 * static_cast<float>(i / 25)});
            auto* sphere = ball->AddComponent<SphereCollider>();
            sphere->SetRadius(0.4f);
            sphere->SetSharedMaterial(bouncy);
            auto* rb = ball->AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetDrag(0);
            rb->SetAngularDrag(0);
            const float a = 0.7f * static_cast<float>(i);
            rb->SetVelocity({6 * std::cos(a), 3 * std::sin(1.3f * a), 6 * std::sin(a)});
        }
        // Let the crates settle and fall asleep; the balls keep going.
        for (int i = 0; i < 300; ++i) s.physics->OnPhysicsSimulate(kStep);
        for (int i = 0; i < kRays; ++i) {  // rays skimming across the yard, most of them hit a crate
            const float t = static_cast<float>(i) / kRays;
            s.rayFrom[i] = {-30, 0.2f + 0.6f * t, -60 + 38 * t};
            s.rayDirection[i] = Vector3{1, 0, 0.3f * std::sin(7 * t)}.normalized();
        }
        return s;
    }();
    return scene;
}

// Per-iteration times of the last run of each benchmark, for the ratio lines.
double serviceRayNs = -1, rawRayNs = -1, serviceStepUs = -1, rawStepUs = -1, moveUs = -1;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The service's casts and Bullet's own, taken in turns on the same world so that both
// see the same caches and the same load.
void BM_Raycast(benchmark::State& state) {
    Scene& s = World();
    btCollisionWorld& world = detail::WorldImpl::Of(*s.physics).world;
    Clock::duration service{}, raw{};
    int serviceHits = 0, rawHits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            serviceHits += s.physics->Raycast(s.rayFrom[i], s.rayDirection[i], hit, 100);
            benchmark::DoNotOptimize(hit);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = detail::ToBt(s.rayFrom[i]);
            const btVector3 to = from + detail::ToBt(s.rayDirection[i]) * 100;
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            world.rayTest(from, to, hit);
            rawHits += hit.hasHit();
            benchmark::DoNotOptimize(hit.m_hitPointWorld);
        }
        const auto t2 = Clock::now();
        service += t1 - t0;
        raw += t2 - t1;
    }
    const double casts = static_cast<double>(state.iterations()) * kRays;
    serviceRayNs = Seconds(service) / casts * 1e9;
    rawRayNs = Seconds(raw) / casts * 1e9;
    state.counters["service_ns"] = serviceRayNs;
    state.counters["raw_ns"] = rawRayNs;
    state.counters["same_hits"] = serviceHits == rawHits;
}
BENCHMARK(BM_Raycast);

// The service's step (taking transforms in, stepping, writing back, callbacks) and a
// bare Bullet step of the same world, in turns.
void BM_Step(benchmark::State& state) {
    Scene& s = World();
    btDiscreteDynamicsWorld& world = detail::WorldImpl::Of(*s.physics).world;
    Clock::duration service{}, raw{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.physics->OnPhysicsSimulate(kStep);
        const auto t1 = Clock::now();
        world.stepSimulation(kStep, 0, kStep);
        const auto t2 = Clock::now();
        service += t1 - t0;
        raw += t2 - t1;
    }
    const double steps = static_cast<double>(state.iterations());
    serviceStepUs = Seconds(service) / steps * 1e6;
    rawStepUs = Seconds(raw) / steps * 1e6;
    state.counters["service_us"] = serviceStepUs;
    state.counters["raw_us"] = rawStepUs;
    int awake = 0;
    for (const auto* b : detail::WorldImpl::Of(*s.physics).bodies) awake += b->body->isActive();
    state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_Step);

// --- the controller: a room 20 m across, walked round and round, into the walls ------------

struct Room {
    std::unique_ptr<Runtime> runtime;
    CharacterController* cc = nullptr;
};

Room& ControllerRoom() {
    static Room room = [] {
        Room r;
        r.runtime = std::make_unique<Runtime>();
        Runtime& rt = *r.runtime;
        rt.LoadEmptyScene("Room");
        auto box = [&](Vector3 at, Vector3 size) {
            GameObject* o = rt.CreateObject("Wall");
            o->transform().SetPosition(at);
            o->AddComponent<BoxCollider>()->SetSize(size);
        };
        box({0, -0.5f, 0}, {22, 1, 22});
        box({-10.5f, 1.5f, 0}, {1, 3, 22});
        box({10.5f, 1.5f, 0}, {1, 3, 22});
        box({0, 1.5f, -10.5f}, {22, 3, 1});
        box({0, 1.5f, 10.5f}, {22, 3, 1});
        for (int i = 0; i < 8; ++i) box({-6.0f + 4 * static_cast<float>(i % 4), 0.5f, i < 4 ? -4.0f : 4.0f}, {1, 1, 1});
        GameObject* player = rt.CreateObject("Player");
        player->transform().SetPosition({0, 1.1f, 0});
        r.cc = player->AddComponent<CharacterController>();
        rt.Step(kStep);
        return r;
    }();
    return room;
}

int moveCounter = 0;

void MoveOnce(CharacterController& cc) {
    // Round and round, wide enough to run into the walls and the crates now and then.
    const float a = 0.01f * static_cast<float>(moveCounter++);
    cc.Move(Vector3{6 * std::cos(a), -2, 6 * std::sin(a)} * kStep);
}

void BM_ControllerMove(benchmark::State& state) {
    Room& room = ControllerRoom();
    const auto start = Clock::now();
    for (auto _ : state) MoveOnce(*room.cc);
    moveUs = Seconds(Clock::now() - start) / static_cast<double>(state.iterations()) * 1e6;
    state.counters["grounded"] = room.cc->isGrounded();
}
BENCHMARK(BM_ControllerMove);

// Steady state: after warming up, steps, queries and moves must not touch the heap.
struct AllocationFigure {
    double heapPerStep;
    double libraryPerStep;
};

AllocationFigure MeasureAllocations() {
    Scene& s = World();
    Room& room = ControllerRoom();
    auto frame = [&] {
        s.physics->OnPhysicsSimulate(kStep);
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            s.physics->Raycast(s.rayFrom[i], s.rayDirection[i], hit, 100);
        }
        s.physics->RaycastAll(s.rayFrom[0], s.rayDirection[0], 100);
        s.physics->OverlapSphere({0, 0.5f, -40}, 4);
        RaycastHit hit;
        s.physics->SphereCast({0, 3, -40}, 0.5f, {0, -1, 0}, hit, 10);
        MoveOnce(*room.cc);
    };
    for (int i = 0; i < 200; ++i) frame();
    constexpr int kFrames = 500;
    const std::uint64_t heap = test::AllocationsSoFar().count;
    const std::int64_t library = PhysicsWorld::libraryAllocationCount();
    for (int i = 0; i < kFrames; ++i) frame();
    return {static_cast<double>(test::AllocationsSoFar().count - heap) / kFrames,
            static_cast<double>(PhysicsWorld::libraryAllocationCount() - library) / kFrames};
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const AllocationFigure allocations = MeasureAllocations();
    std::printf("\nbench_physics figures (target beside each):\n");
    if (serviceRayNs > 0 && rawRayNs > 0) {
        const double ratio = serviceRayNs / rawRayNs;
        std::printf(
            "  ray cast ratio (service / raw Bullet): %.3f  (%.0f ns vs %.0f ns a cast)   target: at most 1.3   %s\n",
            ratio, serviceRayNs, rawRayNs, Verdict(ratio <= 1.3));
    }
    if (serviceStepUs > 0 && rawStepUs > 0) {
        const double ratio = serviceStepUs / rawStepUs;
        std::printf(
            "  physics step ratio (service / raw Bullet), 500 resting + 50 moving bodies: %.3f  "
            "(%.1f us vs %.1f us a step)   target: at most 1.1   %s\n",
            ratio, serviceStepUs, rawStepUs, Verdict(ratio <= 1.1));
    }
    if (moveUs > 0)
        std::printf("  character controller Move, level floor with walls: %.2f us   target: under 20 us   %s\n", moveUs,
                    Verdict(moveUs < 20));
    std::printf(
        "  steady-state step, queries and Move: %.3f heap and %.3f library allocations a frame   "
        "target: 0   %s\n",
        allocations.heapPerStep, allocations.libraryPerStep,
        Verdict(allocations.heapPerStep == 0 && allocations.libraryPerStep == 0));
    return 0;
}
