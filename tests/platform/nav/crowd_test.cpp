// The crowd against DetourCrowd, on the same mesh with the same agents and the same
// requests: every agent must stand, move, plan and see its neighbours exactly as in
// DetourCrowd, frame after frame, while agents walk apart, pack round one point, stop,
// change speed, leave and join.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/nav/detail/crowd.h"
#include "platform/nav/detail/nav_world.h"
#include "platform/nav/nav_bake_settings.h"
#include "support/world_fixture.h"

namespace engine::test {
namespace {

class CrowdTest : public WorldFixture {};

bool SameBits(const float* a, const float* b) { return std::memcmp(a, b, sizeof(float) * 3) == 0; }

TEST_F(CrowdTest, EveryAgentMovesAsInDetourCrowd) {
    // A 30 x 30 m floor with walls to go round, a pillar in the middle and a closed room.
    Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    Box("WallA", {-6, 1, -4}, {10, 2, 0.5f});
    Box("WallB", {6, 1, 5}, {0.5f, 2, 9});
    Box("Pillar", {0, 1, 0}, {1.5f, 2, 1.5f});
    // A closed room: a target inside is out of reach, and its path stays partial.
    Box("RoomN", {10, 1, -7}, {6, 2, 0.5f});
    Box("RoomS", {10, 1, -13}, {6, 2, 0.5f});
    Box("RoomW", {7, 1, -10}, {0.5f, 2, 6});
    Box("RoomE", {13, 1, -10}, {0.5f, 2, 6});
    Step();
    detail::InstallNavAllocator();
    NavBakeSettings settings;
    settings.agentRadius = 0.35f;
    std::unique_ptr<dtNavMesh, detail::NavMeshDeleter> mesh(detail::BakeNavMesh(runtime(), settings));
    ASSERT_TRUE(mesh);

    constexpr int kCapacity = 64;
    std::unique_ptr<dtCrowd, detail::CrowdDeleter> theirs(dtAllocCrowd());
    ASSERT_TRUE(detail::InitCrowd(*theirs, kCapacity, *mesh));
    detail::Crowd ours;
    ASSERT_TRUE(detail::InitCrowd(ours, kCapacity, *mesh));
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        ASSERT_EQ(std::memcmp(&ours.AvoidanceParams(i), theirs->getObstacleAvoidanceParams(i),
                              sizeof(dtObstacleAvoidanceParams)),
                  0)
            << "avoidance type " << i;

    std::unique_ptr<dtNavMeshQuery, detail::NavQueryDeleter> query(dtAllocNavMeshQuery());
    ASSERT_FALSE(dtStatusFailed(query->init(mesh.get(), detail::kQueryNodes)));
    dtQueryFilter filter;
    filter.setIncludeFlags(detail::kWalkableFlag);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spot(-13, 13), chance(0, 1);
    const auto request = [&](int index, float x, float z) {
        const float at[3] = {x, 0, z}, extents[3] = {2, 4, 2};
        float nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(at, extents, &filter, &ref, nearest);
        if (!ref) return;
        ASSERT_EQ(theirs->requestMoveTarget(index, ref, nearest), ours.RequestMoveTarget(index, ref, nearest));
    };
    const auto add = [&](float speed) {
        const float at[3] = {spot(random), 0, spot(random)};
        const dtCrowdAgentParams params = detail::CrowdParams(0.35f, 1.8f, speed, 8);
        const int index = theirs->addAgent(at, &params);
        ASSERT_EQ(ours.AddAgent(at, params), index);
    };
    for (int i = 0; i < 40; ++i) add(3.5f);

    int crowded = 0, replanned = 0, partial = 0;
    for (int frame = 0; frame < 480; ++frame) {
        if (frame == 0 || frame == 240)
            for (int i = 0; i < 40; ++i) request(i, spot(random), spot(random));
        if (frame % 20 == 10)
            for (int i = 0; i < 40; ++i)
                if (chance(random) < 0.2f) request(i, spot(random), spot(random));
        if (frame == 120)  // all to one point: a packed crowd round it
            for (int i = 0; i < 40; ++i) request(i, 3, 3);
        if (frame == 360)  // into the closed room
            for (int i = 0; i < 40; i += 2) request(i, 10, -10);
        if (frame == 200) {
            for (int i = 0; i < 40; i += 3) ASSERT_EQ(theirs->resetMoveTarget(i), ours.ResetMoveTarget(i));
        }
        if (frame == 300) {
            for (int i = 5; i < 40; i += 7) {
                theirs->removeAgent(i);
                ours.RemoveAgent(i);
            }
            for (int i = 0; i < 6; ++i) add(2.0f);
            for (int i = 1; i < 40; i += 4) {
                const dtCrowdAgentParams params = detail::CrowdParams(0.35f, 1.8f, 5.0f, 12);
                theirs->updateAgentParameters(i, &params);
                ours.UpdateAgentParameters(i, params);
            }
        }
        theirs->update(1.0f / 60, nullptr);
        ours.Update(1.0f / 60);
        for (int i = 0; i < kCapacity; ++i) {
            const dtCrowdAgent& a = *theirs->getAgent(i);
            const dtCrowdAgent& b = *ours.Agent(i);
            ASSERT_EQ(a.active, b.active) << "agent " << i << " frame " << frame;
            if (!a.active) continue;
            SCOPED_TRACE(testing::Message() << "agent " << i << " frame " << frame);
            ASSERT_EQ(a.state, b.state);
            ASSERT_EQ(a.targetState, b.targetState);
            ASSERT_EQ(a.nneis, b.nneis);
            for (int j = 0; j < a.nneis; ++j) ASSERT_EQ(a.neis[j].idx, b.neis[j].idx);
            ASSERT_EQ(a.corridor.getPathCount(), b.corridor.getPathCount());
            ASSERT_EQ(a.ncorners, b.ncorners);
            ASSERT_EQ(a.partial, b.partial);
            ASSERT_TRUE(SameBits(a.dvel, b.dvel))
                << a.dvel[0] << " " << a.dvel[2] << " / " << b.dvel[0] << " " << b.dvel[2];
            ASSERT_TRUE(SameBits(a.nvel, b.nvel))
                << a.nvel[0] << " " << a.nvel[2] << " / " << b.nvel[0] << " " << b.nvel[2];
            ASSERT_TRUE(SameBits(a.vel, b.vel));
            ASSERT_TRUE(SameBits(a.npos, b.npos))
                << a.npos[0] << " " << a.npos[2] << " / " << b.npos[0] << " " << b.npos[2];
            crowded += a.nneis >= 5;
            replanned += a.targetReplan;
            partial += a.partial;
        }
    }
    // The run packed the agents, left some with paths short of their targets, and had
    // those plan again.
    EXPECT_GT(crowded, 1000);
    EXPECT_GT(partial, 100);
    EXPECT_GT(replanned, 100);
}

}  // namespace
}  // namespace engine::test
