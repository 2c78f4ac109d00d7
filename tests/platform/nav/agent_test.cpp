/*
 * Walks agents over a navigation mesh frame by frame and checks where they go, how they turn and
 * when their path is planned, kept or dropped. SetDestination only accepts or refuses a target;
 * the planning and walking happen in the following Step, which then moves and turns the object
 * unless those updates are switched off. An agent thus has two positions, the simulated
 * nextPosition and the object's transform, and several tests pull them apart on purpose. Tests
 * that loop over cases destroy their agent at the end of each, so the next one walks alone.
 */
#include <gtest/gtest.h>

#include "nav_fixture.h"
#include "platform/physics/rigidbody.h"

namespace engine::test {
namespace {

using NavAgentTest = NavTest;

// Ignores height, because an agent on the mesh may stand a little above or below the floor the
// targets are given on.
float FlatDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST_F(NavAgentTest, WalksToThePointAndStopsWithinItsStoppingDistance) {
    struct Case {
        float stoppingDistance;
    };
    for (const Case c : {Case{0}, Case{1.5f}}) {
        SCOPED_TRACE(c.stoppingDistance);
        auto* agent = Agent("Walker", {-6, 0, -6});
        agent->SetStoppingDistance(c.stoppingDistance);
        const Vector3 target{6, 0, 5};
        ASSERT_TRUE(agent->SetDestination(target));
        // The path counts as present from the moment the target is accepted, even though no frame
        // has planned it yet.
        EXPECT_TRUE(agent->hasPath());
        EXPECT_TRUE(agent->pathPending()) << "the crowd plans it in the next frame";
        EXPECT_FLOAT_EQ(agent->destination().x, 6);

        // The limit is 20 s, so a result below it is read as arrival.
        const float taken = WalkUntilStill(*agent, 20);
        const Vector3 at = agent->transform().position();
        EXPECT_LT(taken, 20) << "it arrives";
        // A lower bound on the walking time. The straight line is about 16.3 m; at a speed of 3.5
        // that is 4.65 s, less 0.43 s for a stopping distance of 1.5 and 0.5 s of slack, so at
        // least 3.72 s.
        EXPECT_GT(taken, Vector3::Distance({-6, 0, -6}, target) / agent->speed() - c.stoppingDistance / 3.5f - 0.5f)
            << "not faster than its speed";
        EXPECT_LE(FlatDistance(at, target), c.stoppingDistance + 0.1f);
        EXPECT_NEAR(at.y, 0, 0.15f) << "on the floor";
        EXPECT_TRUE(agent->hasPath()) << "the path stays after arriving";
        EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.1f);
        // The target lies towards +x and +z, so facing it gives a sum near 1.4, and facing away
        // gives about -1.4.
        EXPECT_GT(agent->transform().forward().x + agent->transform().forward().z, 0.5f) << "it faces where it went";

        StepSeconds(2);
        EXPECT_LT(Vector3::Distance(agent->transform().position(), at), 0.02f) << "and stays stopped";
        // Left standing at the target, this agent would be in the way of the next case's agent,
        // since agents keep apart.
        runtime().DestroyImmediate(&agent->gameObject());
    }
}

TEST_F(NavAgentTest, WalksAroundAWallAndKeepsApartFromOthers) {
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    auto* first = Agent("First", {0, 0, -6});
    auto* second = Agent("Second", {0.3f, 0, -5});
    ASSERT_TRUE(first->SetDestination({0, 0, 6}));
    ASSERT_TRUE(second->SetDestination({0, 0, 6}));
    float closest = 100;
    bool crossedInside = false;
    // 15 seconds at 60 frames a second, sampled each frame so that a brief touch or crossing is
    // not missed.
    for (int i = 0; i < 60 * 15; ++i) {
        Step();
        const Vector3 a = first->transform().position(), b = second->transform().position();
        closest = std::min(closest, FlatDistance(a, b));
        // The wall's own footprint: 12 m wide and 0.5 m thick, centred on the origin. Skipping
        // over it unseen would take a move of 0.5 m in a single frame.
        if (std::abs(a.z) < 0.25f && std::abs(a.x) < 6) crossedInside = true;
    }
    EXPECT_FALSE(crossedInside) << "never through the wall";
    // Both agents want the same point and only one can stand on it, so the first may end about a
    // body's width, 1 m, away.
    EXPECT_LT(FlatDistance(first->transform().position(), {0, 0, 6}), 1.2f);
    EXPECT_GT(closest, 0.6f) << "two agents of radius 0.5 keep roughly apart";
}

TEST_F(NavAgentTest, AnAgentOffTheMeshIsSnappedWhenCloseAndWarnsWhenFar) {
    auto* close = Agent("Close", {10.2f, 0.8f, 3});  // just past the floor's edge, a little above it
    auto* far = Agent("Far", {60, 0, 60});
    // The warning and the snap are checked after one frame; the 30 frames further down then show
    // that the warning is not repeated.
    Step();
    EXPECT_TRUE(close->isOnNavMesh());
    const Vector3 snapped = close->transform().position();
    EXPECT_LT(snapped.x, 10);
    EXPECT_NEAR(snapped.y, 0, 0.15f);
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "not close enough to the navigation mesh"));
    EXPECT_EQ(logs().Count(LogLevel::Warning), 1) << "once, not every frame";
    EXPECT_FALSE(far->SetDestination({0, 0, 0}));
    Step(30);
    // Compared exactly: an agent off the mesh must not move its object at all, not even by
    // rounding.
    EXPECT_EQ(far->transform().position(), (Vector3{60, 0, 60}));
    EXPECT_EQ(logs().Count(LogLevel::Warning), 1);
    EXPECT_FALSE(close->SetDestination({200, 0, 200})) << "a target far off the mesh starts no path";
}

