/*
 * Checks how a soldier walks its patrol and how animation drives its body. A patrol is tested
 * alone, through Initialize and then PatrolHandler, with a reach distance large enough to skip the
 * walking, and also inside a soldier that walks between its points. In the animated tests the
 * agent plans the path, the animator's root-motion step carries the body to the agent's next
 * position, and the handler's Speed and Direction are fed to the animator. Frames last 1/60 s
 * unless a test changes that.
 */
#include <gtest/gtest.h>

#include <set>

#include "ai_fixture.h"
#include "platform/physics/rigidbody.h"

namespace engine::test {
namespace {

using Halberd::PatrolSystem;
using Halberd::PatrolType;

class AiPatrolTest : public AiTest {
protected:
    // Points lie 4 m apart on the line z = 6: index 0 at x = -4, index 1 at 0, index 2 at 4. A
    // count of 0 gives an empty list, not a null one.
    std::shared_ptr<Halberd::PatrolPoints> Points(int count) {
        auto points = std::make_shared<Halberd::PatrolPoints>();
        for (int i = 0; i < count; ++i) {
            GameObject* p = Make("Point" + std::to_string(i));
            p->transform().SetPosition({static_cast<float>(4 * i - 4), 0, 6});
            points->emplace_back(&p->transform());
        }
        return points;
    }
};

TEST_F(AiPatrolTest, SequentialWrapsAndRandomMayRepeat) {
    auto* soldier = Soldier("Soldier", {0, 0, 0});
    Step();
    PatrolSystem sequential;
    sequential.patrolType = PatrolType::Sequential;
    sequential.points = Points(3);
    sequential.updatePointDistance = 100;  // every point counts as reached at once
    sequential.Initialize(&soldier->transform(), soldier->GetComponent<NavMeshAgent>());
    // The starting index is recorded first, so four calls yield five entries, and the call after
    // index 2 shows the wrap to 0.
    std::vector<int> order{sequential.point};
    for (int i = 0; i < 4; ++i) {
        sequential.PatrolHandler();
        order.push_back(sequential.point);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));

    PatrolSystem random;
    random.patrolType = PatrolType::Random;
    random.points = Points(2);
    random.updatePointDistance = 100;
    random.Initialize(&soldier->transform(), soldier->GetComponent<NavMeshAgent>());
    bool repeated = false;
    std::set<int> seen;
    // With two points, an even pick would go forty rounds without repeating the current point with
    // a chance of 2^-40, so the result does not hinge on luck in practice.
    for (int i = 0; i < 40; ++i) {
        const int before = random.point;
        random.PatrolHandler();
        repeated = repeated || random.point == before;
        seen.insert(random.point);
    }
    EXPECT_TRUE(repeated) << "a random pick may be the current point";
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(AiPatrolTest, APatrolHeadsForItsPointAndSkipsBrokenRoutes) {
    auto* soldier = Soldier("Soldier", {0, 0, 0});
    soldier->patrolSystem.patrolType = PatrolType::Sequential;
    soldier->patrolSystem.points = Points(2);
    soldier->patrolSystem.updatePointDistance = 0.5f;
    Step();
    auto* agent = soldier->GetComponent<NavMeshAgent>();
    EXPECT_NEAR(agent->destination().x, -4, 0.25f) << "heads for the first point";
    // The first point is about 7.2 m away. The limit of 240 frames, or 4 s, keeps a stuck soldier
    // from looping endlessly.
    for (int i = 0; i < 4 * 60 && soldier->patrolSystem.point == 0; ++i) Step();
    EXPECT_EQ(soldier->patrolSystem.point, 1) << "reached it and took the next";
    Step(2);
    EXPECT_NEAR(agent->destination().x, 0, 0.25f) << "and heads for that one";

    struct Case {
        const char* what;
        std::shared_ptr<Halberd::PatrolPoints> points;
        int index;
    };
    auto removed = Points(1);
    // The list keeps its one entry, which now refers to a destroyed object.
    runtime().DestroyImmediate(&(*removed)[0]->gameObject());
    for (const Case& c : {Case{"no points", nullptr, 0}, Case{"an empty list", Points(0), 0},
                          Case{"a bad index", Points(2), 7}, Case{"a removed point", removed, 0}}) {
        SCOPED_TRACE(c.what);
        PatrolSystem patrol;
        patrol.points = c.points;
        patrol.Initialize(&soldier->transform(), agent);
        // Set after Initialize, so the index under test is the one PatrolHandler meets.
        patrol.point = c.index;
        // With the old path cleared, a path found afterwards would have to come from
        // PatrolHandler.
        agent->ResetPath();
        patrol.PatrolHandler();
        EXPECT_FALSE(agent->hasPath()) << "the step does nothing";
        EXPECT_EQ(patrol.point, c.index);
    }
}

class AiAnimationTest : public AiTest {};

TEST_F(AiAnimationTest, TheAgentPlansAndTheBodyFollowsItsNextPosition) {
    auto* soldier = Soldier("Soldier", {0, 0, 0}, true);
    auto* agent = soldier->GetComponent<NavMeshAgent>();
    Step();
    EXPECT_FALSE(agent->updatePosition()) << "the agent does not move the body itself";
    agent->SetDestination({0, 0, 8});
    StepSeconds(1);
    const Vector3 at = soldier->transform().position();
    EXPECT_GT(at.z, 1) << "the body walked";
    EXPECT_LT(Vector3::Distance(at, agent->nextPosition()), 1e-3f) << "where the agent is";
    auto* handler = soldier->GetComponent<Halberd::AI::AIAnimatorHandler>();
    auto* animator = soldier->GetComponent<Animator>();
    EXPECT_GT(handler->Speed(), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), handler->Speed());
    EXPECT_FLOAT_EQ(animator->GetFloat("Direction"), handler->Direction());

