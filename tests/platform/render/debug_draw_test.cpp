// What --debug-draw hands the renderer, checked headless: colliders as wireframes,
// agents with the path ahead, shots for half a second, nothing at all while it is off.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/nav/nav.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/debug_draw.h"
#include "platform/render/render_world.h"
#include "support/allocation_counter.h"
#include "support/world_fixture.h"

namespace engine::test {
namespace {

// Builds small scenes in a headless world, switches debug drawing on, steps, and reads back the
// list of lines the render world holds. Colour is what tells colliders, agents, hits and misses
// apart, so the tests filter the list by it and then check the geometry. The order matters: the
// switch goes on first, and a change to the scene is looked for only after another step.
class DebugDrawTest : public WorldFixture {
protected:
    RenderWorld& world() { return RenderWorld::Of(runtime()); }
    std::vector<DebugLine> Lines(const Color& color) {
        std::vector<DebugLine> out;
        for (const DebugLine& l : world().debugLines())
            if (l.color == color) out.push_back(l);
        return out;
    }
    // A floor and a wall across the middle, with an agent that has to walk round it.
    NavMeshAgent* WalkerBehindAWall() {
        // The floor's top is at y = 0 and reaches x = ±10, while the wall ends at x = ±6. That
        // leaves a gap of 4 at either side, and the straight way from z = -6 to z = 6 is blocked.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
        MakeWith<NavMeshSettings>("Navigation");
        GameObject* walker = Make("Walker");
        walker->transform().SetPosition({0, 0, -6});
        auto* agent = walker->AddComponent<NavMeshAgent>();
        EXPECT_TRUE(agent->SetDestination({0, 0, 6}));
        return agent;
    }
};

TEST_F(DebugDrawTest, OffNothingIsCollectedAndNoServiceRuns) {
    WalkerBehindAWall();
    Step(10);
    // A shot reported while drawing is off must not bring the service into being, which the null
    // check below proves.
    DebugDraw::Shot(runtime(), {0, 1, 0}, {0, 0, 1}, 5, true);
    Step();
    EXPECT_TRUE(world().debugLines().empty());
    EXPECT_EQ(runtime().GetService<DebugDraw>(), nullptr);

    world().SetDebugDraw(true);
    Step();
    EXPECT_FALSE(world().debugLines().empty());
    world().SetDebugDraw(false);
    // Checked before the next step: switching off has to empty the list at once, not leave the
    // last frame's lines standing.
    EXPECT_TRUE(world().debugLines().empty());
    Step();
    EXPECT_TRUE(world().debugLines().empty()) << "turned off again, nothing more";
}

TEST_F(DebugDrawTest, ABoxColliderIsItsTwelveEdgesWhereTheObjectPutsIt) {
    GameObject* crate = Box("Crate", {2, 1, 3}, {1, 2, 3});
    crate->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    crate->transform().SetLocalScale({2, 1, 1});
    world().SetDebugDraw(true);
    Step();
    const auto lines = Lines(DebugDraw::kStaticCollider);
    ASSERT_EQ(lines.size(), 12u);
    const Transform& t = crate->transform();
    std::vector<Vector3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.5f, 1.5f}) corners.push_back(t.TransformPoint({x, y, z}));
    // The tolerance absorbs rounding, as the corners here are worked out separately from the drawn
    // lines. Corner to corner could still be a diagonal, but the lengths below rule that out: the
    // shortest diagonal, across a 2 by 2 face, is about 2.83.
    const auto isCorner = [&](const Vector3& p) {
        return std::any_of(corners.begin(), corners.end(),
                           [&](const Vector3& c) { return Vector3::Distance(c, p) < 1e-4f; });
    };
    std::vector<float> lengths;
    for (const DebugLine& l : lines) {
        EXPECT_TRUE(isCorner(l.from) && isCorner(l.to));
        lengths.push_back(Vector3::Distance(l.from, l.to));
    }
    // Sorted so that the check does not depend on the order in which the edges are drawn.
    std::sort(lengths.begin(), lengths.end());
    // Scaled 2 along its own x: edges of 2 (x), 2 (y) and 3 (z), four each.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(lengths[static_cast<std::size_t>(i)], 2, 1e-4f);
    for (int i = 8; i < 12; ++i) EXPECT_NEAR(lengths[static_cast<std::size_t>(i)], 3, 1e-4f);

    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    EXPECT_TRUE(Lines(DebugDraw::kStaticCollider).empty()) << "a disabled collider is not drawn";
}

