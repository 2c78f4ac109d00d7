// What the animation pass costs with a crowd of humanoids:
//   - 100 animators, each on a humanoid rig of 19 bones, playing a 10-state controller
//     (a 2D locomotion blend, one-shots left by exit time, an any-state hit reaction)
//     whose parameters change every few frames, so cross-fades are always under way;
//     every body sets both foot goals and a look-at in its IK step, which the solver
//     applies, and the walk's clip events call a footstep. Figure: microseconds per
//     frame (target: at most 100 us).
//     Beside it, the share of those same frames spent in the animation pass (the state
//     machines, root motion and IK): a clock round the pass inside each frame, so it is
//     a true part of the frame figure.
//   - heap allocations of a steady frame (target: none).
// The figures are printed; never asserted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/avatar.h"
#include "platform/anim/register_anim_types.h"
#include "platform/core/runtime.h"
#include "platform/core/service.h"
#include "platform/core/transform.h"
#include "platform/scene_io/asset_database.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "support/allocation_counter.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kBodies = 100;
// Every Step in this program advances by this amount, and Driver turns the frame count into
// seconds with it, so 60 steps are one second; Watch relies on that when it reports events a
// second.
constexpr float kFrame = 1.0f / 60.0f;

// The names in this text are links that must agree with the code below: Footstep with the
// operation registered in TheCrowd, the parameters and the two IK curves with the strings Driver
// passes, the bones with the objects TheCrowd creates. A name changed on one side alone breaks the
// link. The two foot curves are opposed, so at 0 s the left foot has weight 1 and the right 0, and
// at 0.5 s they have swapped.
constexpr const char* kAssets = R"({"assets": [
  {"type": "AnimationClip", "name": "Idle", "length": 2, "loop": true},
  {"type": "AnimationClip", "name": "Walk", "length": 1, "loop": true,
   "curves": [{"name": "IK Left Foot", "curve": [[0, 1], [0.5, 0], [1, 1]]},
              {"name": "IK Right Foot", "curve": [[0, 0], [0.5, 1], [1, 0]]}],
   "events": [{"time": 0.1, "function": "Footstep", "args": [0]}, {"time": 0.6, "function": "Footstep", "args": [1]}]},
  {"type": "AnimationClip", "name": "WalkLeft", "length": 1, "loop": true},
  {"type": "AnimationClip", "name": "WalkRight", "length": 1, "loop": true},
  {"type": "AnimationClip", "name": "Run", "length": 0.7, "loop": true},
  {"type": "AnimationClip", "name": "Shot", "length": 0.3},
  {"type": "AnimationClip", "name": "Long", "length": 0.8},
  {"type": "AnimatorController", "name": "Soldier",
   "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Direction", "type": "Float"},
                  {"name": "Fire", "type": "Trigger"}, {"name": "Hit", "type": "Trigger"},
                  {"name": "Crouch", "type": "Bool"}, {"name": "Mode", "type": "Int"}],
   "layers": [{"name": "Base Layer", "defaultState": "Locomotion", "states": [
     {"name": "Locomotion", "blend": {"type": "2D", "parameter": "Direction", "parameterY": "Speed", "children": [
        {"clip": "Idle", "position": [0, 0]}, {"clip": "Walk", "position": [0, 1]},
        {"clip": "WalkLeft", "position": [-1, 1]}, {"clip": "WalkRight", "position": [1, 1]}, {"clip": "Run", "position": [0, 2]}]},
      "transitions": [
        {"to": "Fire", "conditions": [{"parameter": "Fire", "mode": "If"}], "duration": 0.1},
        {"to": "Crouch", "conditions": [{"parameter": "Crouch", "mode": "If"}], "duration": 0.2},
        {"to": "Reload", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 1}], "duration": 0.15},
        {"to": "Throw", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 2}], "duration": 0.15},
        {"to": "Jump", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 3}], "duration": 0.1}]},
     {"name": "Fire", "tag": "Attack", "clip": "Shot", "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]},
     {"name": "Crouch", "clip": "Idle", "transitions": [{"to": "CrouchWalk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}], "duration": 0.2},
                                                       {"to": "Locomotion", "conditions": [{"parameter": "Crouch", "mode": "IfNot"}], "duration": 0.2}]},
     {"name": "CrouchWalk", "clip": "Walk", "transitions": [{"to": "Crouch", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}], "duration": 0.2},
                                                           {"to": "Locomotion", "conditions": [{"parameter": "Crouch", "mode": "IfNot"}], "duration": 0.2}]},
     {"name": "Reload", "tag": "Reload", "clip": "Long", "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.1}]},
     {"name": "Throw", "clip": "Long", "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.1}]},
     {"name": "Jump", "clip": "Shot", "transitions": [{"to": "Fall", "exitTime": 1, "duration": 0.05}]},
     {"name": "Fall", "clip": "Shot", "transitions": [{"to": "Land", "exitTime": 1, "duration": 0.05}]},
     {"name": "Land", "clip": "Shot", "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.1}]},
     {"name": "Flinch", "tag": "Hit", "clip": "Shot", "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.1}]}],
     "anyState": [{"to": "Flinch", "conditions": [{"parameter": "Hit", "mode": "If"}], "duration": 0.05, "canTransitionToSelf": false}]}]},
  {"type": "Avatar", "name": "Humanoid", "bones": {
     "Hips": "Hips", "LeftUpperLeg": "LeftUpperLeg", "LeftLowerLeg": "LeftLowerLeg", "LeftFoot": "LeftFoot",
     "RightUpperLeg": "RightUpperLeg", "RightLowerLeg": "RightLowerLeg", "RightFoot": "RightFoot",
     "Spine": "Spine", "Chest": "Chest", "Neck": "Neck", "Head": "Head",
     "LeftUpperArm": "LeftUpperArm", "LeftLowerArm": "LeftLowerArm", "LeftHand": "LeftHand",
     "RightUpperArm": "RightUpperArm", "RightLowerArm": "RightLowerArm", "RightHand": "RightHand",
     "LeftEye": "LeftEye", "RightEye": "RightEye"}}
]})";

