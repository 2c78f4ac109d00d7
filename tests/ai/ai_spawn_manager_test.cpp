/*
 * Runs a spawner frame by frame and checks when it makes soldiers, where it puts them and what
 * they share with it. The manager copies a template soldier: it waits its interval, spawns, and
 * goes on until it reaches its limit or is switched off. Timing is set before the manager's first
 * step, and tests read the result from the spawn count or by searching the scene for behaviours.
 */
#include <gtest/gtest.h>

#include "ai/ai_spawn_manager.h"
#include "ai_fixture.h"

namespace engine::test {
namespace {

using Halberd::SpawnShape;
using Halberd::AI::AISpawnManager;

class AiSpawnTest : public AiTest {
protected:
    void SetUp() override {
        AiTest::SetUp();
        templ = Soldier("SoldierTemplate", {0, 0, -15});
        // Without agents the copies stay where they were put (the crowd would spread them).
        runtime().DestroyImmediate(templ->GetComponent<NavMeshAgent>());
    }
    AISpawnManager* Manager(float startTime, float interval) {
        auto* manager = MakeWith<AISpawnManager>("Spawner");
        manager->transform().SetPosition({2, 0, 3});
        manager->_AI = &templ->transform();
        manager->startTime = startTime;
        manager->interval = interval;
        return manager;
    }
    int Spawned(const AISpawnManager& manager) const { return manager.SpawnedCount(); }

    Halberd::AI::AIBehaviour* templ = nullptr;
};

TEST_F(AiSpawnTest, TheDefaultsNeverSpawn) {
    // A negative start time keeps spawning off altogether; an interval of 0 would otherwise spawn
    // on each frame.
    auto* manager = Manager(-1, 0);
    StepSeconds(2);
    EXPECT_FALSE(manager->IsSpawn());
    EXPECT_EQ(Spawned(*manager), 0);
}

TEST_F(AiSpawnTest, SpawnsEveryIntervalPlusAFrame) {
    auto* manager = Manager(0, 5);
    Step();
    EXPECT_TRUE(manager->IsSpawn());
    int frame = 1;
    std::vector<int> at;
    // The window ends at frame 665: spawns fall near 300 and 601, and a third would come near 902.
    while (frame < 60 * 11 + 5) {
        Step();
        ++frame;
        if (Spawned(*manager) > static_cast<int>(at.size())) at.push_back(frame);
    }
    // This check is fatal because the lines below index both entries.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 300, 1) << "5 s after start";
    EXPECT_NEAR(at[1] - at[0], 301, 1) << "5 s plus one frame later";
}

TEST_F(AiSpawnTest, ShapesPlaceSoldiersAroundTheManager) {
    struct Case {
        SpawnShape shape;
        float maxX, maxZ;
    };
    // The rectangle spans `weight` along x and `lenght` along z, centred on the manager: 6 gives 3
    // to either side, 2 gives 1. A shape value outside the enum puts soldiers on the manager's own
    // position.
    for (const Case c : {Case{SpawnShape::Rectangle, 3, 1}, Case{SpawnShape::Circle, 1.5f, 1.5f},
                         Case{static_cast<SpawnShape>(7), 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        auto* manager = Manager(0, 0);
        manager->shape = c.shape;
        manager->lenght = 2;
        manager->weight = 6;
        manager->radius = 1.5f;
        manager->rotation = {0, 90, 0};
        manager->limit = 12;
        auto points = std::make_shared<Halberd::PatrolPoints>();
        manager->patrolPoint = points;
        Step(30);
        EXPECT_EQ(Spawned(*manager), 12) << "interval 0 spawns every frame, here up to its limit";
        std::vector<Halberd::AI::AIBehaviour*> all;
        runtime().FindObjectsOfType<Halberd::AI::AIBehaviour>(all);
        int checked = 0;
        for (auto* soldier : all) {
            // Shared pointers compare by address, so holding the same list object marks a soldier
            // as one of this manager's.
            if (soldier == templ || soldier->patrolSystem.points != points) continue;
            ++checked;
            const Vector3 p = soldier->transform().position();
            EXPECT_LE(std::abs(p.x - 2), c.maxX + 0.3f);
            EXPECT_LE(std::abs(p.z - 3), c.maxZ + 0.3f);
            EXPECT_NEAR(soldier->transform().eulerAngles().y, 90, 0.5f);
        }
        EXPECT_EQ(checked, 12) << "every soldier holds the manager's very array";
        // Giving the manager a new list must not reach soldiers already made, which hold the old
        // one.
        manager->patrolPoint = std::make_shared<Halberd::PatrolPoints>();
        for (auto* soldier : all) {
            if (soldier != templ) {
                EXPECT_NE(soldier->patrolSystem.points, manager->patrolPoint);
            }
        }
        // The passes share one scene, so leftovers would turn up in the next pass's search.
        for (auto* soldier : all)
            if (soldier != templ) runtime().DestroyImmediate(&soldier->gameObject());
        runtime().DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(AiSpawnTest, SwitchingOffEndsTheSequenceForGood) {
    auto* manager = Manager(0, 1);
    // By 1.5 s the first spawn has happened, at about 1 s, and the second wait, ending near 2 s,
    // is under way.
    StepSeconds(1.5f);
    EXPECT_EQ(Spawned(*manager), 1);
    manager->SetIsSpawn(false);
    StepSeconds(2);
    EXPECT_EQ(Spawned(*manager), 2) << "the spawn whose wait had begun still happens";
    manager->SetIsSpawn(true);
    StepSeconds(3);
    EXPECT_EQ(Spawned(*manager), 2) << "switching on again does not restart it";
}

TEST_F(AiSpawnTest, ATemplateWithoutABehaviourSpawnsNothingAndSaysSo) {
    GameObject* prop = Make("Prop");
    // The cast gives both elements one type; with a bare nullptr the list's type could not be
    // deduced.
    for (GameObject* templateObject : {static_cast<GameObject*>(nullptr), prop}) {
        auto* manager = Manager(0, 0);
        manager->_AI = templateObject ? &templateObject->transform() : nullptr;
        Step(5);
        EXPECT_EQ(Spawned(*manager), 0);
        EXPECT_TRUE(logs().Contains(LogLevel::Warning, "AISpawnManager")) << "logged";
        runtime().DestroyImmediate(&manager->gameObject());
    }
}

}  // namespace
}  // namespace engine::test
