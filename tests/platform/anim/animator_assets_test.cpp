// Controllers, clips and avatars as content: load errors, and the animator as scene
// data and scripts reach it.

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/scene_io/type_registry.h"
#include "rifle_assets.h"

namespace engine::test {
namespace {

// Assets come in as JSON text through LoadAssets, which returns the loader's messages, so an empty
// list means that everything loaded.
class AnimatorAssetsTest : public AnimFixture {};

// Each bad asset is loaded alone in its own file, which is why every path begins with /assets/0.
// An error has to name the file, then the place inside it, then the reason.
TEST_F(AnimatorAssetsTest, BadControllersAreRefusedWithWhereAndWhy) {
    ASSERT_TRUE(LoadAssets(R"({"assets": [{"type": "AnimationClip", "name": "Idle"}]})").empty());
    // The last two fields are pieces of the message, matched by search, so the wording around them
    // is free to change.
    struct Case {
        const char* asset;
        const char* where;
        const char* why;
    };
    // Faults in how the parts of a controller refer to each other, such as a transition to an
    // unknown state, are reported at the whole layers field. A wrong key or value type is reported
    // at its exact place, and the colon at the end of those paths makes sure the path stops there.
    const Case cases[] = {
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})",
         "/assets/0/layers", "there is no \"B\""},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "/assets/0/layers", "\"A\" comes twice"},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "defaultState": "Z", "states": [{"name": "A"}]}]})",
         "/assets/0/layers", "there is no \"Z\""},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A", "clip": "Run"}]}]})",
         "/assets/0/layers", "no such asset: \"Run\""},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "Bigger"}]}]}]}]})",
         "/assets/0/layers", "there is no mode \"Bigger\""},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A", "blend": {"type": "1D", "parameter": "S", "children": []}}]}]})",
         "/assets/0/layers", "at least one child"},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": []}]})", "/assets/0/layers",
         "at least one state"},
        {R"({"type": "AnimationClip", "name": "K", "events": [{"time": 0.1}]})", "/assets/0/events", "\"function\""},
        {R"({"type": "Avatar", "name": "V", "bones": {"Tail": "Hips/Tail"}})", "/assets/0/bones",
         "\"Tail\" is not a human bone"},
        // A record's own keys: the path runs down to the key at fault.
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A", "colour": 1}]}]})",
         "/assets/0/layers/0/states/0/colour: ", "has no key \"colour\""},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"name": "L", "states": [{"name": "A", "speed": "fast"}]}]})",
         "/assets/0/layers/0/states/0/speed: ", "expected a number, got the string \"fast\""},
        {R"({"type": "AnimatorController", "name": "C", "layers": [{"states": [{"name": "A"}]}]})",
         "/assets/0/layers/0/name: ", "needs \"name\""},
    };
    for (const Case& c : cases) {
        const auto errors = LoadAssets(std::string(R"({"assets": [)") + c.asset + "]}");
        // Exactly one error: a single fault must not set off follow-on messages about the same
        // asset.
        ASSERT_EQ(errors.size(), 1u) << c.asset;
        EXPECT_NE(errors[0].find(".json: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
}

// Follows the route of scene files and scripts: fields are set and read as JSON, and operations
// are found by name and argument count. Assets are written as names, which the load context
// resolves against the runtime.
TEST_F(AnimatorAssetsTest, ScriptsAndSceneDataReachTheAnimatorThroughTheRegistry) {
    ASSERT_TRUE(LoadAssets(kRifleAssets).empty());
    ASSERT_TRUE(
        LoadAssets(R"({"assets": [{"type": "Avatar", "name": "Humanoid", "bones": {"Head": "Head"}}]})").empty());
    const TypeInfo& type = *TypeRegistry::Instance().Find("Animator");
    auto* a = MakeWith<Animator>("Rifle");
    // The avatar maps the Head bone to a path below the animator's object, so a child of that name
    // has to exist for the bone lookup to find a transform.
    Make("Head", &a->gameObject());
    LoadContext context(runtime());
    type.FindField("controller")->set(a, Json("Rifle"), context);
    type.FindField("avatar")->set(a, Json("Humanoid"), context);
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head)->gameObject().name(), "Head");
    // One pass puts the controller into its default state, which the state fields then report.
    Step();
    EXPECT_EQ(type.FindField("stateName")->get(a), Json("Idle"));
    EXPECT_EQ(type.FindField("stateTag")->get(a), Json("Rest"));
    // Reading the field gives back the asset's name, the same form in which it was set, so a value
    // that was read can be written again.
    EXPECT_EQ(type.FindField("controller")->get(a), Json("Rifle"));

    // The argument count picks the overload, and a call must match exactly one. When nothing
    // matches, the check fails and a null JSON value is returned, so the empty list is not
    // indexed.
    auto call = [&](const char* op, Json args) {
        const auto ops = type.FindOperations(op, static_cast<int>(args.size()));
        EXPECT_EQ(ops.size(), 1u) << op;
        return ops.empty() ? Json() : ops[0]->invoke(a, args, context);
    };
    call("SetTrigger", Json::array({"Fire"}));
    // A trigger only takes effect in the next pass, so the state is read after a step.
    Step();
    EXPECT_EQ(call("GetStateName", Json::array({0})), Json("Fire"));
    EXPECT_EQ(call("IsInState", Json::array({0, "Fire"})), Json(true));
    call("Play", Json::array({"Walk"}));
    // Movement is set to 1 to hold the walk, which would otherwise leave by its exit time.
    call("SetInteger", Json::array({"Movement", 1}));
    // 16 frames are 0.25 s, half of the 0.5 s walk, hence a normalized time of 0.5.
    Step(16);
    EXPECT_EQ(type.FindField("stateName")->get(a), Json("Walk"));
    EXPECT_FLOAT_EQ(type.FindField("normalizedTime")->get(a).get<float>(), 0.5f);
    call("CrossFade", Json::array({"Idle", 0.5}));
    // A single frame is far shorter than the fade, so the transition must still be under way.
    Step();
    EXPECT_EQ(type.FindField("isInTransition")->get(a), Json(true));
}

}  // namespace
}  // namespace engine::test