// Drives the parameters through every state, staggered per body, and sets the IK goals
// as foot placement and head turning do.
class Driver final : public Component {
public:
    // Frames this body runs ahead of the runtime's frame count. TheCrowd gives body i the value i
    // * 37; as 37 shares no factor with 45 or 170, two or three of the 100 bodies raise Fire in
    // any frame and at most one raises Hit, which spreads the load.
    int phase = 0;
    // Not owned. It is found in OnStart and then used without a test, so the Animator must sit on
    // the same object by that time.
    Animator* animator = nullptr;
    Vector3 look;
    int footsteps = 0;

    void Footstep(int) { ++footsteps; }  // called by the walk's clip events

    void OnStart() override { animator = GetComponent<Animator>(); }
    void OnUpdate() override {
        const int f = static_cast<int>(time().frameCount()) + phase;
        const float t = static_cast<float>(f) * kFrame;
        // Speed swings between 0 and 2 and Direction between -1 and 1, which is the whole extent
        // of the positions in the 2D blend. Their different rates keep the pair from tracing one
        // short loop.
        animator->SetFloat("Speed", 1 + std::sin(t * 0.7f));
        animator->SetFloat("Direction", std::sin(t * 1.3f));
        // True for f % 600 from 451 to 599: 149 frames, about 2.5 s in every 10 s.
        animator->SetBool("Crouch", f % 600 > 450);
        // Mode is 1, 2 or 3 for six frames out of 240 and otherwise 0: f = 0 to 5 gives 1
        // (Reload), 240 to 245 gives 2 (Throw), 480 to 485 gives 3 (Jump), and 720 starts again at
        // 1. Six frames are 0.1 s, shorter than the one-shot clips, so the value is back at 0
        // before the body returns to Locomotion and does not start the same state twice.
        animator->SetInteger("Mode", f % 240 < 6 ? 1 + (f / 240) % 3 : 0);
        if (f % 45 == 0) animator->SetTrigger("Fire");
        if (f % 170 == 0) animator->SetTrigger("Hit");
        look = transform().position() + Vector3{3 * std::sin(t), 1.6f, 4};
    }
    void OnAnimationIK(int) override {
        static const Quaternion kToeUp = Quaternion::Euler(-8, 0, 0);
        Animator& a = *animator;
        for (auto [goal, bone, curve] :
             {std::tuple{AvatarIKGoal::LeftFoot, HumanBodyBones::LeftFoot, "IK Left Foot"},
              std::tuple{AvatarIKGoal::RightFoot, HumanBodyBones::RightFoot, "IK Right Foot"}}) {
            const float w = a.GetFloat(curve);
            Transform* foot = a.GetBoneTransform(bone);
            a.SetIKPositionWeight(goal, w);
            a.SetIKRotationWeight(goal, w);
            // The goal is the foot's present position moved by 0.08 up and 0.05 along z, not the
            // position itself, so a weight above 0 gives the solver a real distance to close.
            a.SetIKPosition(goal, foot->position() + Vector3{0, 0.08f, 0.05f});
            a.SetIKRotation(goal, kToeUp * foot->rotation());
        }
        a.SetLookAtWeight(1, 0.3f, 0.8f, 1, 0.5f);
        a.SetLookAtPosition(look);
    }
};

