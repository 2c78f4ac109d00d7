// One frame of the shooter at its busiest: a rig whose camera carries the 18 weapon
// objects (one held), "Fire" held so the held gun fires a ray every frame into a level
// of 50 skulls. Prints microseconds per frame and the heap allocations of steady frames
// (target: none; bullets, hits and their timed sequences allocate nothing once warm).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "game/gun_catalog.h"
#include "input/input_manager.h"
#include "input/standalone_controller.h"
#include "input/u_input.h"
#include "level/destructable.h"
#include "platform/core/runtime.h"
#include "platform/devices/device_input.h"
#include "platform/devices/key_code.h"
#include "platform/physics/physics.h"
#include "support/allocation_counter.h"
#include "weapons/ray_bullet.h"
#include "weapons/stand_in_rig.h"
#include "weapons/weapon_animation_system.h"
#include "weapons/weapon_attack_system.h"
#include "weapons/weapon_identifier.h"
#include "weapons/weapon_reload_system.h"

namespace {

using namespace engine;

// Builds one scene, runs it past its start-up, then measures the same scene twice: first inside
// the Google Benchmark loop for time and shots per frame, then over a fixed 600 frames for
// allocations. TheLevel keeps that scene for the whole process, so the second pass carries on from
// the state the first one left. Both passes leave their results in file-level variables, which
// main prints after the library's own report, so the benchmark has to run before the printing.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSkulls = 50;
constexpr int kGuns = GunCatalog::kCount;

struct Level {
    // The runtime holds the scene, and the raw pointers below point into it, so they are good only
    // until the destructor resets it.
    std::unique_ptr<Runtime> runtime;
    Halberd::WeaponAttackSystem* held = nullptr;
    Halberd::WeaponReloadSystem* heldAmmo = nullptr;
    Destructable* skulls[kSkulls] = {};

