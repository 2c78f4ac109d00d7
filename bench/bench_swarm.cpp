// What a swarm of soldiers costs, in two workloads:
//   - the peer's: a 50 x 50 m arena with 4 outer and 4 inner walls and 10 small boxes,
//     N character-controller capsules (radius 0.4, height 1.8) walking at 4 m/s to random
//     points in [-22, 22]^2 with gravity, each casting one ray per 50 Hz physics step from
//     1.5 m up toward (0, 1.5, 0); seed 12345, 600 steps. Figure: mean ms per physics step
//     and the total ray hits, for N = 8, 64, 256; heap allocations of a steady step
//     (target: none). Given the other engine's figures (SWARM_PEER_MS="8=0.11,64=1.1,256=7.0"
//     or --peer=...), it prints the ratio ours / theirs (target: at most 0.5).
//   - the game's: N soldier templates (agent, animator with foot and head IK, sight,
//     attack, health) chasing a stand-in player that walks a circle, with 10 skulls and the
//     witch in the arena. Figure: mean ms per 60 Hz frame for N = 8, 64, 256 (target for
//     N = 8: at most 0.3 ms), and the cost per soldier, which should stay flat as N grows
//     (target: at N = 256 at most 1.5 times that at N = 8).
// The peer's random source (PCG32, as its RandomNumberGenerator) drives the arena and the
// walkers, so both walk to the same points and the ray-hit totals can be compared.
// Printed, never asserted. Not a Google Benchmark loop: each workload is a fixed run.
// To profile one case: --workload=swarm|soldiers and --n=N.
//
// Where the soldiers' cost per soldier grows (callgrind over the 600 measured frames,
// instructions per soldier and frame, N = 8 -> 256): every soldier ends in the crowd round
// the one stand-in. Sight does not grow: its overlap looks at the "Player" layer's few
// colliders rather than walking every capsule and ragdoll body in its 18 m.
// It was 49K -> 67K (x2.05 in time). A follower sets its destination every frame, and each
// call threw the crowd's corridor away: a new path search, and the crowd gathering the
// agent's walls again (it resets the local boundary with every new corridor). Now a
// destination a short walk from the last moves the end of the corridor instead
// (NavMeshAgent::NudgeTarget): the crowd's path requests fell from 1.4K to 0.1K and its
// boundary updates from 6.2K to 0.4K. And a frame phase now reaches only the components
// whose type has that step, where it read every listed component four times a frame
// (colliders, ragdoll bodies and bones included): that halved the misses of a 1 MB cache
// at N = 256 (79M -> 40M over the run), for a few per cent of time. Now 47K -> 59K, and
// x1.86 in time (1.65 -> 1.40 ms a frame at N = 256).
// What is left grows with the density, not with a call to be saved: the crowd (+10K: its
// obstacle avoidance samples six neighbours where a lone soldier has none, +4K; its
// neighbour grid returns a full 32 agents per query, +2.5K; more soldiers walking, so more
// corners and corridor upkeep) and the feet's ground rays through the packed broadphase
// (+4K, Bullet's tree walk). Time grows more than instructions, as 256 soldiers' bones,
// bodies and agents outgrow a core's 1 MB cache: of the misses left, the animator's
// passes are a third, Bullet's upkeep of the kinematic ragdoll bodies (their saved
// states and bounding boxes) a quarter, the rays an eighth.
// Sampled (perf, N = 64 against N = 256, per soldier), the growth was then Bullet's ray
// walk through the dynamic tree (about 3000 leaves at N = 256: the feet's rays turn the
// Enemy and Ragdoll layers away only at the leaves), a third of it, and DetourCrowd's
// neighbour grid, avoidance sampling and update together half. Tried and dropped, as no
// gain above the runs' noise (1.38-1.59 ms at N = 256): more of the dynamic tree
// re-balanced each step (Bullet's dynamic updates at 10 per cent, slower), its leaves
// stretched along their motion so a moving ragdoll bone is re-inserted less often
// (prediction 0.25 and 1, no better), Bullet's small blocks cut from slabs of one size so
// its tree nodes lie together (1.41 -> 1.40 ms), and the animation sweeps asking for the
// animators two ahead (1.39-1.47 against 1.39-1.40 ms, interleaved).
// The rays' share is gone: the broadphase indexes each of its trees by layer
// (LayeredBroadphase), so a foot's ray tests the few moving and resting entries of the
// layers it accepts (the stand-in, the arena's boxes) and walks no tree: x1.86 -> x1.52-1.63
// over a dozen runs (1.50 -> 1.18-1.33 ms at N = 256), while a ray whose layers fill a tree
// (the peer's workload) still takes Bullet's own walk. What grows now is DetourCrowd's alone (per soldier,
// N = 64 -> 256: its avoidance sampling +2.7, its update +1.7, its grid query +1.5 of +6.3
// samples; the animator, sight and Bullet's pairs net nothing): a soldier in the crowd has
// six neighbours in range where a lone one has none, and the avoidance samples each.
// Bounds measured and not kept, as they change what a soldier does: the crowd's query range
// halved (radius x 6) gave x1.69-1.70 before the index; narrowing it only where the sixth
// neighbour is within a third of the range changes nothing here (that sixth neighbour is
// 2-4 m off for most soldiers, so hardly any qualify); the crowd's grid cells fitted to the
// soldiers' radius (1 m instead of 6) is slower (x1.81-1.86), as the 32-agent query then
// misses fewer true neighbours and the avoidance has more to sample.
// Then Bullet's pair search was the one growth left outside the crowd (N = 8 -> 256, per
// soldier: 0.05 -> 0.41 us): a bone whose box outgrew its leaf walked both trees through a
// crowd of other soldiers' bones and capsules, none of which it may pair with. It now tests
// the few entries its pair group may pair with (LayeredBroadphase::PairWithPartners):
// x1.61-1.83 -> x1.47-1.52, interleaved with the build before it (1.29-1.51 -> 1.19-1.22 ms).
// What is left (per soldier, N = 8 -> 256, inclusive): the crowd 0.76 -> 1.89 us (avoidance
// sampling +0.58, its neighbour grid +0.22, its update's own loops most of the rest), the
// animation pass 1.32 -> 1.63 (cache: the look-at and limbs of 256 rigs), physics
// 0.60 -> 0.76. At N = 256, 65-85 % of the soldiers have arrived and stand shooting, each
// with five or six neighbours in range, and the crowd's avoidance samples them all every
// frame; leaving standing soldiers out of the avoidance (others still steer round them)
// cuts 8 % at every N and so leaves the ratio where it is (x1.48-1.51); another malloc or
// huge pages change nothing. The N = 256 figure moves by 4 % between runs minutes apart on
// this machine, so x1.5 sat inside its noise.
// So the crowd is now our own (detail::Crowd): DetourCrowd's steps on Detour's parts, bit
// for bit, with the two steps that grow in a crowd written again for the same results: the
// neighbour search marks the agents it found instead of looking through them all for each
// one it meets, and the avoidance works out each neighbour's constant parts once per agent
// and tests four neighbours at a time (6 neighbours: 2.8 -> 1.7 us an agent). x1.47-1.52 ->
// x1.35-1.39 (1.10 -> 1.01-1.05 ms at N = 256).

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_behaviour.h"
#include "ai/ai_health.h"
#include "app/register_all_types.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/content_library.h"
#include "platform/scene_io/type_registry.h"
#include "support/allocation_counter.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 600;

