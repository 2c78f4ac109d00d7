/*
 * Looks the navigation types up in a type registry and then drives a live agent through the
 * entries found, by name and with Json values instead of direct calls. RegisterNavTypes has to
 * fill the registry before Find is asked.
 */
#include <gtest/gtest.h>

#include "nav_fixture.h"
#include "platform/scene_io/load_context.h"
#include "platform/scene_io/type_registry.h"

namespace engine::test {
namespace {

using NavRegistryTest = NavTest;

TEST_F(NavRegistryTest, ScenesAndScriptsReachTheAgentAndTheSettings) {
    TypeRegistry registry;
    RegisterNavTypes(registry);
    const TypeInfo* agentType = registry.Find("NavMeshAgent");
    const TypeInfo* settingsType = registry.Find("NavMeshSettings");
    ASSERT_TRUE(agentType && settingsType);
    for (const char* name : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
                             "updatePosition", "updateRotation", "isStopped", "nextPosition", "velocity"})
        EXPECT_TRUE(agentType->FindField(name) && !agentType->FindField(name)->readOnly) << name;
    // These report the agent's state and must be marked read-only, unlike the group above.
    for (const char* name : {"destination", "desiredVelocity", "remainingDistance", "hasPath", "pathPending",
                             "isOnNavMesh", "steeringTarget"})
        EXPECT_TRUE(agentType->FindField(name) && agentType->FindField(name)->readOnly) << name;
    for (const char* name : {"SetDestination", "Warp", "ResetPath"})
        EXPECT_FALSE(agentType->FindOperations(name).empty()) << name;
    for (const char* name : {"layers", "agentRadius", "agentHeight", "agentClimb", "agentSlope", "cellSize"})
        EXPECT_TRUE(settingsType->FindField(name)) << name;

    auto* agent = Agent("Walker", {-5, 0, 0});
    LoadContext context(runtime());
    agentType->FindField("stoppingDistance")->set(agent, Json(0.5), context);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.5f);
    // The outer array is the argument list, the inner one its single argument, the point (5, 0,
    // 0).
    const Json went = agentType->FindOperations("SetDestination")[0]->invoke(agent, Json::array({{5, 0, 0}}), context);
    EXPECT_EQ(went, Json(true));
    // No step has run since the call, so the path is expected as soon as the operation returns.
    EXPECT_EQ(agentType->FindField("hasPath")->get(agent), Json(true));
}

}  // namespace
}  // namespace engine::test
