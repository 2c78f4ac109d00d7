// Blends, clip curves, clip events and layers.

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/blend_tree.h"
#include "platform/scene_io/type_registry.h"
#include "rifle_assets.h"

namespace engine::test {
namespace {

// Receives clip events through its registered operations.
class EventProbe final : public Component {
public:
    // These counters are the only trace an event leaves. They show how often each operation was
    // called and with which argument.
    int footsteps = 0;
    int lastFoot = 0;
    int halves = 0;
    void Footstep(int foot) {
        ++footsteps;
        lastFoot = foot;
    }
    void ReloadHalf() { ++halves; }
};

class AnimatorClipsTest : public AnimFixture {
protected:
    // The base constructor has already registered the engine types when this runs. Clip events
    // find their receiver by operation name, so the names given here must match the function names
    // in the clip data.
    AnimatorClipsTest() {
        TypeRegistry::Instance()
            .Component<EventProbe>("EventProbe")
            .Operation("Footstep", &EventProbe::Footstep)
            .Operation("ReloadHalf", &EventProbe::ReloadHalf);
    }
};

// Weighing needs no runtime, so this is a plain test without the fixture. On a line, only the two
// children whose thresholds enclose the value get weight, in proportion to nearness, and beyond
// either end the outermost child takes it all. On the plane, a child's own position gives that
// child the full weight.
TEST(BlendTreeTest, WeighsChildrenAroundTheParameters) {
    BlendTree line;
    line.children.resize(3);
    line.children[0].threshold = 0;
    line.children[1].threshold = 2;  // out of order on purpose
    line.children[2].threshold = 1;
    struct Case {
        float x;
        float w0, w1, w2;
    };
    // Neighbours are found by threshold, not by list order. At 0.25 the value lies between child 0
    // (at 0) and child 2 (at 1), giving 0.75 and 0.25. At 1.5 it lies between child 2 and child 1,
    // giving a half each.
    for (const Case c : {Case{-1, 1, 0, 0}, Case{0, 1, 0, 0}, Case{0.25f, 0.75f, 0, 0.25f}, Case{1, 0, 0, 1},
                         Case{1.5f, 0, 0.5f, 0.5f}, Case{3, 0, 1, 0}}) {
        float w[3];
        line.Weigh(c.x, 0, w);
        EXPECT_FLOAT_EQ(w[0], c.w0) << c.x;
        EXPECT_FLOAT_EQ(w[1], c.w1) << c.x;
        EXPECT_FLOAT_EQ(w[2], c.w2) << c.x;
    }

    BlendTree plane;
    plane.type = BlendTreeType::Freeform2D;
    plane.children.resize(4);
    plane.children[0].position = {0, 0};   // idle
    plane.children[1].position = {0, 1};   // walk
    plane.children[2].position = {-1, 1};  // walk left
    plane.children[3].position = {1, 1};   // walk right
    float w[4];
    for (int i = 0; i < 4; ++i) {
        plane.Weigh(plane.children[i].position.x, plane.children[i].position.y, w);
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(w[j], i == j ? 1.0f : 0.0f) << "at child " << i;
    }
    plane.Weigh(0, 0.5f, w);
    EXPECT_NEAR(w[0], 0.5f, 1e-5f);
    EXPECT_NEAR(w[1], 0.5f, 1e-5f);
    // Off the children's positions only two properties are checked: the weights add up to 1, and
    // the child on the side of the lean outweighs its mirror image.
    plane.Weigh(0.3f, 0.8f, w);
    EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-5f);
    EXPECT_GT(w[3], w[2]) << "leaning right";
}

// The state's length is the sum of each child's weight times its length, with a child's length
// divided by its time scale. Line at speed 0.5 gives 0.5 * 2 + 0.5 * (1 / 2) = 1.25, and
// Locomotion at 0.5 gives 0.5 * 2 + 0.5 * 1 = 1.5.
TEST_F(AnimatorClipsTest, ABlendStateLastsItsChildrensWeightedLength) {
    ASSERT_EQ(LoadAssets(R"({"assets": [
      {"type": "AnimationClip", "name": "Stand", "length": 2, "loop": true},
      {"type": "AnimationClip", "name": "Stride", "length": 1, "loop": true},
      {"type": "AnimatorController", "name": "Walker",
       "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Direction", "type": "Float"}],
       "layers": [{"name": "Base Layer", "states": [
         {"name": "Locomotion", "blend": {"type": "2D", "parameter": "Direction", "parameterY": "Speed",
          "children": [{"clip": "Stand", "position": [0, 0]}, {"clip": "Stride", "position": [0, 1]}]}},
         {"name": "Line", "blend": {"type": "1D", "parameter": "Speed",
          "children": [{"clip": "Stand", "threshold": 0}, {"clip": "Stride", "threshold": 1, "timeScale": 2}]}}]}]}
    ]})")
                  .size(),
              0u);
    auto* a = MakeAnimator("Walker", "Walker");
    struct Case {
        const char* state;
        float speed;
        float length;
    };
    for (const Case c : {Case{"Locomotion", 0, 2}, Case{"Locomotion", 1, 1}, Case{"Locomotion", 0.5f, 1.5f},
                         Case{"Line", 1, 0.5f}, Case{"Line", 0.5f, 1.25f}}) {
        a->SetFloat("Speed", c.speed);
        // Playing from time 0 restarts the state even if it is already current, so each case has
        // advanced by exactly one frame when it is read.
        a->Play(c.state, 0, 0);
        Step();
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, c.length) << c.state << " at " << c.speed;
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, frameTime / c.length) << c.state;
    }
}

