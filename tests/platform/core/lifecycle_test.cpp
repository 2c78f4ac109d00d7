/*
 * Checks when the runtime creates, starts, steps, disables and frees components, and in what
 * order. Journal components append to one vector owned by the fixture, so a test can compare the
 * whole sequence across objects; it clears the vector after the setup frames to leave just the
 * steps it is about. Frame times are picked against the 0.02 s physics step, since they decide
 * whether a frame holds a physics step at all.
 */
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// Writes every step it gets into a shared journal, "Name:Step".
class Journal : public Component {
public:
    // Must be set before the first lifecycle call: Note writes through it without a null check.
    std::vector<std::string>* out = nullptr;
    std::string label;
    void Note(const char* step) { out->push_back(label + ":" + step); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Steps only after animation, and one with no steps at all: the frame stops calling the
// steps they do not have.
class LateOnly : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void OnLateUpdate() override { out->push_back("L:late"); }
};
class Stepless : public Component {};

class LifecycleTest : public RuntimeFixture {
protected:
    std::vector<std::string> journal;
    Journal* Add(GameObject* o, std::string label) {
        // Fields are set before the object is shown, as scene data does.
        runtime().HoldActivation();
        // Without the hold, OnCreate could run inside this call, while out is still null. On a
        // hidden object the release creates nothing either; that waits for SetActive(true).
        auto* j = o->AddComponent<Journal>();
        j->out = &journal;
        j->label = std::move(label);
        runtime().ReleaseActivation();
        return j;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsStepsInFrameOrder) {
    frameTime = 0.02f;  // exactly one physics step per frame
    Add(Make("A"), "A");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:create", "A:enable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:start", "A:update", "A:late"}))
        << "the physics step comes before the first-frame step, so a new component misses it";
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:physics", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, StepsGoOnInCreationOrderWhenStepLessComponentsLeaveTheList) {
    frameTime = 0.02f;
    Add(Make("A"), "A");
    std::vector<GameObject*> stepless;
    for (int i = 0; i < 3; ++i) {
        stepless.push_back(Make("Stepless"));
        stepless.back()->AddComponent<Stepless>();
    }
    // No hold is needed here: LateOnly writes in OnLateUpdate alone, which is not reached before
    // the next Step, so out can be set after the component is added.
    Make("Late")->AddComponent<LateOnly>()->out = &journal;
    Add(Make("B"), "B");
    Step(2);
    for (GameObject* o : stepless) runtime().Destroy(o);
    Step();  // the frame's end frees them and closes the gaps in the lists
    Add(Make("C"), "C");
    // Gives C its start frame, so that the frame compared below has A, B and C all past their
    // start and taking physics steps.
    Step();
    journal.clear();
    Step();
    // Each step runs over all components before the next step begins. L was created between A and
    // B and keeps that place after the gaps close.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:physics", "B:physics", "C:physics", "A:update", "B:update",
                                                 "C:update", "A:late", "L:late", "B:late", "C:late"}));
}

TEST_F(LifecycleTest, HiddenObjectIsCreatedAtItsFirstShowing) {
    GameObject* o = Make("Hidden");
    o->SetActive(false);
    Journal* j = Add(o, "H");
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(j->created());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"H:create", "H:enable"}));
    o->SetActive(false);
    o->SetActive(true);
    // Showing the object again repeats the enable but not the create, which happens once in a
    // component's life.
    EXPECT_EQ(journal.back(), "H:enable");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "H:create"), 1);
}

