/*
 * Checks when waiting sequences resume, and what ends them. Sequencer's routines log a word with
 * the current frame number, so an entry such as "after@4" fixes the exact frame. StartRoutine runs
 * a sequence at once up to its first wait; later steps come from the runtime as frames pass. The
 * tests then hide, disable, destroy or stop the owner to see which sequences live on.
 */
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// Records the frame on which each step of its sequences ran.
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(time().frameCount())); }

    Routine Seconds(float s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("after");
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        Mark("real");
    }
    Routine Frames() {
        co_await NextFrame();
        Mark("next");
        co_await NextFrame();
        Mark("next");
    }
    Routine Physics() {
        co_await NextPhysicsStep();
        Mark(time().inPhysicsStep() ? "physics" : "outside");
    }
    Routine EndFrame() {
        co_await EndOfFrame();
        Mark("end");
        co_await EndOfFrame();
        Mark("end");
    }
    Routine Child() {
        co_await WaitForSeconds(0.1f);
        Mark("child");
    }
    Routine Parent() {
        co_await Child();
        Mark("parent");
    }
    // Hides its own object in the middle of a step. The step runs on to the next co_await, and
    // nothing after that wait may run.
    Routine HideSelfThenWait(GameObject* target) {
        target->SetActive(false);
        Mark("still running");
        co_await NextFrame();
        Mark("never");
    }
    void OnLateUpdate() override { late = time().frameCount(); }
    std::int64_t late = 0;
};

class RoutineTest : public RuntimeFixture {
protected:
    Sequencer* seq = nullptr;
    void SetUp() override { seq = MakeWith<Sequencer>("S"); }
    using Log = std::vector<std::string>;
};

TEST_F(RoutineTest, WaitForSecondsUsesGameTime) {
    frameTime = 0.1f;
    Step();  // frame 1
    seq->StartRoutine(seq->Seconds(0.3f));
    Step(2);
    EXPECT_EQ(seq->log, (Log{"begin@1"}));
    Step();
    // Started at 0.1 s with a wait of 0.3 s, it is due at 0.4 s, which is frame 4.
    EXPECT_EQ(seq->log, (Log{"begin@1", "after@4"}));
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaitsButNotRealOnes) {
    frameTime = 0.1f;
    runtime().time().SetTimeScale(0.5f);
    seq->StartRoutine(seq->Seconds(0.2f));
    seq->StartRoutine(seq->Realtime(0.2f));
    Step(4);
    // At half speed each frame adds 0.05 s of game time, so 0.2 s takes four frames; in real time
    // it takes two.
    EXPECT_EQ(seq->log, (Log{"begin@0", "real@2", "after@4"}));
    runtime().time().SetTimeScale(0);
    seq->StartRoutine(seq->Seconds(0.1f));
    Step(20);
    EXPECT_EQ(seq->log.back(), "begin@4") << "paused game time never elapses";
}

TEST_F(RoutineTest, WaitSecondsAtSixtyFramesLandsOnTheThirtiethFrame) {
    seq->StartRoutine(seq->Seconds(0.5f));
    // Adding a rounded sixtieth of a second thirty times need not give exactly 0.5, yet the wait
    // must end on frame 30 and not one later.
    Step(29);
    EXPECT_EQ(seq->log.size(), 1u);
    Step();
    EXPECT_EQ(seq->log.back(), "after@30");
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndPhysicsStep) {
    frameTime = 0.02f;
    Step();
    seq->StartRoutine(seq->Frames());
    seq->StartRoutine(seq->EndFrame());
    seq->StartRoutine(seq->Physics());
    Step();
    Step();
    // Within frame 2 the order comes from the kind of wait, not from the order of starting:
    // physics first, then next frame, then end of frame.
    EXPECT_EQ(seq->log, (Log{"physics@2", "next@2", "end@2", "next@3", "end@3"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirst) {
    frameTime = 0.05f;
    seq->StartRoutine(seq->Parent());
    Step(2);
    // The child's 0.1 s is two frames of 0.05 s, and the parent goes on in the same frame in which
    // the child ends.
    EXPECT_EQ(seq->log, (Log{"child@2", "parent@2"}));
}

TEST_F(RoutineTest, HidingTheObjectEndsItsSequencesAfterTheCurrentStep) {
    seq->StartRoutine(seq->Seconds(0.1f));
    seq->StartRoutine(seq->HideSelfThenWait(&seq->gameObject()));
    // Both are gone already, also the one that was only waiting, because the object was hidden
    // inside the second StartRoutine. Showing it again brings neither back.
    EXPECT_EQ(runtime().routines().CountOwned(seq), 0u);
    seq->gameObject().SetActive(true);
    Step(20);
    EXPECT_EQ(seq->log, (Log{"begin@0", "still running@0"}));
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotEndItsSequences) {
    frameTime = 0.1f;
    seq->StartRoutine(seq->Seconds(0.2f));
    seq->SetEnabled(false);
    // Unlike hiding the object, switching off the component leaves its waits running, and 0.2 s
    // ends on frame 2.
    Step(2);
    EXPECT_EQ(seq->log.back(), "after@2");
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsSequences) {
    seq->StartRoutine(seq->Seconds(0.1f));
    runtime().Destroy(seq);
    Step(20);
    // Counts the sequences of the whole runtime, so one left behind without an owner would show.
    EXPECT_EQ(runtime().routines().size(), 0u);
}

TEST_F(RoutineTest, StopOneRoutineLeavesTheOthers) {
    frameTime = 0.1f;
    RoutineId first = seq->StartRoutine(seq->Seconds(0.1f));
    seq->StartRoutine(seq->Realtime(0.1f));
    seq->StopRoutine(first);
    Step();
    EXPECT_EQ(seq->log, (Log{"begin@0", "real@1"}));
}

TEST_F(RoutineTest, RepeatingCallsKeepTheirBeat) {
    frameTime = 0.1f;
    std::vector<std::int64_t> frames;
    seq->CallRepeating(0.5f, 0.3f, [&] { frames.push_back(runtime().time().frameCount()); });
    Step(12);
    // The first call comes after 0.5 s, the next ones 0.3 s apart: 0.5, 0.8 and 1.1 s are frames
    // 5, 8 and 11. The next would be frame 14, which the cancel below prevents.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{5, 8, 11}));
    seq->CancelCalls();
    Step(10);
    EXPECT_EQ(frames.size(), 3u);

    int later = 0;
    seq->CallLater(0.2f, [&] { ++later; });
    seq->StopAllRoutines();  // calls are not sequences
    Step(3);
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace engine::test
