/*
 * Checks the clip player, Animation, and the parameters and pass hook of Animator, one frame at a
 * time. Each test sets a component up, steps the runtime a counted number of frames and reads the
 * state back. A frame is 1/64 s, so a test can stop one frame before a clip ends, see it still
 * playing, and see it gone on the next. Some tests go through the type registry with Set and Call,
 * the others call the C++ methods directly.
 */
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/animator.h"
#include "support/services_fixture.h"

namespace engine::test {
namespace {

class AnimTest : public ServicesTest {
protected:
    AnimTest() { frameTime = 1.0f / 64.0f; }  // exact in binary: frame counts come out exact

    // Each clip is given as name, length in seconds and speed. The four cover normal, double, zero
    // and backward speed, and the frame counts in the tests below are worked out from these
    // numbers, so a change here moves them too.
    Animation* Player() {
        auto* player = MakeWith<Animation>("Rifle");
        player->SetClips({{"Fire", 0.25f, 1}, {"Reload", 1, 2}, {"Aim", 0.5f, 0}, {"Holster", 0.5f, -1}});
        return player;
    }
};

// The frames until the end are length / |speed| * 64. Fire takes 0.25 * 64 = 16, Reload 1 / 2 * 64
// = 32, and Holster also 32, running backward from its end to 0. At speed 0 there is no end, so
// Aim is watched for 1000 frames instead.
TEST_F(AnimTest, AClipEndsAfterItsLengthOverItsSpeed) {
    struct Case {
        const char* clip;
        int frames;  // until it ends; 0: never
    };
    auto* player = Player();
    for (const Case c : {Case{"Fire", 16}, Case{"Reload", 32}, Case{"Holster", 32}, Case{"Aim", 0}}) {
        ASSERT_TRUE(player->Play(c.clip));
        const int frames = c.frames ? c.frames : 1000;
        // Stopping one frame short pins the end to an exact frame: the clip must still be playing
        // here and be over after the next step.
        Step(frames - 1);
        EXPECT_EQ(player->playing(), c.clip);
        Step();
        EXPECT_EQ(player->playing(), c.frames ? "" : c.clip) << c.clip;
        EXPECT_EQ(player->isPlaying(), c.frames == 0) << c.clip;
        if (c.frames) {
            EXPECT_EQ(player->playingSpeed(), 0.0f);
        }
    }
}

// A new clip starts its own count, and a failed Play returns false, logs a warning and leaves the
// current clip running.
TEST_F(AnimTest, PlayReplacesTheClipAndAnUnknownNameLeavesItAlone) {
    auto* player = Player();
    player->Play("Fire");
    Step(8);
    player->Play("Reload");
    EXPECT_EQ(player->playing(), "Reload");
    EXPECT_EQ(player->playingSpeed(), 2.0f);
    EXPECT_FALSE(player->IsPlaying("Fire"));

    EXPECT_FALSE(player->Play("Inspect"));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "no clip \"Inspect\""));
    EXPECT_EQ(player->playing(), "Reload");

    // At speed 2, 31 frames cover 31 / 64 * 2 = 31/32 s of the one-second clip. Had the 8 frames
    // of Fire been counted in, Reload would already be over.
    Step(31);
    EXPECT_EQ(player->playing(), "Reload") << "counted from the replacement, not from the first clip";
    EXPECT_FLOAT_EQ(player->clipTime(), 31.0f / 32.0f);
    Step();
    EXPECT_EQ(player->playing(), "");