// PCG32 (XSH RR) seeded the way the peer's RandomNumberGenerator is, with its float draw.
class PeerRandom {
public:
    explicit PeerRandom(std::uint64_t seed) {
        constexpr std::uint64_t kSequence = 1442695040888963407ull;
        inc_ = (kSequence << 1u) | 1u;
        NextUInt();
        state_ += seed;
        NextUInt();
    }
    std::uint32_t NextUInt() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ull + inc_;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }
    // [0, 1]: the second draw's bits scaled by the first's leading zeros.
    float Value() {
        const std::uint32_t a = NextUInt();
        const std::uint32_t b = NextUInt();
        if (a == 0) return 0;
        return std::ldexp(static_cast<float>(b | 0x80000001u), -32 - std::countl_zero(a));
    }
    float Range(float from, float to) { return Value() * (to - from) + from; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};
constexpr float kStep = 0.02f;

// One walker of the peer's workload, stepped with physics.
class SwarmWalker final : public Component {
public:
    PeerRandom* random = nullptr;
    Vector3 target;
    Vector3 velocity;
    long hits = 0;
    CharacterController* controller = nullptr;

    void PickTarget() { target = {random->Range(-22.0f, 22.0f), 0, random->Range(-22.0f, 22.0f)}; }
    void OnStart() override { controller = GetComponent<CharacterController>(); }
    void OnPhysicsStep() override {
        const float dt = time().deltaTime();
        const Vector3 here = transform().position();
        Vector3 to = target - here;
        to.y = 0;
        if (to.magnitude() < 1) {
            PickTarget();
            to = target - here;
            to.y = 0;
        }
        const Vector3 dir = to.normalized();
        velocity.x = dir.x * 4;
        velocity.z = dir.z * 4;
        velocity.y -= 9.8f * dt;
        controller->Move(velocity * dt);
        if (controller->isGrounded()) velocity.y = 0;
        const Vector3 from = here + Vector3{0, 1.5f, 0};
        const Vector3 aim = Vector3{0, 1.5f, 0} - from;
        const float length = aim.magnitude();
        if (length > 1e-4f && PhysicsWorld::Of(runtime()).Raycast(from, aim / length, length)) ++hits;
    }
};

