// Tearing down scenes: every object goes once, children before their parent, roots in
// order, and steps that destroy other objects while it happens are safe.

#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

std::vector<std::string> order;

struct Recorder : Component {
    std::string label;
    Ref<GameObject> victim;  // destroyed at once from OnDestroy
    void OnDestroy() override {
        order.push_back(label);
        if (GameObject* v = victim.get()) runtime().DestroyImmediate(v);
    }
};

class TeardownTest : public RuntimeFixture {
protected:
    void SetUp() override { order.clear(); }
    Recorder* Recorded(const char* name, GameObject* parent = nullptr) {
        auto* r = MakeWith<Recorder>(name, parent);
        r->label = name;
        return r;
    }
};

TEST_F(TeardownTest, UnloadingGoesRootByRootChildrenFirstAndSurvivesStepsThatDestroyOthers) {
    Recorder* a = Recorded("A");
    Recorded("A1", &a->gameObject());
    Recorded("A2", &a->gameObject());
    Recorder* b = Recorded("B");
    Recorder* c = Recorded("C");
    Recorded("C1", &c->gameObject());
    Recorded("D");
    // B's destruction takes C, a later root, at once: C must not be reached again after
    // it was freed.
    b->victim = &c->gameObject();
    Step();
    runtime().LoadEmptyScene("Next");
    EXPECT_EQ(order, (std::vector<std::string>{"A1", "A2", "A", "B", "C1", "C", "D"}));
    EXPECT_EQ(runtime().Find("A"), nullptr);
    Step();
}

TEST_F(TeardownTest, ManyRootsAndAWideParentAllGoAndTheRuntimeCarriesOn) {
    GameObject* parent = Make("Parent");
    for (int i = 0; i < 2000; ++i) MakeWith<Recorder>("Root")->label = "root";
    for (int i = 0; i < 2000; ++i) MakeWith<Recorder>("Child", parent)->label = "child";
    Step();
    runtime().Destroy(parent);
    Step();
    EXPECT_EQ(order.size(), 2000u);
    runtime().LoadEmptyScene("Next");
    EXPECT_EQ(order.size(), 4000u);
    int left = 0;
    runtime().ForEachObject([&](GameObject&) { ++left; });
    EXPECT_EQ(left, 0);
    auto* late = MakeWith<Recorder>("Late");
    Step();
    EXPECT_TRUE(late->started());
}

TEST_F(TeardownTest, AComponentDestroyedBeforeItsFirstFrameNeverStartsAndOthersDo) {
    struct Starter : Component {
        bool startedHere = false;
        void OnStart() override { startedHere = true; }
    };
    std::vector<Starter*> starters;
    for (int i = 0; i < 10; ++i) starters.push_back(MakeWith<Starter>("S"));
    runtime().DestroyImmediate(&starters[3]->gameObject());
    runtime().DestroyImmediate(starters[6]);
    starters.erase(starters.begin() + 6);
    starters.erase(starters.begin() + 3);
    Step();
    for (const Starter* s : starters) EXPECT_TRUE(s->startedHere);
}

}  // namespace
}  // namespace engine::test