    animator->SetEnabled(false);
    const Vector3 held = soldier->transform().position();
    StepSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(held, soldier->transform().position()), 1e-4f)
        << "without the animator's root-motion step nothing moves the body";
}

TEST_F(AiAnimationTest, SpeedDecaysWithATimeConstantOfAbout0_15sAndAZeroFrameKeepsIt) {
    auto* soldier = Soldier("Soldier", {0, 0, 0}, true);
    Step();
    auto* handler = soldier->GetComponent<Halberd::AI::AIAnimatorHandler>();
    handler->smoothDeltaPosition = {0, frameTime};  // as if it walked 1 m/s forward
    Step(9);                                        // 0.15 s standing still
    // A frame of 1/60 s against 0.15 s keeps 1 - 1/9 = 8/9 of the movement, so nine still frames
    // leave (8/9)^9, about 0.346. The continuous curve gives e^-1, about 0.368, hence the wider
    // tolerance on the next line.
    EXPECT_NEAR(handler->Speed(), std::pow(8.0f / 9.0f, 9.0f), 1e-3f);
    EXPECT_NEAR(handler->Speed(), std::exp(-1.0f), 0.03f);

    const float kept = handler->Speed();
    frameTime = 0;
    Step();
    EXPECT_FLOAT_EQ(handler->Speed(), kept) << "no division by a zero frame time";
}

TEST_F(AiAnimationTest, AfterDeathTheFrameStepLeavesTheBodyAlone) {
    auto* soldier = Soldier("Soldier", {0, 0, 0}, true);
    auto* agent = soldier->GetComponent<NavMeshAgent>();
    Step();
    agent->SetDestination({0, 0, 8});
    StepSeconds(0.5f);
    soldier->GetComponent<Halberd::AI::AIHealth>()->SetHealth(0);
    Step();
    auto* handler = soldier->GetComponent<Halberd::AI::AIAnimatorHandler>();
    EXPECT_FALSE(soldier->GetComponent<Animator>()->enabled());
    const float speed = handler->Speed();
    // If the handler still ran, ten frames of standing still would decay the speed to about 0.31
    // of its value.
    Step(10);
    EXPECT_FLOAT_EQ(handler->Speed(), speed) << "a disabled agent is skipped";
}

}  // namespace
}  // namespace engine::test