GameObject* Box(Runtime& rt, Vector3 at, Vector3 halfExtents) {
    GameObject* box = rt.CreateObject("Box");
    box->transform().SetPosition(at);
    box->AddComponent<BoxCollider>()->SetSize(halfExtents * 2);
    return box;
}

// The peer's arena: the floor, 4 outer and 4 inner walls, and 10 small boxes.
template <class RandomSource>
void Arena(Runtime& rt, RandomSource& random) {
    Box(rt, {0, -0.5f, 0}, {25, 0.5f, 25});
    Box(rt, {0, 1.5f, -25}, {25, 1.5f, 0.25f});
    Box(rt, {0, 1.5f, 25}, {25, 1.5f, 0.25f});
    Box(rt, {-25, 1.5f, 0}, {0.25f, 1.5f, 25});
    Box(rt, {25, 1.5f, 0}, {0.25f, 1.5f, 25});
    Box(rt, {-10, 1.5f, -10}, {5, 1.5f, 0.25f});
    Box(rt, {10, 1.5f, 10}, {5, 1.5f, 0.25f});
    Box(rt, {10, 1.5f, -10}, {0.25f, 1.5f, 5});
    Box(rt, {-10, 1.5f, 10}, {0.25f, 1.5f, 5});
    for (int i = 0; i < 10; ++i) {
        const float x = random.Range(-20.0f, 20.0f), z = random.Range(-20.0f, 20.0f);
        Box(rt, {x, 0.25f, z}, {0.25f, 0.25f, 0.25f});
    }
}

struct SwarmResult {
    double msPerStep = 0;
    long hits = 0;
    long steadyAllocations = 0;
};

SwarmResult RunSwarm(int n) {
    RuntimeOptions options;
    options.seed = 12345;
    Runtime rt(options);
    rt.LoadEmptyScene("Swarm");
    PeerRandom random(12345);
    Arena(rt, random);
    std::vector<SwarmWalker*> walkers;
    for (int i = 0; i < n; ++i) {
        GameObject* soldier = rt.CreateObject("Soldier");
        soldier->transform().SetPosition({random.Range(-22.0f, 22.0f), 0.05f, random.Range(-22.0f, 22.0f)});
        auto* controller = soldier->AddComponent<CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.8f);
        controller->SetCenter({0, 0.9f, 0});
        auto* walker = soldier->AddComponent<SwarmWalker>();
        walker->random = &random;
        walker->PickTarget();
        walkers.push_back(walker);
    }
    rt.Step(kStep);  // starts everything; the first physics step runs here
    SwarmResult result;
    const auto start = Clock::now();
    long allocations = 0;
    for (int i = 1; i < kSteps; ++i) {
        if (i == kSteps / 2) {
            test::CountAllocations counter;
            rt.Step(kStep);
            allocations = counter.count();
            continue;
        }
        rt.Step(kStep);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.msPerStep = ms / (kSteps - 1);
    for (auto* w : walkers) result.hits += w->hits;
    result.steadyAllocations = allocations;
    return result;
}

// Walks a circle of 8 m around the middle at 3 m/s, so the soldiers keep chasing.
class StandInWalker final : public Component {
public:
    float angle = 0;
    void OnUpdate() override {
        angle += time().deltaTime() * 3 / 8;
        transform().SetPosition({8 * std::cos(angle), 0, 8 * std::sin(angle)});
    }
};

