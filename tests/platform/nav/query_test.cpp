/*
 * Checks point sampling, path finding and mesh raycasts on small box scenes, then what a bake
 * takes in, leaves out or refuses. Each test adds its own colliders to the fixture's floor and
 * puts questions to the runtime's one NavMesh. Most tests never step before their first query, so
 * a bake that is still pending has to be done by the time the query answers. Where a test changes
 * the settings, it either switches the component off and on or calls Bake itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "nav_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/allocation_counter.h"

namespace engine::test {
namespace {

using NavQueryTest = NavTest;

// One hit is reused for all the queries, so a failed one must also reset hit.hit rather than leave
// the last success in it.
TEST_F(NavQueryTest, SamplesTheNearestPointOfTheMesh) {
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition({2, 0.7f, 3}, hit, 1));
    EXPECT_NEAR(hit.position.x, 2, 0.01f);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_NEAR(hit.position.z, 3, 0.01f);
    EXPECT_NEAR(hit.distance, 0.7f, 0.15f);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.mask, NavMesh::WalkableArea);
    EXPECT_FALSE(nav().SamplePosition({2, 3, 3}, hit, 1)) << "beyond the distance";
    EXPECT_FALSE(hit.hit);
    // The floor ends at x = 10 and the mesh near 9.5, so the nearest point is about 4.5 m away,
    // just inside the reach of 5.
    ASSERT_TRUE(nav().SamplePosition({14, 0, 0}, hit, 5)) << "off the edge: the edge";
    EXPECT_NEAR(hit.position.x, 9.5f, 0.3f) << "the floor's edge less the agent radius";
    EXPECT_FALSE(nav().SamplePosition({2, 0, 3}, hit, 1, 0)) << "no area asked for";
}

// The wall spans x from -6 to 6 on a floor that reaches 10, which leaves a way round at both ends.
// Either end is a right answer, hence the abs on the first turn.
TEST_F(NavQueryTest, PathsGoAroundWallsAndStopShortOfIslands) {
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    Box("Island", {30, -0.5f, 0}, {6, 1, 6});
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners().size(), 4u) << "start, round a wall end, end";
    EXPECT_NEAR(path.corners().front().z, -6, 0.01f);
    EXPECT_NEAR(path.corners().back().z, 6, 0.01f);
    // Straight across is 12 m. Round an end near x = 6 each leg is about sqrt(36 + 36) = 8.5 m, so
    // about 17 m in all.
    EXPECT_GT(path.length(), 12 + 2);
    EXPECT_GT(std::abs(path.corners()[1].x), 6) << "the first turn is past the wall's end";
    // The path has at least four corners and the buffer holds two: the count returned is what was
    // written, not what the path has.
    Vector3 corners[2];
    EXPECT_EQ(path.GetCornersNonAlloc(corners, 2), 2);

    // The island starts at x = 27, 17 m from the floor's edge. A partial path still returns true,
    // so callers must read the status to know whether the target is reached.
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {30, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().back().x, 10) << "as near as the floor goes";

    // The start is 50 m off the floor, so there is nothing to start from. The path still holds the
    // partial result from above, and a failure must empty it.
    EXPECT_FALSE(nav().CalculatePath({0, 0, -60}, {0, 0, 6}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
}

// Raycast returns true when something blocks the way. The wall's face is at z = -0.25 and the mesh
// ends about half a metre before it, at -0.75, which is 5.25 m from the start at -6.
TEST_F(NavQueryTest, RaysOverTheMeshStopAtWalls) {
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    NavMeshHit hit;
    ASSERT_TRUE(nav().Raycast({0, 0, -6}, {0, 0, 6}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, -0.75f, 0.25f) << "the wall less the agent radius";
    EXPECT_NEAR(hit.distance, 5.25f, 0.25f);
    EXPECT_NEAR(hit.normal.z, -1, 0.05f);
    EXPECT_FALSE(nav().Raycast({8, 0, -6}, {8, 0, 6}, hit)) << "past the wall's end";
    EXPECT_FALSE(hit.hit);
    // An unblocked ray reports its own end as the position.
    EXPECT_NEAR(hit.position.z, 6, 0.01f);
}

TEST_F(NavQueryTest, OnlyStaticCollidersOnTheChosenLayersAreBaked) {
    Box("Crate", {0, 1, 0}, {4, 2, 4}, "Default");
    Box("Bodies", {6, 1, 0}, {2, 2, 2}, "Level")->AddComponent<Rigidbody>();
    GameObject* ghost = Box("Trigger", {-6, 1, 0}, {2, 2, 2}, "Level");
    ghost->GetComponent<BoxCollider>()->SetIsTrigger(true);
    // The fixture's floor is given no layer, so baking Level alone needs ground of its own: a
    // second slab in the same place.
    Box("Floor2", {0, -0.5f, 0}, {20, 1, 20}, "Level");
    settings->layers = {"Level"};
    settings->SetEnabled(false);
    settings->SetEnabled(true);  // asks for a bake with the new choice
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u) << "the crate on Default is not in the way";
    NavMeshHit hit;
    // This ray runs along z = 0 through the places of the trigger, the crate and the body, so any
    // one of them in the bake would stop it.
    EXPECT_FALSE(nav().Raycast({-9, 0, 0}, {9, 0, 0}, hit)) << "neither the body nor the trigger is";

    settings->layers = {"Level", "Default"};
    // Bake works at once from the settings passed in, so the component need not be switched off
    // and on here.
    ASSERT_TRUE(nav().Bake(settings->bakeSettings()));
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u) << "now the crate is";

    settings->layers = {"NoSuchLayer"};
    // Called for its side effect: turning layer names into a mask is what logs the unknown name,
    // without any bake.
    settings->bakeSettings();
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "no layer is called \"NoSuchLayer\""));
}

TEST_F(NavQueryTest, WithoutSettingsOrGeometryThereIsNoMesh) {
    runtime().DestroyImmediate(&settings->gameObject());
    EXPECT_FALSE(nav().hasMesh());
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, hit, 5));
    // The agent is made while there is no mesh, and it must refuse a destination instead of
    // keeping it for later.
    auto* agent = Agent("Walker", {0, 0, 0});
    Step();
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));

    NavBakeSettings nothing;
    nothing.layerMask = Layers::GetMask("Water");
    EXPECT_FALSE(nav().Bake(nothing));
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "no static collider on the chosen layers"));

    EXPECT_TRUE(nav().Bake(NavBakeSettings{}));
    EXPECT_GT(nav().polygonCount(), 0);
    // The agent joins the new mesh during a step, so the destination is set only after one.
    Step();
    EXPECT_TRUE(agent->SetDestination({3, 0, 3})) << "agents join a mesh baked after them";
}

TEST_F(NavQueryTest, SteadyFramesOfWalkingAgentsAllocateNothing) {
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    NavMeshAgent* agents[12];
    for (int i = 0; i < 12; ++i) {
        // Each target is the start mirrored through the middle: agent 0 goes from x = -8 to 8,
        // agent 11 from 7.4 to -7.4. The walkers therefore have to cross on their way round the
        // wall.
        agents[i] = Agent("Walker", {-8.0f + 1.4f * static_cast<float>(i), 0, -7});
        agents[i]->SetDestination({8.0f - 1.4f * static_cast<float>(i), 0, 7});
    }
    // Lets the bake, the first paths and any buffers that grow on first use happen before counting
    // starts.
    Step(30);
    // The library's count is a running total, so only the difference from here matters.
    const std::int64_t library = NavMesh::libraryAllocationCount();
    long ours = 0;
    {
        CountAllocations count;
        NavMeshHit hit;
        for (int i = 0; i < 240; ++i) {
            Step();
            nav().SamplePosition({1, 0, 1}, hit, 2);
            nav().Raycast({-8, 0, -6}, {8, 0, 6}, hit);
            // Frames 0, 60, 120 and 180 send agents 0 to 3 elsewhere, so planning a new path is
            // held to zero allocations too.
            if (i % 60 == 0) agents[i / 60]->SetDestination({0, 0, 8});
            (void)agents[i % 12]->remainingDistance();
        }
        // Read inside the scope, before the checks below can allocate anything themselves.
        ours = count.count();
    }
    EXPECT_EQ(ours, 0) << "heap allocations in 240 steady frames";
    EXPECT_EQ(NavMesh::libraryAllocationCount() - library, 0) << "by the navigation library";
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

using NavBoundsTest = NavTest;

// One collider that is huge, infinite or far away must not spoil the bake for the rest: it is
// skipped and named in a warning, and the floor is baked as usual.
TEST_F(NavBoundsTest, CollidersBeyondTheWorldExtentAreLeftOutByName) {
    struct Case {
        const char* what;
        Vector3 position;
        float radius;
    };
    const Case cases[] = {
        {"radius 1e20", {0, 0, 0}, 1e20f},
        {"radius 1e9", {0, 0, 0}, 1e9f},
        {"far away", {1e6f, 0, 0}, 0.5f},
        {"beyond float range", {0, 0, 0}, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the warning of an earlier case would satisfy the checks of a later one.
        logs().Clear();
        GameObject* far = Make("FarSkull");
        far->transform().SetPosition(c.position);
        far->AddComponent<SphereCollider>()->SetRadius(c.radius);
        ASSERT_TRUE(nav().Bake(settings->bakeSettings()));
        EXPECT_TRUE(logs().Contains(LogLevel::Warning, "left out 1 static collider(s)"));
        EXPECT_TRUE(logs().Contains(LogLevel::Warning, "'FarSkull'"));
        NavMeshHit hit;
        EXPECT_TRUE(nav().SamplePosition({2, 0, 3}, hit, 1)) << "the floor is still walked";
        // Removed before the next case, since the warning is expected to count exactly one
        // collider.
        runtime().DestroyImmediate(far);
    }
}

// At 0.2 m the floor needs 100 x 100 = 10000 columns, twice the limit of 5000; at 0.5 m it needs
// 40 x 40 = 1600 and fits.
TEST_F(NavBoundsTest, AGridBeyondTheCellLimitIsAClearErrorNotABake) {
    settings->maxCells = 5000;  // the 20 m floor takes 100 x 100 cells of 0.2 m
    EXPECT_FALSE(nav().Bake(settings->bakeSettings()));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "a grid of 100 x 100 x"));
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "more than NavMeshSettings.maxCells (5000)"));
    settings->cellSize = 0.5f;
    EXPECT_TRUE(nav().Bake(settings->bakeSettings())) << "coarser cells fit";
    settings->cellSize = 0.2f;
    // Both values go back to normal first, so that the tower is refused for its height of 1000 m
    // and not for the lowered limit.
    settings->maxCells = NavMeshSettings{}.maxCells;
    Box("Tower", {0, 500, 0}, {1, 1000, 1});
    EXPECT_FALSE(nav().Bake(settings->bakeSettings())) << "taller than a column of spans can be";
}

}  // namespace
}  // namespace engine::test