// The length follows the parameter as soon as it is set, without a pass in between. With children
// of 2 s and 1 s at thresholds 0 and 1, it is 2 * (1 - speed) + 1 * speed = 2 - speed.
TEST_F(AnimatorClipsTest, ABlendsWeightsFollowAParameterSetBetweenPasses) {
    ASSERT_EQ(LoadAssets(R"({"assets": [
      {"type": "AnimationClip", "name": "Stand", "length": 2, "loop": true},
      {"type": "AnimationClip", "name": "Stride", "length": 1, "loop": true},
      {"type": "AnimatorController", "name": "Walker", "parameters": [{"name": "Speed", "type": "Float"}],
       "layers": [{"name": "Base Layer", "states": [{"name": "Line", "blend": {"type": "1D", "parameter": "Speed",
          "children": [{"clip": "Stand", "threshold": 0}, {"clip": "Stride", "threshold": 1}]}}]}]}
    ]})")
                  .size(),
              0u);
    auto* a = MakeAnimator("Walker", "Walker");
    Step();
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2);
    // Weighed at the same values, the weights are kept; any other value weighs again.
    for (float speed : {1.0f, 0.5f, -0.0f, 0.0f, 1.0f}) {
        a->SetFloat("Speed", speed);
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2 - speed) << speed;
    }
    // Changing the length leaves the normalized time already reached as it is. The next frame
    // simply advances by its share of the new length, now 1 s.
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Step();
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before + frameTime / 1.0f);
}

// A curve owns its parameter while the animator runs: every pass writes it, and a clip without the
// curve counts as 0. Code that sets such a parameter sees its value last only until the next pass.
TEST_F(AnimatorClipsTest, ClipCurvesWriteTheirFloatParametersEachPass) {
    ASSERT_TRUE(LoadAssets(kRifleAssets).empty());
    auto* a = MakeAnimator("Rifle", "Rifle");
    Step();
    EXPECT_TRUE(a->HasParameter("IK Left Foot")) << "made for the curve";
    EXPECT_FLOAT_EQ(a->GetFloat("IK Left Foot"), 0.0f) << "the idle has no such curve";
    a->SetInteger("Movement", 1);  // or the walk leaves at its exit time
    a->Play("Walk");
    Step(8);  // a quarter of a lap: 0.125 s into a curve rising 2 per second
    EXPECT_FLOAT_EQ(a->GetFloat("IK Left Foot"), 0.25f);
    a->SetFloat("IK Left Foot", 7);  // the next pass writes over code
    Step(8);
    EXPECT_FLOAT_EQ(a->GetFloat("IK Left Foot"), 0.5f);
    // 16 frames have passed since the walk began, and 16 more complete its 32-frame lap. The curve
    // is back at its start, so the value drops from its peak to 0.
    Step(16);  // the lap wraps
    EXPECT_FLOAT_EQ(a->GetFloat("IK Left Foot"), 0.0f);
    // Fading out to a clip without the curve eases it to 0.
    Step(8);
    a->CrossFadeInFixedTime("Idle", 0.25f);
    // The fade lasts 16 frames, so after 8 both states weigh a half. The walk has run on meanwhile
    // to 0.25 s, where its curve gives 0.5, and the idle adds 0.
    Step(8);  // halfway through the fade, at 0.25 s into the walk's lap
    EXPECT_NEAR(a->GetFloat("IK Left Foot"), 0.5f * 0.5f, 1e-5f);
}