    player->Play("Holster");
    // 8 frames are 0.125 s, and 0.5 - 0.125 leaves 0.375.
    Step(8);
    EXPECT_FLOAT_EQ(player->clipTime(), 0.375f) << "a backward clip counts down from its end";
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

// A speed change keeps the clip time reached so far and affects only the frames after it. Reload
// gets to 0.5 s in 32 frames at speed 1, then needs just 16 more at speed 2.
TEST_F(AnimTest, SetSpeedCarriesThePlayingClipOnFromWhereItIs) {
    auto* player = Player();
    player->SetSpeed("Reload", 1);
    player->Play("Reload");
    Step(32);                       // half of the clip
    player->SetSpeed("Reload", 2);  // the other half in 0.25 s
    EXPECT_EQ(player->playingSpeed(), 2.0f);
    Step(15);
    // 15 frames at double speed add 30/64 s to the half already played, one frame short of the
    // end.
    EXPECT_FLOAT_EQ(player->clipTime(), 0.5f + 30.0f / 64.0f);
    Step();
    EXPECT_FALSE(player->isPlaying());
    player->SetSpeed("Reload", 0);
    EXPECT_FALSE(player->isPlaying()) << "an ended clip stays ended";

    player->Play("Fire");
    Step(8);
    // Fire stands at 0.125 s of 0.25 s here. With speed 0 that time stops moving, so the end is
    // never reached.
    player->SetSpeed("Fire", 0);
    Step(1000);
    EXPECT_EQ(player->playing(), "Fire") << "speed 0 holds the pose for ever";
}

TEST_F(AnimTest, PlayAutomaticallyPlaysTheFirstClipEachTimeThePlayerIsEnabled) {
    GameObject* rifle = Make("Rifle");
    // The clips are set while the object is inactive, so the list is complete when activation
    // picks the first one.
    rifle->SetActive(false);
    auto* player = rifle->AddComponent<Animation>();
    player->SetClips({{"Draw", 0.5f, 1}, {"Fire", 0.25f, 1}});
    rifle->SetActive(true);
    EXPECT_EQ(player->playing(), "Draw");
    player->Play("Fire");
    // Deactivating drops the playing clip altogether. The next activation starts again with Draw
    // and does not take Fire up where it was.
    rifle->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    rifle->SetActive(true);
    EXPECT_EQ(player->playing(), "Draw");
}

// Declared parameters start at their defaults, and a trigger without one starts unset. Values set
// through C++ are read back by way of the registry, and the reverse for Blend, so both routes must
// reach the same storage.
TEST_F(AnimTest, AnimatorParametersAreDeclaredInDataOrMadeOnFirstSet) {
    auto* animator = MakeWith<Animator>("Soldier");
    Set(*animator, "Animator", "parameters", Json::parse(R"([
        {"name": "Ammo", "type": "Int", "default": 30},
        {"name": "Speed", "type": "Float", "default": 0.5},
        {"name": "Crouch", "type": "Bool", "default": true},
        {"name": "Fire", "type": "Trigger"}])"));
    EXPECT_EQ(animator->GetInteger("Ammo"), 30);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_FALSE(animator->GetTrigger("Fire"));

    animator->SetInteger("Ammo", 29);
    animator->SetFloat("Speed", 2);
    animator->SetBool("Crouch", false);
    animator->SetTrigger("Fire");
    EXPECT_EQ(Call(*animator, "Animator", "GetInteger", {"Ammo"}), 29);
    EXPECT_EQ(Call(*animator, "Animator", "GetFloat", {"Speed"}), 2.0);
    EXPECT_EQ(Call(*animator, "Animator", "GetBool", {"Crouch"}), false);
    EXPECT_EQ(Call(*animator, "Animator", "GetTrigger", {"Fire"}), true);
    animator->ResetTrigger("Fire");
    EXPECT_FALSE(animator->GetTrigger("Fire"));

    Call(*animator, "Animator", "SetFloat", {"Blend", 0.25});
    EXPECT_TRUE(animator->HasParameter("Blend"));
    EXPECT_EQ(animator->GetFloat("Blend"), 0.25f);
    // parameterCount covers every parameter, with Blend as the fifth, while parameters() returns
    // only the four from the data.
    EXPECT_EQ(animator->parameterCount(), 5u);
    EXPECT_EQ(animator->parameters().size(), 4u) << "made by code, not declared";
    EXPECT_TRUE(logs().entries().empty());
}

// Replacing the declared list drops what code had made before. Speed is gone, and Spin restarts at
// its declared default of 1 and does not keep the 4 set earlier. Setting Speed afterwards makes it
// anew, which brings the count to 3.
TEST_F(AnimTest, ParametersAreFoundAgainAfterTheListIsReplaced) {
    auto* animator = MakeWith<Animator>("Soldier");
    animator->SetFloat("Speed", 3);
    animator->SetFloat("Spin", 4);  // same length as "Speed"
    EXPECT_EQ(animator->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator->GetFloat("Spin"), 4.0f);
    Set(*animator, "Animator", "parameters",
        Json::parse(
            R"([{"name": "Ammo", "type": "Int", "default": 30}, {"name": "Spin", "type": "Float", "default": 1}])"));
    EXPECT_FALSE(animator->HasParameter("Speed"));
    EXPECT_EQ(animator->GetFloat("Spin"), 1.0f);
    EXPECT_EQ(animator->GetInteger("Ammo"), 30);
    animator->SetFloat("Speed", 5);
    EXPECT_EQ(animator->GetFloat("Speed"), 5.0f);
    EXPECT_EQ(animator->parameterCount(), 3u);
}

// A bad read is never fatal: the caller gets 0 or false, and the log says whether the name is
// missing or the type is wrong. No read converts between types, so an existing Float of 3 still
// reads as 0 when asked for as an Int.
TEST_F(AnimTest, ReadingAMissingOrMistypedParameterWarnsAndGivesZero) {
    auto* animator = MakeWith<Animator>("Soldier");
    animator->SetFloat("Speed", 3);
    struct Case {
        const char* what;
        std::function<float()> read;
        const char* warning;
    };
    const Case cases[] = {
        {"int", [&] { return static_cast<float>(animator->GetInteger("Ammo")); }, "no parameter \"Ammo\""},
        {"float", [&] { return animator->GetFloat("Blend"); }, "no parameter \"Blend\""},
        {"bool", [&] { return animator->GetBool("Crouch") ? 1.0f : 0.0f; }, "no parameter \"Crouch\""},
        {"trigger", [&] { return animator->GetTrigger("Fire") ? 1.0f : 0.0f; }, "no parameter \"Fire\""},
        {"float as int", [&] { return static_cast<float>(animator->GetInteger("Speed")); },
         "\"Speed\" is Float, not Int"},
        {"float as bool", [&] { return animator->GetBool("Speed") ? 1.0f : 0.0f; }, "\"Speed\" is Float, not Bool"},
    };
    for (const Case& c : cases) {
        // Clearing the log for each case keeps an earlier warning from satisfying a later check.
        logs().Clear();
        EXPECT_EQ(c.read(), 0.0f) << c.what;
        EXPECT_TRUE(logs().Contains(LogLevel::Warning, c.warning)) << c.what;
    }
    animator->ResetTrigger("Reload");
    EXPECT_FALSE(animator->HasParameter("Reload")) << "resetting makes no parameter";
    animator->SetInteger("Speed", 1);
    EXPECT_EQ(animator->GetFloat("Speed"), 3.0f) << "a set of the wrong type changes nothing";
}

// The hook runs after the update step and before the late step of the same frame. It is handed the
// frame time scaled by the animator's speed, here 1/64 * 0.5 = 1/128 s.
TEST_F(AnimTest, ThePassHookRunsInTheAnimationPassWithTheAnimatorsTime) {
    // Writes when its frame and late steps run, so the hook's place can be seen.
    struct Probe : Component {
        std::vector<std::string>* out = nullptr;
        void OnUpdate() override { out->push_back("update"); }
        void OnLateUpdate() override { out->push_back("late"); }
    };
    std::vector<std::string> steps;
    auto* animator = MakeWith<Animator>("Soldier");
    // The probe and the hook both write into locals of this test, so neither may run once the test
    // body has returned.
    animator->gameObject().AddComponent<Probe>()->out = &steps;
    animator->speed = 0.5f;
    animator->SetTrigger("Fire");
    std::vector<float> times;
    animator->SetPassHook([&](Animator& a, float dt) {
        steps.push_back(a.GetTrigger("Fire") ? "pass: fire" : "pass");
        times.push_back(dt);
        a.ResetTrigger("Fire");  // a state machine uses its triggers up
    });
    Step(2);
    // The trigger is seen by the first pass only, because the hook resets it. The second frame
    // records a plain "pass".
    EXPECT_EQ(steps, (std::vector<std::string>{"update", "pass: fire", "late", "update", "pass", "late"}));
    EXPECT_EQ(times, (std::vector<float>{1.0f / 128, 1.0f / 128}));

    animator->SetEnabled(false);
    Step();
    EXPECT_EQ(times.size(), 2u) << "a disabled animator is not evaluated";
    // The service must let go of a destroyed animator, even one that was disabled at the time. The
    // count is read after a further frame.
    runtime().Destroy(&animator->gameObject());
    Step();
    EXPECT_EQ(AnimationService::Of(runtime()).animatorCount(), 0u);
}

}  // namespace
}  // namespace engine::test