double RunSoldiers(int n, const char* contentDir) {
    RuntimeOptions options;
    options.seed = 12345;
    Runtime rt(options);
    std::vector<std::string> errors;
    if (!ContentLibrary::Mount(rt, contentDir, errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::exit(1);
    }
    rt.LoadEmptyScene("Soldiers");
    Random& random = rt.random();
    Arena(rt, random);
    rt.CreateObject("Navigation")->AddComponent<NavMeshSettings>()->layers = {"Default"};
    GameObject* player = rt.CreateObject("StandIn");
    player->SetLayer(Layers::Player);
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    auto* health = player->AddComponent<Halberd::AI::AIHealth>();
    health->health = health->maxHealth = 1 << 30;
    player->AddComponent<StandInWalker>();
    for (int i = 0; i < 10; ++i) {
        if (GameObject* skull = rt.FindTemplate("Skull"))
            rt.Instantiate(*skull, {random.Range(-20.0f, 20.0f), 1, random.Range(-20.0f, 20.0f)},
                           Quaternion::identity());
    }
    if (GameObject* witch = rt.FindTemplate("Witch")) rt.Instantiate(*witch, {0, 0, 20}, Quaternion::identity());
    GameObject* soldier = rt.FindTemplate("Soldier");
    if (!soldier) {
        std::fprintf(stderr, "no Soldier template under %s\n", contentDir);
        std::exit(1);
    }
    for (int i = 0; i < n; ++i) {
        GameObject* copy = rt.Instantiate(*soldier, {random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)},
                                          Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0));
        // Soldiers that are never hurt, so the swarm keeps its size for the whole run.
        copy->GetComponent<Halberd::AI::AIHealth>()->health = 1 << 30;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) rt.Step(kFrame);  // warm up: baked, started, chasing
    constexpr int kFrames = 600;
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) rt.Step(kFrame);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

// "8=0.11,64=1.1,256=7.0"
std::map<int, double> ParsePeer(const char* text) {
    std::map<int, double> out;
    if (!text) return out;
    std::string s = text;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t comma = s.find(',', at);
        const std::string item = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const std::size_t eq = item.find('=');
        if (eq != std::string::npos) out[std::atoi(item.substr(0, eq).c_str())] = std::atof(item.c_str() + eq + 1);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const char* peerText = std::getenv("SWARM_PEER_MS");
    const char* contentDir = CRYPTSHOT_CONTENT_DIR;
    bool quick = false;
    bool swarm = true, soldiers = true;
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peer=", 7) == 0) peerText = argv[i] + 7;
        // For profiling one case: --workload=swarm|soldiers, --n=N.
        if (std::strcmp(argv[i], "--workload=swarm") == 0) soldiers = false;
        if (std::strcmp(argv[i], "--workload=soldiers") == 0) swarm = false;
        if (std::strncmp(argv[i], "--n=", 4) == 0) only = std::atoi(argv[i] + 4);
        // The CI smoke run passes Google Benchmark's flag; take it as "run the small case only".
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) quick = true;
    }
    if (std::getenv("DRAWS")) {
        // The first draws, to hold against the peer's (DRAWS=1 sh run.sh 8).
        PeerRandom probe(12345);
        std::printf("draws=");
        for (int i = 0; i < 6; ++i) std::printf("%s%.6f", i ? "," : "", static_cast<double>(probe.Range(-20, 20)));
        std::printf(" randi_after=%u\n", probe.NextUInt());
    }
    RegisterAllTypes(TypeRegistry::Instance());
    TypeRegistry::Instance().Component<SwarmWalker>("BenchSwarmWalker");
    TypeRegistry::Instance().Component<StandInWalker>("BenchStandInWalker");
    const std::map<int, double> peer = ParsePeer(peerText);
    std::vector<int> sizes{8, 64, 256};
    if (quick) sizes = {8};
    if (only > 0) sizes = {only};
    for (int n : swarm ? sizes : std::vector<int>{}) {
        const SwarmResult r = RunSwarm(n);
        std::printf("swarm N=%d ms_per_step=%.4f ray_hits=%ld\n", n, r.msPerStep, r.hits);
        std::printf("  steady step allocations: %ld (target 0)\n", r.steadyAllocations);
        if (auto it = peer.find(n); it != peer.end() && it->second > 0)
            std::printf("  ratio ours/peer N=%d: %.3f (peer %.3f ms; target <= 0.5)\n", n, r.msPerStep / it->second,
                        it->second);
    }
    double first = 0;
    for (int n : soldiers ? sizes : std::vector<int>{}) {
        const double ms = RunSoldiers(n, contentDir);
        if (first == 0) first = ms / n;
        std::printf("soldiers N=%d ms_per_frame=%.4f ms_per_soldier=%.4f (x%.2f of N=%d)%s\n", n, ms, ms / n,
                    (ms / n) / first, sizes.front(),
                    n == 8     ? " (target for N=8: <= 0.3 ms)"
                    : n == 256 ? " (target: per soldier at most x1.5 of N=8)"
                               : "");
    }
    return 0;
}