TEST_F(LifecycleTest, ShowingAParentCreatesChildrenThatAreShownThemselves) {
    GameObject* parent = Make("P");
    parent->SetActive(false);
    GameObject* shown = Make("Shown", parent);
    GameObject* hidden = Make("Hidden", parent);
    hidden->SetActive(false);
    // Under a hidden parent neither journal gets a step yet, so what is written later comes from
    // showing the parent.
    Add(shown, "S");
    Add(hidden, "H");
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"S:create", "S:enable"}));
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(LifecycleTest, EnabledSwitchStopsFrameStepsButNotCreation) {
    frameTime = 0.02f;
    Journal* j = Add(Make("A"), "A");
    Step();
    journal.clear();
    j->SetEnabled(false);
    Step(2);
    // The disable is written once, by the switch itself; the two frames after it add nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:disable"}));
    journal.clear();
    j->SetEnabled(true);
    Step();
    // There is no second start, and the physics step is back in the first frame because the
    // component had started before it was switched off.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:enable", "A:physics", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsFirstEnabled) {
    // Add cannot be used here: it releases activation with the component still enabled, which
    // would write an enable before the switch is turned off.
    runtime().HoldActivation();
    Journal* j = Make("A")->AddComponent<Journal>();
    j->out = &journal;
    j->label = "A";
    j->SetEnabled(false);
    runtime().ReleaseActivation();
    Step(2);
    // Creation needs only an active object; enable and start also need the component's own switch.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:create"}));
    j->SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:create", "A:enable", "A:start", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    // Two frames add up to 0.018 s, just short of the 0.02 s step.
    frameTime = 0.009f;  // no physics step in the first two frames
    GameObject* parent = Make("P");
    Add(parent, "P");
    Add(Make("C", parent), "C");
    Step();
    journal.clear();
    Ref<GameObject> ref(parent);
    runtime().Destroy(parent);
    EXPECT_TRUE(ref) << "still there for the rest of the frame";
    // The request was made between frames, so this whole frame still runs update and late update
    // for both objects before they are freed.
    Step();
    EXPECT_FALSE(ref);
    // Every OnDisable before any OnDestroy; children destroyed with their parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"P:update", "C:update", "P:late", "C:late", "P:disable", "C:disable",
                                                 "C:destroy", "P:destroy"}));
    EXPECT_EQ(runtime().Find("C"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    frameTime = 0.1f;
    GameObject* o = Make("Shot");
    Ref<GameObject> ref(o);
    runtime().Destroy(o, 0.5f);
    // Four frames make 0.4 s of the 0.5 s delay; the fifth reaches it.
    Step(4);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* o = Make("A");
    Journal* j = Add(o, "A");
    Ref<Journal> ref(j);
    Step();
    runtime().Destroy(j);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Journal>(), nullptr);
    EXPECT_EQ(journal.back(), "A:destroy");
    // Takes effect within the call, so Find can be checked without another Step.
    runtime().DestroyImmediate(o);
    EXPECT_EQ(runtime().Find("A"), nullptr);
}

TEST_F(LifecycleTest, AppPauseReachesEnabledComponents) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void OnAppPause(bool paused) override { seen.push_back(paused); }
    };
    auto* p = MakeWith<Pausable>("P");
    // The notice is delivered during the call, with no Step between.
    runtime().NotifyAppPause(true);
    runtime().NotifyAppPause(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(runtime().application().isPaused());
}

TEST_F(LifecycleTest, TimeFollowsScaleAndPhysicsStepsAreCapped) {
    frameTime = 0.1f;
    runtime().time().SetTimeScale(0.5f);
    // Ten frames of 0.1 s at half scale give 1 s of real time and 0.5 s of game time, which is 25
    // physics steps. Each frame is worth 2.5 steps, so the total is right only if the remainder
    // carries over to the next frame.
    Step(10);
    EXPECT_NEAR(runtime().time().time(), 0.5f, 1e-5);
    EXPECT_NEAR(runtime().time().realtimeSinceStartup(), 1.0f, 1e-5);
    EXPECT_NEAR(runtime().time().deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(runtime().time().unscaledDeltaTime(), 0.1f, 1e-6);
    EXPECT_EQ(runtime().time().physicsStepCount(), 25);
    EXPECT_EQ(runtime().time().frameCount(), 10);

    runtime().time().SetTimeScale(1);
    const auto before = runtime().time().physicsStepCount();
    // Five seconds would take 250 steps of 0.02 s; the frame must stop at the limit. The count is
    // compared with the one before because 25 steps have already run.
    runtime().Step(5.0f);  // a long stall
    EXPECT_EQ(runtime().time().physicsStepCount() - before, runtime().time().maxPhysicsStepsPerFrame());
}

}  // namespace
}  // namespace engine::test