// Two services round the animation service, added before and after it: the runtime calls
// every service's animation pass in that order, so these time the pass in real frames.
std::int64_t passNanos = 0;
// Set by PassStart and read by PassStop later in the same frame. It lives outside both classes
// because neither service holds a reference to the other.
Clock::time_point passStart;
class PassStart final : public Service {
public:
    void OnAnimationPass() override { passStart = Clock::now(); }
};
class PassStop final : public Service {
public:
    void OnAnimationPass() override {
        passNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - passStart).count();
    }
};

// The runtime owns the bodies; the animator pointers only refer to them and hold good as long as
// it lives and no body is destroyed. Returning a Crowd by value moves the unique_ptr at most, so
// the Runtime keeps its address.
struct Crowd {
    std::unique_ptr<Runtime> runtime;
    std::vector<Animator*> animators;
};

// Builds the crowd on the first call and returns the same one afterwards. The benchmark library
// may call BM_Frame several times while it settles on an iteration count, and the later measures
// use the crowd too; each goes on from the frame the last one reached, and the set-up and warm-up
// are paid once.
Crowd& TheCrowd() {
    static Crowd crowd = [] {
        Crowd c;
        TypeRegistry& r = TypeRegistry::Instance();
        RegisterEngineTypes(r);
        RegisterAnimTypes(r);
        r.Component<Driver>("BenchDriver").Operation("Footstep", &Driver::Footstep);
        c.runtime = std::make_unique<Runtime>();
        Runtime& rt = *c.runtime;
        rt.GetOrAddService<PassStart>();
        // Asking for the service now, before any Animator exists, fixes its place between the two
        // clocks.
        AnimationService::Of(rt);
        rt.GetOrAddService<PassStop>();
        rt.LoadEmptyScene("Bench");
        const std::string file = "/tmp/bench_anim_assets.json";
        {
            std::FILE* out = std::fopen(file.c_str(), "wb");
            std::fputs(kAssets, out);
            std::fclose(out);
        }
        std::vector<std::string> errors;
        auto& db = AssetDatabase::Of(rt);
        if (!db.LoadFile(file, errors)) {
            for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            std::abort();
        }
        std::remove(file.c_str());
        auto controller = db.Find<AnimatorController>("Soldier");
        auto avatar = db.Find<Avatar>("Humanoid");
        for (int i = 0; i < kBodies; ++i) {
            GameObject* body = rt.CreateObject("Soldier");
            body->transform().SetPosition({static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2});
            // Creates one joint under its parent and returns it, so that calls can be nested: the
            // inner call makes the upper joint, the outer one the joint that hangs from it.
            auto bone = [&](const char* name, GameObject* parent, Vector3 at) {
                GameObject* o = rt.CreateObject(name, &parent->transform());
                o->transform().SetLocalPosition(at);
                return o;
            };
            GameObject* hips = bone("Hips", body, {0, 1, 0});
            for (float s : {-1.0f, 1.0f}) {
                const bool left = s < 0;
                // For the left leg s is -1, which mirrors x. The foot ends at 1 - 0.48 - 0.46 =
                // 0.06 above the body's origin, and the knee stands 0.02 forward of the line from
                // hip to foot, so the leg starts slightly bent.
                GameObject* knee =
                    bone(left ? "LeftLowerLeg" : "RightLowerLeg",
                         bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {0.1f * s, 0, 0}), {0, -0.48f, 0.02f});
                bone(left ? "LeftFoot" : "RightFoot", knee, {0, -0.46f, -0.02f});
            }
            GameObject* chest = bone("Chest", bone("Spine", hips, {0, 0.15f, 0}), {0, 0.2f, 0});
            GameObject* head = bone("Head", bone("Neck", chest, {0, 0.25f, 0}), {0, 0.1f, 0});
            bone("LeftEye", head, {-0.03f, 0.05f, 0.08f});
            bone("RightEye", head, {0.03f, 0.05f, 0.08f});
            for (float s : {-1.0f, 1.0f}) {
                const bool left = s < 0;
                GameObject* elbow = bone(left ? "LeftLowerArm" : "RightLowerArm",
                                         bone(left ? "LeftUpperArm" : "RightUpperArm", chest, {0.2f * s, 0.2f, 0}),
                                         {0.28f * s, 0, -0.02f});
                bone(left ? "LeftHand" : "RightHand", elbow, {0.25f * s, 0, 0.02f});
            }
            auto* animator = body->AddComponent<Animator>();
            animator->SetController(controller);
            animator->SetAvatar(avatar);
            // The phase is set before the first Step, so each body starts at its own point of the
            // cycle: body 1 is 37 frames ahead, body 99 is 3,663.
            body->AddComponent<Driver>()->phase = i * 37;
            c.animators.push_back(animator);
        }
        // Warm up: every state visited, every buffer at its size.
        for (int i = 0; i < 1200; ++i) rt.Step(kFrame);
        return c;
    }();
    return crowd;
}