TEST_F(NavAgentTest, WarpAndResetPathDropThePath) {
    auto* agent = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    StepSeconds(1);
    // Makes sure it is really walking, so that the checks after Warp show a moving agent being
    // halted.
    EXPECT_GT(agent->velocity().magnitude(), 1);

    ASSERT_TRUE(agent->Warp({3, 0, 7}));
    // No Step in between: Warp drops the path and moves both positions at once.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(FlatDistance(agent->transform().position(), {3, 0, 7}), 0.01f);
    EXPECT_LT(FlatDistance(agent->nextPosition(), {3, 0, 7}), 0.01f);
    StepSeconds(1);
    EXPECT_LT(FlatDistance(agent->transform().position(), {3, 0, 7}), 0.01f) << "no path: it stays";
    // A refused Warp leaves the agent usable, as the next SetDestination shows.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));

    ASSERT_TRUE(agent->SetDestination({-6, 0, 7}));
    StepSeconds(1);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    // Time to brake: ResetPath removes the path at once, but the speed is checked only after these
    // two seconds.
    StepSeconds(2);
    const Vector3 halted = agent->transform().position();
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    // The target was 9 m away and it walked for about a second, so well over 3 m must remain.
    EXPECT_GT(FlatDistance(halted, {-6, 0, 7}), 3) << "it stopped short, where it was";
    StepSeconds(1);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), halted), 0.01f);
}

TEST_F(NavAgentTest, WithUpdatePositionOffTheSimulatedPositionWalksOnAlone) {
    auto* agent = Agent("Walker", {-6, 0, 0});
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    StepSeconds(1);
    const Vector3 next = agent->nextPosition();
    EXPECT_GT(next.x, -5) << "the agent walks";
    EXPECT_FLOAT_EQ(agent->transform().position().x, -6) << "the object stays where code put it";
    StepSeconds(1);
    // Had the agent been pulled back to its object, which still stands at -6, it could not have
    // gained another metre.
    EXPECT_GT(agent->nextPosition().x, next.x + 1);

    // Code placing the object (a root-motion step) does not disturb the agent.
    agent->transform().SetPosition(next);
    // The object now stands where the agent was a second ago. If the agent followed it,
    // nextPosition would fall back to about next.x and the check below would fail.
    Step();
    EXPECT_GT(agent->nextPosition().x, next.x + 1);
    agent->SetUpdatePosition(true);
    EXPECT_FLOAT_EQ(agent->transform().position().x, agent->nextPosition().x) << "taken back, it jumps to the agent";
}

TEST_F(NavAgentTest, StoppedItBrakesAndHoldsThenGoesOn) {
    auto* agent = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    StepSeconds(1);
    agent->SetIsStopped(true);
    StepSeconds(1.5f);
    const Vector3 held = agent->transform().position();
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    StepSeconds(1);
    EXPECT_LT(Vector3::Distance(agent->transform().position(), held), 0.01f);
    // Unlike ResetPath, stopping keeps the path, which is why the walk resumes below without a new
    // SetDestination.
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);
    WalkUntilStill(*agent, 10);
    EXPECT_LT(FlatDistance(agent->transform().position(), {6, 0, 0}), 0.1f);
}

