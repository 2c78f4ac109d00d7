#pragma once
// The fixture of the navigation tests: a 20 x 20 m floor with its top at y = 0, a scene
// NavMeshSettings, and helpers to place walls and agents.

#include "platform/core/layers.h"
#include "platform/nav/nav.h"
#include "platform/physics/box_collider.h"
#include "support/world_fixture.h"

namespace engine::test {

class NavTest : public WorldFixture {
protected:
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        settings = MakeWith<NavMeshSettings>("Navigation");
    }

    NavMeshAgent* Agent(const char* name, const Vector3& position) {
        GameObject* object = Make(name);
        object->transform().SetPosition(position);
        return object->AddComponent<NavMeshAgent>();
    }
    NavMesh& nav() { return NavMesh::Of(runtime()); }
    // Steps until the agent has arrived and stopped, or `seconds` ran out; the seconds taken.
    float WalkUntilStill(NavMeshAgent& agent, float seconds) {
        float t = 0;
        for (; t < seconds; t += frameTime) {
            Step();
            if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() + 0.05f &&
                agent.velocity().magnitude() < 0.01f)
                break;
        }
        return t;
    }

    NavMeshSettings* settings = nullptr;
};

}  // namespace engine::test