// Both figures are left by the last run of BM_Frame and read by main. They stay 0 if a filter
// keeps the benchmark from running, and main then leaves their lines out.
double frameUs = 0;
double passUs = 0;

void BM_Frame(benchmark::State& state) {
    Crowd& c = TheCrowd();
    // Must follow TheCrowd(), whose warm-up frames have already added to the total on the first
    // call.
    passNanos = 0;
    const auto start = Clock::now();
    for (auto _ : state) c.runtime->Step(kFrame);
    const auto iterations = static_cast<double>(state.iterations());
    frameUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / iterations;
    passUs = static_cast<double>(passNanos) / 1000.0 / iterations;
    int fading = 0;
    for (Animator* a : c.animators) fading += a->IsInTransition(0);
    state.counters["in_transition"] = fading;
}
BENCHMARK(BM_Frame);

// Steps ten seconds of game time on the warmed-up crowd. A single allocation in the 600 frames
// gives 0.002, enough for the verdict NOT MET, as main compares the figure with exactly 0.
double AllocationsPerFrame() {
    Crowd& c = TheCrowd();
    constexpr int kFrames = 600;
    const std::uint64_t before = test::AllocationsSoFar().count;
    for (int i = 0; i < kFrames; ++i) c.runtime->Step(kFrame);
    return static_cast<double>(test::AllocationsSoFar().count - before) / kFrames;
}

struct Activity {
    int fading = 0;     // animators cross-fading, on average
    int footsteps = 0;  // clip events called, a second
};

Activity Watch() {
    Crowd& c = TheCrowd();
    auto steps = [&] {
        int n = 0;
        for (Animator* a : c.animators) n += a->GetComponent<Driver>()->footsteps;
        return n;
    };
    Activity out;
    const int before = steps();
    for (int i = 0; i < 60; ++i) {
        c.runtime->Step(kFrame);
        for (Animator* a : c.animators) out.fading += a->IsInTransition(0);
    }
    // Until here the field holds the sum over 60 frames; the integer division drops the fraction,
    // so a sum of 1,850 becomes 30.
    out.fading /= 60;
    out.footsteps = steps() - before;
    return out;
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // These two run whatever the benchmark filter selects. They step the same crowd further, and
    // the first builds it if no benchmark has.
    const double allocations = AllocationsPerFrame();
    const Activity activity = Watch();
    std::printf(
        "\nbench_anim figures (target beside each), %d humanoids, 10-state controller, ~%d cross-fading, "
        "%d footstep events a second:\n",
        kBodies, activity.fading, activity.footsteps);
    if (frameUs > 0)
        std::printf("  frame with the animation pass, foot and look-at IK: %.1f us   target: at most 100 us   %s\n",
                    frameUs, Verdict(frameUs <= 100));
    if (passUs > 0) std::printf("  the animation pass alone, inside those frames: %.1f us\n", passUs);
    std::printf("  steady frame: %.3f heap allocations   target: 0   %s\n", allocations, Verdict(allocations == 0));
    return 0;
}