    Level() {
        // Input state outlives a Runtime, so it is cleared before one is built here and again in
        // the destructor, there only after the runtime is gone.
        UInput::ResetProcessState();
        runtime = std::make_unique<Runtime>();
        Runtime& rt = *runtime;
        rt.LoadEmptyScene("Bench");
        rt.CreateObject("InputManager")->AddComponent<InputManager>();
        InputManager::Load(CRYPTSHOT_CONTENT_DIR "/input/default_input_config.xml");
        rt.CreateObject("Controller")->AddComponent<StandaloneController>();

        GameObject* rig = rt.CreateObject("Rig");
        rig->SetTag("Player3");
        rig->AddComponent<CharacterController>();
        auto* stand = rig->AddComponent<Halberd::StandInRig>();
        GameObject* camera = rt.CreateObject("Camera", &rig->transform());
        camera->transform().SetLocalPosition({0, 1.6f, 0});
        stand->fpsCamera = &camera->transform();

        auto ammo = std::make_shared<Halberd::RayBullet>();
        ammo->damage = 10;
        for (int g = 0; g < kGuns; ++g) {
            // Activation is held until the gun's components have their fields, its muzzle is
            // attached and guns other than the first are switched off.
            rt.HoldActivation();
            GameObject* gun = rt.CreateObject("Gun" + std::to_string(g), &camera->transform());
            gun->SetTag("Weapon");
            gun->AddComponent<Halberd::WeaponIdentifier>()->weapon = std::make_shared<Halberd::Weapon>();
            gun->AddComponent<AudioSource>()->playOnAwake = false;
            auto* reload = gun->AddComponent<Halberd::WeaponReloadSystem>();
            // About 1.07 billion rounds: at one shot a frame the count cannot run out during a
            // run.
            reload->maxBulletCount = reload->bulletCount = 1 << 30;
            reload->maxClipCount = reload->clipCount = 1 << 30;
            gun->AddComponent<Halberd::WeaponAnimationSystem>();
            auto* attack = gun->AddComponent<Halberd::WeaponAttackSystem>();
            GameObject* muzzle = rt.CreateObject("AttackPoint", &gun->transform());
            muzzle->transform().SetLocalPosition({0, 0, 0.6f});
            attack->attackPoint = &muzzle->transform();
            // All the guns share this one bullet object, while each has its own Weapon.
            attack->rayBullet = ammo;
            attack->attackRange = 100;
            attack->delay = 0;  // a shot every frame
            attack->spreadSystem.bulletSpreadParams = {{"Idle", 0.5f, -0.5f, 0.5f, -0.5f}};
            if (g != 0) gun->SetActive(false);
            rt.ReleaseActivation();
            if (g == 0) {
                held = attack;
                heldAmmo = reload;
            }
        }
        // Column is s % 5 and row is s / 5: skull 7 stands at x = (2 - 2) * 1.5 = 0 and z = 6 + 1
        // * 2 = 8, right behind skull 2 at z = 6. The last row is at z = 24, well inside the
        // attack range of 100.
        for (int s = 0; s < kSkulls; ++s) {
            GameObject* skull = rt.CreateObject("Skull" + std::to_string(s));
            // Ten rows of five, the first straight ahead of the held gun.
            skull->transform().SetPosition(
                {static_cast<float>(s % 5 - 2) * 1.5f, 1.6f, 6.0f + static_cast<float>(s / 5) * 2});
            skull->AddComponent<SphereCollider>()->SetRadius(0.5f);
            auto* d = skull->AddComponent<Destructable>();
            d->Enemyhealth = d->maxHealth = 1e8f;  // never breaks in a run: every frame is a hit
            d->deductHealth = 1;
            skulls[s] = d;
        }
        // Only the press is queued and no release follows, so the button stays down for every
        // later frame.
        rt.devices().QueueKey(KeyCode::Mouse0, true);
    }
    ~Level() {
        runtime.reset();
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
    }
    void Frame() { runtime->Step(kFrame); }
};

Level& TheLevel() {
    static Level level;
    // Runs once, after the level is built: 240 frames are 4 simulated seconds, kept out of both
    // measurements because callers fetch the level before they start counting.
    static bool warm = [] {
        for (int i = 0; i < 240; ++i) level.Frame();
        return true;
    }();
    (void)warm;
    return level;
}

// The -1 values mean not measured: if a command-line filter skips the benchmark, the time per
// frame prints as -1.
double frameMicroseconds = -1;
double steadyAllocations = -1;
double steadyBytes = -1;
double shotsPerFrame = 0;

// The library may call this several times with different iteration counts; the variables keep the
// last call's figures. Shots are read from the ammunition spent: 1000 rounds gone over 1000 frames
// gives 1.00.
void BM_ShootingFrame(benchmark::State& state) {
    Level& level = TheLevel();
    const int bulletsBefore = level.heldAmmo->bulletCount;
    engine::test::CountAllocations counter;
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        level.Frame();
        ++frames;
    }
    const auto end = std::chrono::steady_clock::now();
    frameMicroseconds = std::chrono::duration<double, std::micro>(end - start).count() / static_cast<double>(frames);
    shotsPerFrame = static_cast<double>(bulletsBefore - level.heldAmmo->bulletCount) / static_cast<double>(frames);
    state.counters["us_per_frame"] = frameMicroseconds;
    state.counters["shots_per_frame"] = shotsPerFrame;
    state.counters["allocs_per_frame"] = static_cast<double>(counter.count()) / static_cast<double>(frames);
}
BENCHMARK(BM_ShootingFrame);

// Uses a fixed frame count and no benchmark loop, so only the frames themselves run while
// allocations are counted. Skull 2 is the one watched because it stands at x = 0 in the nearest
// row.
void SteadyState() {
    Level& level = TheLevel();
    const float healthBefore = level.skulls[2]->Enemyhealth;
    engine::test::CountAllocations counter;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) level.Frame();
    steadyAllocations = static_cast<double>(counter.count()) / kFrames;
    steadyBytes = static_cast<double>(counter.bytes()) / kFrames;
    if (level.skulls[2]->Enemyhealth == healthBefore) std::printf("  (the held gun hit nothing: check the aim)\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SteadyState();
    std::printf("\nbench_weapons figures (target beside each):\n");
    std::printf("  shooting frame, 18 weapons, 50 skulls: %8.2f us/frame, %.2f shots/frame\n", frameMicroseconds,
                shotsPerFrame);
    // The test is for exactly zero: a single allocation in the 600 frames gives 0.0017, prints as
    // 0.002 and reads NOT MET. The exit code stays 0 either way.
    std::printf("  steady frames: %.1f bytes/frame, %.3f allocations/frame   target: 0   %s\n", steadyBytes,
                steadyAllocations, steadyAllocations == 0 ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}
