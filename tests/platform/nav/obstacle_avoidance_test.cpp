// The crowd's velocity sampler against Detour's own, on the same obstacles: it must pick
// the very same velocity (bit for bit) after trying the same number of candidates, over
// many random crowds of circles and walls, moving and standing, overlapping or not.

#include <gtest/gtest.h>

#include <DetourObstacleAvoidance.h>

#include <cstring>
#include <random>

#include "platform/nav/detail/nav_world.h"
#include "platform/nav/detail/obstacle_avoidance.h"

namespace engine::detail {
namespace {

TEST(ObstacleAvoidanceTest, PicksTheVelocityDetoursSamplerPicks) {
    // The crowd's four qualities (an even number of directions leaves a candidate to
    // whatever Detour's stack held, so there is nothing to hold it to).
    dtObstacleAvoidanceParams qualities[4];
    for (int i = 0; i < 4; ++i) qualities[i] = CrowdAvoidance(DetourAvoidanceDefaults(), i);
    dtObstacleAvoidanceQuery theirs;
    ASSERT_TRUE(theirs.init(6, 8));
    ObstacleAvoidance ours;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> near(-2.5f, 2.5f), speed(-3.5f, 3.5f), chance(0, 1);
    int moved = 0, stood = 0;
    for (int round = 0; round < 4000; ++round) {
        const float pos[3] = {near(random), chance(random) < 0.8f ? 0.0f : 0.3f, near(random)};
        const bool standing = chance(random) < 0.4f;
        const float vel[3] = {standing ? 0.0f : speed(random), 0, standing ? 0.0f : speed(random)};
        const float dvel[3] = {standing ? 0.0f : speed(random), 0, standing ? 0.0f : speed(random)};
        theirs.reset();
        ours.Reset();
        const int circles = static_cast<int>(chance(random) * 7);  // up to six, the crowd's neighbours
        for (int i = 0; i < circles; ++i) {
            // Some right on the agent, some overlapping it, most around it.
            const float spread = i == 0 && round % 7 == 0 ? 0.0f : (i % 3 == 0 ? 0.5f : 1.5f);
            const float at[3] = {pos[0] + near(random) * spread, pos[1], pos[2] + near(random) * spread};
            const bool still = chance(random) < 0.5f;
            const float v[3] = {still ? 0.0f : speed(random), 0, still ? 0.0f : speed(random)};
            const float dv[3] = {still ? 0.0f : speed(random), 0, still ? 0.0f : speed(random)};
            theirs.addCircle(at, 0.35f, v, dv);
            ours.AddCircle(at, 0.35f, v, dv);
        }
        const int segments = static_cast<int>(chance(random) * 9);
        for (int i = 0; i < segments; ++i) {
            // Walls near the agent; now and then one it stands on.
            float p[3] = {pos[0] + near(random), 0, pos[2] + near(random)};
            float q[3] = {p[0] + near(random), 0, p[2] + near(random)};
            if (i == 0 && round % 5 == 0) p[0] = pos[0], p[2] = pos[2];
            theirs.addSegment(p, q);
            ours.AddSegment(p, q);
        }
        const dtObstacleAvoidanceParams& params = qualities[round % 4];
        const float vmax = chance(random) < 0.1f ? 0.0f : 3.5f;
        float expected[3], got[3];
        const int expectedTried = theirs.sampleVelocityAdaptive(pos, 0.35f, vmax, vel, dvel, expected, &params);
        const int tried = ours.SampleVelocityAdaptive(pos, 0.35f, vmax, vel, dvel, got, params);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << circles << " circles, " << segments
                                        << " walls");
        ASSERT_EQ(tried, expectedTried);
        ASSERT_EQ(std::memcmp(got, expected, sizeof got), 0)
            << got[0] << ", " << got[2] << " against " << expected[0] << ", " << expected[2];
        (got[0] == 0 && got[2] == 0 ? stood : moved)++;
    }
    // The cases chose both ways.
    EXPECT_GT(moved, 1000);
    EXPECT_GT(stood, 100);
}

}  // namespace
}  // namespace engine::detail
