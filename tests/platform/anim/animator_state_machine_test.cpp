/*
 * Plays the rifle controller frame by frame and checks which state it is in and how far that state
 * has run. Tests change parameters or request a state, then call Step, and the change takes effect
 * in that animation pass. A frame is 1/64 s, so clip lengths and fades come to whole numbers of
 * frames and the tests can check the frame before a change as well as the change itself.
 * Normalized time counts laps of a state, not seconds.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "rifle_assets.h"

namespace engine::test {
namespace {

class AnimatorStateMachineTest : public AnimFixture {
protected:
    Animator* Rifle() {
        // The controller is one of these assets, so they are loaded before the animator that plays
        // it is made.
        EXPECT_TRUE(LoadAssets(kRifleAssets).empty());
        return MakeAnimator("Rifle", "Rifle");
    }
};

TEST_F(AnimatorStateMachineTest, StartsInTheDefaultStateAndCountsLaps) {
    auto* a = Rifle();
    EXPECT_EQ(State(*a), "Idle") << "known before the first pass";
    Step(32);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsTag("Rest"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_FALSE(a->IsInTransition(0));
    // 96 frames of a one-second clip make 1.5 laps: a looping state's time keeps counting instead
    // of wrapping back to 0.5.
    Step(64);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
    EXPECT_TRUE(a->HasParameter("FireRate")) << "the controller's parameters";
    EXPECT_FLOAT_EQ(a->GetFloat("FireRate"), 1.0f);
}

TEST_F(AnimatorStateMachineTest, ATriggerIsUsedUpOnlyByTheTransitionThatFiresOnIt) {
    auto* a = Rifle();
    Step();
    a->SetTrigger("Fire");
    a->SetTrigger("Inspect");  // no transition reads it
    // The frame on which a condition fires enters the new state at time 0. Fire therefore plays
    // its 16 frames in the steps after this one.
    Step();
    EXPECT_EQ(State(*a), "Fire");
    EXPECT_FALSE(a->GetTrigger("Fire"));
    EXPECT_TRUE(a->GetTrigger("Inspect"));
    // Fire lasts 0.25 s (16 frames) and leaves by its exit time.
    Step(15);
    EXPECT_EQ(State(*a), "Fire");
    Step();
    EXPECT_EQ(State(*a), "Idle");

    // The speed parameter multiplies the state's speed: twice as fast, half the frames.
    a->SetFloat("FireRate", 2);
    a->SetTrigger("Fire");
    Step();
    // Each frame now counts double: 7 frames cover 14/16 of the clip, and the eighth reaches the
    // exit time of 1.
    Step(7);
    EXPECT_EQ(State(*a), "Fire");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);
    Step();
    EXPECT_EQ(State(*a), "Idle");
}

TEST_F(AnimatorStateMachineTest, ConditionsOnEveryKindOfParameterMustAllHold) {
    auto* a = Rifle();
    Step();
    a->SetBool("Aim", true);
    a->SetFloat("Speed", 0.7f);  // Aimed needs Speed < 0.5 as well
    Step();
    EXPECT_EQ(State(*a), "Idle");
    a->SetFloat("Speed", 0.2f);
    Step();
    EXPECT_EQ(State(*a), "Aimed");
    // Aim is still true, but 0.9 also fails Idle's Speed < 0.5 condition, so the machine stays in
    // Idle instead of bouncing back to Aimed.
    a->SetFloat("Speed", 0.9f);  // Greater leaves
    Step();
    EXPECT_EQ(State(*a), "Idle");
    a->SetFloat("Speed", 0);
    Step();
    EXPECT_EQ(State(*a), "Aimed");
    a->SetBool("Aim", false);  // IfNot leaves
    Step();
    EXPECT_EQ(State(*a), "Idle");
}

TEST_F(AnimatorStateMachineTest, ACrossFadeBlendsTwoStatesForItsDuration) {
    auto* a = Rifle();
    Step();
    a->SetInteger("Movement", 1);
    // The fade starts on this frame at progress 0 and lasts 0.25 s, or 16 frames. Until it ends,
    // Idle remains the current state and Walk is reported as the next one.
    Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(State(*a), "Idle");
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
    Step(8);
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.25f);
    Step(8);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(*a), "Walk");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "the walk played during the fade";
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).name.empty());

    // Leaving the walk waits for its exit time, every lap (0.5, 1.5, ...).
    a->SetInteger("Movement", 0);
    // Walk stands exactly at 0.5 when Movement changes, so that exit point has already passed. The
    // next is at 1.5, one 32-frame lap later: 31 frames still play Walk and the 32nd leaves.
    Step(31);
    EXPECT_EQ(State(*a), "Walk");
    Step();
    EXPECT_EQ(State(*a), "Idle");
}

TEST_F(AnimatorStateMachineTest, AnyStateReachesEveryStateButRestartsOnlyWhenAllowed) {
    auto* a = Rifle();
    Step();
    a->SetTrigger("Fire");
    Step();
    a->SetTrigger("Dead");
    Step();
    EXPECT_EQ(State(*a), "Die");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Dead"));
    Step(10);
    a->SetTrigger("Dead");
    Step();
    EXPECT_EQ(State(*a), "Die");
    // One frame for each of the 11 steps since Die was entered; a restart would have set the time
    // back.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 11.0f / 64.0f) << "not restarted";
    EXPECT_TRUE(a->GetTrigger("Dead")) << "a transition that did not fire uses nothing up";
}

TEST_F(AnimatorStateMachineTest, PlayAndCrossFadeAreTakenAtTheNextPass) {
    auto* a = Rifle();
    Step(10);
    a->Play("Reload");
    EXPECT_EQ(State(*a), "Idle") << "until the animation pass";
    Step();
    EXPECT_EQ(State(*a), "Reload");
    // A state started by Play advances within the pass that takes it, so it already shows one of
    // Reload's 32 frames. A transition fired by a condition starts at 0 instead.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 32.0f);
    a->Play("Reload");  // already playing: carries on
    Step();
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f / 32.0f);
    a->Play("Reload", 0, 0.5f);  // an explicit time restarts there
    Step();
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 32.0f);

    a->CrossFadeInFixedTime("Walk", 0.125f);
    Step();
    EXPECT_TRUE(a->IsInTransition(0));
    // The 0.125 s fade is 8 frames, and the pass that took the request counts as the first, so 7
    // more finish it.
    Step(7);
    EXPECT_EQ(State(*a), "Walk");
    EXPECT_FALSE(a->IsInTransition(0));
    // CrossFade takes laps of the state that plays: a quarter of the 0.5 s walk.
    a->CrossFade("Idle", 0.25f);
    Step(8);
    EXPECT_EQ(State(*a), "Idle");

    // An unknown state is reported at the call itself, and the next pass leaves the current state
    // alone.
    a->Play("Sprint");
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "no state \"Sprint\""));
    Step();
    EXPECT_EQ(State(*a), "Idle");
}

}  // namespace
}  // namespace engine::test