TEST_F(NavAgentTest, MovingTheObjectFromCodeTakesTheAgentAlong) {
    auto* agent = Agent("Walker", {-6, 0, 0});
    Step();
    agent->transform().SetPosition({4, 0, -4});
    // With position updates on, a transform changed by code wins: the agent moves to it instead of
    // writing its old position back.
    Step();
    EXPECT_LT(FlatDistance(agent->nextPosition(), {4, 0, -4}), 0.01f);
    EXPECT_LT(FlatDistance(agent->transform().position(), {4, 0, -4}), 0.01f);
}

TEST_F(NavAgentTest, DisabledItLeavesTheCrowdAndComesBackWhereItStands) {
    auto* agent = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    StepSeconds(1);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    // A disabled agent refuses a target, just as one off the mesh does.
    EXPECT_FALSE(agent->SetDestination({6, 0, 0}));
    const Vector3 left = agent->transform().position();
    StepSeconds(1);
    EXPECT_EQ(agent->transform().position(), left);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // It is back on the mesh without a Step, but the old path is not restored, so the caller has
    // to set the destination again.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->SetDestination({6, 0, 0}));
}

// A follower sets its destination every frame, a little from the last. The path is kept
// and its end moved (no new plan: pathPending stays false), and the walk is the one a
// single SetDestination gives; a far jump plans again.
TEST_F(NavAgentTest, ADestinationNudgedEveryFrameKeepsThePathAndArrivesAsOneWouldRoundAWall) {
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    const Vector3 start{0, 0, -6}, end{0, 0, 6};
    // Walks one agent from start to end and returns the seconds taken, about 20 if it never
    // arrives. plans counts the calls that left a plan pending, and crossed tells whether it was
    // seen inside the wall.
    auto walk = [&](bool nudged, int& plans, bool& crossed) {
        auto* agent = Agent("Follower", start);
        plans = 0;
        crossed = false;
        float t = 0;
        for (; t < 20; t += frameTime) {
            // From 2 m to the side, 2 cm a frame, then held at the end; or the end at once.
            const float x = nudged ? std::max(0.0f, 2 - t * 60 * 0.02f) : 0;
            if (nudged || t == 0) {
                // Read before SetDestination, which may change the path. The first call counts
                // although there is no distance yet; plans made within the last half metre are
                // left out.
                const bool walking = t == 0 || agent->remainingDistance() > 0.5f;
                EXPECT_TRUE(agent->SetDestination({end.x - x, 0, end.z}));
                // Has to be asked before Step, which carries out the pending plan and clears the
                // flag.
                if (walking && agent->pathPending()) ++plans;
            }
            Step();
            const Vector3 at = agent->transform().position();
            if (std::abs(at.z) < 0.25f && std::abs(at.x) < 6) crossed = true;
            // Both conditions matter: near the end but still moving, it could overshoot, and
            // standing still also describes the very first frames.
            if (FlatDistance(at, end) < 0.05f && agent->velocity().magnitude() < 0.01f) break;
        }
        runtime().DestroyImmediate(&agent->gameObject());
        return t;
    };
    int plansOnce = 0, plansNudged = 0;
    bool crossedOnce = false, crossedNudged = false;
    const float once = walk(false, plansOnce, crossedOnce);
    const float nudged = walk(true, plansNudged, crossedNudged);
    EXPECT_LT(once, 20) << "the single destination is reached";
    EXPECT_LT(nudged, 20) << "the nudged one too";
    EXPECT_FALSE(crossedOnce || crossedNudged) << "never through the wall";
    EXPECT_NEAR(nudged, once, 0.1f * once) << "the same walk round the wall";
    EXPECT_EQ(plansOnce, 1);
    // The end drifted 2 m in 100 nudges: a fresh plan each metre of drift, not each frame.
    EXPECT_GE(plansNudged, 2);
    // The first call plans once and 2 m of drift add about two more, so 3 is expected, with one
    // either way allowed.
    EXPECT_LE(plansNudged, 4);

    // A far jump is planned afresh.
    auto* agent = Agent("Follower", start);
    ASSERT_TRUE(agent->SetDestination({-6, 0, -6}));
    // Gives the first plan time to be carried out, so a pending path after the nudge could only
    // come from the nudge.
    StepSeconds(0.5f);
    ASSERT_TRUE(agent->SetDestination({-6.05f, 0, -6}));
    EXPECT_FALSE(agent->pathPending()) << "a nudge keeps the plan";
    ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
    EXPECT_TRUE(agent->pathPending()) << "a jump plans again";
    WalkUntilStill(*agent, 10);
    EXPECT_LT(FlatDistance(agent->transform().position(), {6, 0, -6}), 0.1f);
}