// An event fires in the pass whose time step reaches it. The footstep at 0.125 s falls on frame 8,
// and a lap of 0.5 s is 32 frames, so the next one is due on frame 40.
TEST_F(AnimatorClipsTest, ClipEventsCallTheirOperationOncePerLap) {
    ASSERT_TRUE(LoadAssets(kRifleAssets).empty());
    auto* a = MakeAnimator("Rifle", "Rifle");
    auto* probe = a->gameObject().AddComponent<EventProbe>();
    a->SetInteger("Movement", 1);
    a->Play("Walk");
    Step(7);  // 0.109 s into the 0.5 s walk: the footstep at 0.125 s is ahead
    EXPECT_EQ(probe->footsteps, 0);
    Step();
    EXPECT_EQ(probe->footsteps, 1);
    EXPECT_EQ(probe->lastFoot, 3) << "with the event's arguments";
    // This ends on frame 39, one short of the second footstep, which shows that the event does not
    // fire again within a lap.
    Step(31);
    EXPECT_EQ(probe->footsteps, 1);
    Step();
    EXPECT_EQ(probe->footsteps, 2) << "once each lap";

    // A one-shot clip calls its event once, however long it stays.
    a->Play("Reload");
    Step(64);
    EXPECT_EQ(probe->halves, 1);

    // An event nothing receives is reported.
    probe->SetEnabled(false);
    a->Play("Walk", 0, 0);
    Step(8);
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "\"Footstep\" has no receiver"));
}

// Every layer has its own current state, and a higher layer is blended over the result below it by
// its weight. Both Lean curves are constant, 0 on the legs and 1 on the arms, so the blended value
// shows the arms' weight directly, wherever the clips are in their laps.
TEST_F(AnimatorClipsTest, LayersPlayTheirOwnStatesAndBlendCurvesByWeight) {
    ASSERT_TRUE(LoadAssets(R"({"assets": [
      {"type": "AnimationClip", "name": "Low", "length": 1, "loop": true, "curves": [{"name": "Lean", "curve": [[0, 0], [1, 0]]}]},
      {"type": "AnimationClip", "name": "High", "length": 1, "loop": true, "curves": [{"name": "Lean", "curve": [[0, 1], [1, 1]]}]},
      {"type": "AnimatorController", "name": "Upper",
       "layers": [{"name": "Base Layer", "states": [{"name": "Legs", "clip": "Low"}]},
                  {"name": "Arms", "weight": 0.25, "states": [{"name": "Empty", "tag": "Idle"}, {"name": "Aim", "clip": "High"}]}]}
    ]})")
                    .empty());
    auto* a = MakeAnimator("Soldier", "Upper");
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Arms"), 1);
    EXPECT_EQ(a->GetLayerName(1), "Arms");
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.25f);
    Step();
    EXPECT_EQ(State(*a, 1), "Empty");
    // A state without a clip has nothing to blend, so it leaves the lower layer's value as it is.
    EXPECT_FLOAT_EQ(a->GetFloat("Lean"), 0.0f) << "the arms' state has no curve";
    a->Play("Aim");  // found on the layer that has it
    Step();
    EXPECT_EQ(State(*a, 0), "Legs");
    EXPECT_EQ(State(*a, 1), "Aim");
    // The legs' 0 and the arms' 1 at weight 0.25 give 0 * 0.75 + 1 * 0.25 = 0.25.
    EXPECT_FLOAT_EQ(a->GetFloat("Lean"), 0.25f);
    a->SetLayerWeight(1, 1);
    a->SetLayerWeight(0, 0);  // the base layer always weighs 1
    Step();
    // At full weight the upper layer replaces the value from below completely.
    EXPECT_FLOAT_EQ(a->GetFloat("Lean"), 1.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
}

// A new controller begins in its own default state but takes over the values of parameters that
// already exist. Speed therefore stays at 0.2 and does not fall back to the Pistol's default of
// 0.5, while Holster is added.
TEST_F(AnimatorClipsTest, SwappingTheControllerStartsItsDefaultStatesAndKeepsSharedParameters) {
    ASSERT_TRUE(LoadAssets(kRifleAssets).empty());
    ASSERT_TRUE(LoadAssets(R"({"assets": [{"type": "AnimatorController", "name": "Pistol",
      "parameters": [{"name": "Speed", "type": "Float", "default": 0.5}, {"name": "Holster", "type": "Bool"}],
      "layers": [{"name": "Base Layer", "defaultState": "Draw", "states": [{"name": "Idle"}, {"name": "Draw"}]}]}]})")
                    .empty());
    auto* a = MakeAnimator("Gun", "Rifle");
    a->SetFloat("Speed", 0.2f);
    Step(4);
    a->SetController(Asset<AnimatorController>("Pistol"));
    Step();
    // Both controllers have an Idle state, and the Pistol lists its own first. Neither the old
    // state's name nor the list order decides, only defaultState.
    EXPECT_EQ(State(*a), "Draw");
    // Draw has no clip and is timed as if it were one second long, so one frame moves the
    // normalized time by exactly the frame time.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, frameTime);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.2f);
    EXPECT_TRUE(a->HasParameter("Holster"));
    // A null controller is allowed. The animator then has no layers, and asking for the state on
    // layer 0 gives an empty name.
    a->SetController(nullptr);
    Step();
    EXPECT_EQ(a->layerCount(), 0);
    EXPECT_TRUE(State(*a).empty());
}

}  // namespace
}  // namespace engine::test
