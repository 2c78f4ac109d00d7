/*
 * Checks loading scenes from the build list. SetUp registers three builders; a load is only noted
 * when asked for and takes effect at the end of a stepped frame, so tests call Step before looking
 * at the result. The components are made inside the builders, out of the tests' reach, and
 * therefore count their creation and destruction in static members.
 */
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

struct Counter : Component {
    static inline int created = 0;
    static inline int destroyed = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public RuntimeFixture {
protected:
    int menu = -1, level = -1, broken = -1;
    void SetUp() override {
        // The counters are static and outlive each test, so they must be set back here.
        Counter::created = Counter::destroyed = 0;
        menu = runtime().AddSceneToBuild("Menu", [](Runtime& rt, Scene& scene) {
            rt.CreateObjectIn(scene, "MenuRoot")->AddComponent<Counter>();
            return true;
        });
        level = runtime().AddSceneToBuild("Level", [](Runtime& rt, Scene& scene) {
            GameObject* root = rt.CreateObjectIn(scene, "LevelRoot");
            rt.CreateObjectIn(scene, "Child", &root->transform())->AddComponent<Counter>();
            return true;
        });
        // Puts an object in the scene before it reports failure, so there is something half built
        // that the runtime has to throw away.
        broken = runtime().AddSceneToBuild("Broken", [](Runtime& rt, Scene& scene) {
            rt.CreateObjectIn(scene, "HalfBuilt")->AddComponent<Counter>();
            return false;
        });
    }
};

TEST_F(SceneTest, LoadIsAppliedAtTheEndOfTheFrame) {
    ASSERT_TRUE(runtime().LoadScene("Menu"));
    EXPECT_EQ(runtime().activeSceneName(), "Test");
    Step();
    EXPECT_EQ(runtime().activeSceneName(), "Menu");
    EXPECT_EQ(runtime().activeSceneIndex(), menu);
    EXPECT_NE(runtime().Find("MenuRoot"), nullptr);

    runtime().LoadScene(level);
    Step();
    EXPECT_EQ(runtime().Find("MenuRoot"), nullptr);
    EXPECT_NE(runtime().FindByPath("LevelRoot/Child"), nullptr);
    // One Counter from each scene was created; the one destroyed is the menu's, which went when
    // the level replaced it.
    EXPECT_EQ(Counter::created, 2);
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndLogged) {
    EXPECT_FALSE(runtime().LoadScene("Nowhere"));
    EXPECT_FALSE(runtime().LoadScene(42));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "'Nowhere' is not in the build list"));
}

TEST_F(SceneTest, FailedBuildKeepsTheSceneThatWasThere) {
    Make("Survivor");
    // The current scene may be taken down only once the new one has been built, or Survivor would
    // be lost with nothing to replace it.
    runtime().LoadScene(broken);
    Step();
    EXPECT_EQ(runtime().activeSceneName(), "Test");
    EXPECT_NE(runtime().Find("Survivor"), nullptr);
    EXPECT_EQ(runtime().Find("HalfBuilt"), nullptr);
    EXPECT_EQ(Counter::created, 0) << "nothing of a failed scene runs";
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "'Broken' was not loaded"));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndReload) {
    GameObject* manager = Make("GameManager");
    runtime().KeepAcrossLoads(*manager);
    Ref<GameObject> ref(manager);
    runtime().LoadScene(menu);
    Step();
    runtime().ReloadActiveScene();
    Step();
    EXPECT_TRUE(ref);
    EXPECT_EQ(runtime().Find("GameManager"), manager);
    // The menu is built twice, by the load and by the reload, and only the first build's Counter
    // has been destroyed. The manager outlives both and is still the same object.
    EXPECT_EQ(Counter::created, 2);
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    auto op = runtime().LoadSceneAsync("Level");
    ASSERT_TRUE(op);
    // With activation held back, progress stops at 0.9 however many frames pass, and the old scene
    // stays active. Once allowed, a single frame completes the load.
    op->SetAllowSceneActivation(false);
    Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(runtime().activeSceneName(), "Test");
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(runtime().activeSceneName(), "Level");
}

TEST_F(SceneTest, LoadFlushesTheStore) {
    prefs().SetInt("LevelID", 3);
    runtime().LoadScene(menu);
    Step();
    // The change was set but not saved by the test; the load itself must write it out.
    EXPECT_EQ(prefs().pendingChanges(), 0u);
}

}  // namespace
}  // namespace engine::test