TEST_F(DebugDrawTest, ASphereIsDrawnAtItsScaledRadius) {
    GameObject* ball = Make("Ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->transform().SetLocalScale({1, 3, 1});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    world().SetDebugDraw(true);
    Step();
    const auto lines = Lines(DebugDraw::kStaticCollider);
    ASSERT_FALSE(lines.empty());
    // The largest axis scale counts: 0.5 * 3 = 1.5 in every direction, so the shape stays a sphere
    // and is not stretched along y.
    for (const DebugLine& l : lines) EXPECT_NEAR(Vector3::Distance(l.from, {0, 2, 0}), 1.5f, 1e-4f);
}

TEST_F(DebugDrawTest, AnAgentShowsItsPathAroundTheWallToTheDestination) {
    NavMeshAgent* agent = WalkerBehindAWall();
    world().SetDebugDraw(true);
    Step(5);
    const auto lines = Lines(DebugDraw::kAgent);
    ASSERT_FALSE(lines.empty());
    // The path is a chain of lines from where the agent is to the destination, out past
    // an end of the wall; the agent's ring is the rest.
    const Vector3 at = agent->nextPosition();
    const auto from = std::find_if(lines.begin(), lines.end(), [&](const DebugLine& l) { return l.from == at; });
    ASSERT_NE(from, lines.end()) << "a path line starts at the agent";
    const auto to = std::find_if(lines.begin(), lines.end(), [](const DebugLine& l) {
        return Vector3::Distance(l.to, {0, 0, 6}) < 0.2f;
    });
    EXPECT_NE(to, lines.end()) << "a path line ends at the destination";
    // The wall ends at |x| = 6, and a straight path would stay at x = 0. Either side will do.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const DebugLine& l) { return std::abs(l.to.x) >= 5.9f; }))
        << "the path goes round the wall";

    agent->ResetPath();
    Step();
    // A ring line starts one radius from the agent. A leftover path line starting at the agent
    // itself would give 0 and fail.
    for (const DebugLine& l : Lines(DebugDraw::kAgent))
        EXPECT_NEAR(Vector3::Distance(l.from, agent->nextPosition()), agent->radius(), 1e-3f) << "only its ring";
}

TEST_F(DebugDrawTest, AShotStaysDrawnForHalfASecond) {
    // On before the shots, since a shot made while drawing is off is not kept.
    world().SetDebugDraw(true);
    DebugDraw::Shot(runtime(), {0, 1, 0}, {0, 0, 1}, 5, true);
    DebugDraw::Shot(runtime(), {1, 1, 0}, {0, 0, 1}, Mathf::Infinity, false);
    Step();
    const auto hits = Lines(DebugDraw::kShotHit);
    const auto misses = Lines(DebugDraw::kShotMiss);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].from, (Vector3{1, 1, 0}));
    EXPECT_EQ(misses[0].to, (Vector3{1, 1, DebugDraw::kMaxShotLength})) << "an endless range drawn cut short";
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const DebugLine& l) {
        return l.from == Vector3{0, 1, 0} && l.to == Vector3{0, 1, 5};
    }));
    EXPECT_GT(hits.size(), 1u) << "a mark where it struck";
    StepSeconds(0.4f);
    EXPECT_FALSE(Lines(DebugDraw::kShotHit).empty());
    // About 0.55 s in all, so the two checks bracket the half second.
    StepSeconds(0.15f);
    EXPECT_TRUE(Lines(DebugDraw::kShotHit).empty());
    EXPECT_TRUE(Lines(DebugDraw::kShotMiss).empty());
}

TEST_F(DebugDrawTest, SteadyFramesAllocateNothing) {
    WalkerBehindAWall();
    world().SetDebugDraw(true);
    // Warm-up, so that buffers have grown to their working size before counting starts.
    for (int i = 0; i < 30; ++i) {
        DebugDraw::Shot(runtime(), {0, 1, 0}, {0, 0, 1}, 5, true);
        Step();
    }
    long allocations = 0;
    {
        // The inner scope ends the count before the expectation runs, keeping the test framework's
        // own allocations out of it.
        CountAllocations count;
        for (int i = 0; i < 120; ++i) {
            DebugDraw::Shot(runtime(), {0, 1, 0}, {0, 0, 1}, 5, i % 2 == 0);
            Step();
        }
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace engine::test