// A destination nudged back along the path it came by crosses polygons the corridor
// already holds: the path is cut there, not looped, so with nothing in the way the
// corners stay the straight line to the destination.
TEST_F(NavAgentTest, ADestinationNudgedBackTowardsTheAgentKeepsAStraightPath) {
    // Pillars on both sides cut the floor into many polygons along the way.
    for (int i = 0; i < 6; ++i) {
        // The two rows are staggered by 1.5 m and leave the middle free up to 2.5 m on either
        // side, so the straight way stays open for targets within 0.5 m of the centre line.
        Box("Pillar", {-3, 1, -7.5f + 3.0f * static_cast<float>(i)}, {1, 2, 1});
        Box("Pillar", {3, 1, -6 + 3.0f * static_cast<float>(i)}, {1, 2, 1});
    }
    auto* agent = Agent("Follower", {0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Step();
    Vector3 corners[16];
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        // Swings half a metre to each side while coming 4 cm closer each frame, from z = 8 down to
        // about 2 at the last nudge.
        const Vector3 target{0.5f * std::sin(i * 0.1f), 0, 8 - i * 0.04f};
        ASSERT_TRUE(agent->SetDestination(target));
        Step();
        const int count = agent->PathCorners(corners);
        if (count < 2) continue;
        float length = 0;
        for (int c = 1; c < count; ++c) length += Vector3::Distance(corners[c - 1], corners[c]);
        // Path length less the straight distance to its last corner: 0 for a straight path, while
        // 10.5 m of path over a 10 m gap would count as 0.5. A corridor that loops back shows up
        // here.
        worst = std::max(worst, length - FlatDistance(agent->nextPosition(), corners[count - 1]));
        EXPECT_LT(FlatDistance(corners[count - 1], target), 0.01f) << "the path ends at the destination";
    }
    EXPECT_LT(worst, 0.01f) << "metres of detour where nothing is in the way";
}

TEST_F(NavAgentTest, ItTurnsTowardsItsWalkAtItsAngularSpeed) {
    // Each frame's turn is the general one: at most angularSpeed a second towards the
    // look along the flat velocity, the shorter way, from any start (a tilted start too).
    struct Case {
        Vector3 startEuler;
        float angularSpeed;
    };
    // The walk heads about 53 degrees to the right of forward. From -135 the shorter way is 172
    // degrees to the left, 1.9 s at 90 a second, just inside the 2 s walked. 20000 allows 333
    // degrees a frame and must not overshoot; 0 must not turn at all.
    const Case cases[] = {{{0, 0, 0}, 120},     {{0, 180, 0}, 120}, {{0, -135, 0}, 90}, {{0, 90, 0}, 120},
                          {{0, 170, 0}, 20000}, {{0, -100, 0}, 0},  {{20, 30, 0}, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startEuler.y << " speed " << c.angularSpeed);
        auto* agent = Agent("Walker", {-6, 0, -4});
        agent->transform().SetRotation(Quaternion::Euler(c.startEuler));
        agent->SetAngularSpeed(c.angularSpeed);
        ASSERT_TRUE(agent->SetDestination({6, 0, 5}));
        float worst = 0;
        for (int i = 0; i < 120; ++i) {
            const Quaternion before = agent->transform().rotation();
            Step();
            const Vector3 v = agent->velocity();
            const Vector3 flat{v.x, 0, v.z};
            // Built from the rotation before the frame and the velocity after it. At 120 degrees a
            // second a frame may turn 2 degrees; below 0.01 m/s there is no usable direction and
            // the rotation must hold.
            const Quaternion expected =
                flat.sqrMagnitude() > 1e-4f
                    ? Quaternion::RotateTowards(before, Quaternion::LookRotation(flat), c.angularSpeed * frameTime)
                    : before;
            worst = std::max(worst, Quaternion::Angle(agent->transform().rotation(), expected));
        }
        EXPECT_LT(worst, 0.01f) << "degrees off the general turn";
        // With an angular speed of 0 it keeps its start rotation, so it cannot be asked to face
        // its walk. The bound of 0.99 allows about 8 degrees.
        if (c.angularSpeed > 0) {
            const Vector3 v = agent->velocity().normalized();
            EXPECT_GT(Vector3::Dot(agent->transform().forward(), {v.x, 0, v.z}), 0.99f) << "it ends facing its walk";
        }
        runtime().DestroyImmediate(&agent->gameObject());
    }
}

}  // namespace
}  // namespace engine::test
