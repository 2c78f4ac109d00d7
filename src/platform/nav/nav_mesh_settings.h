#pragma once
// NavMeshSettings: the scene's choice of what its navigation mesh is baked from. One per
// scene: the mesh is baked from the scene's static colliders (no rigid body on or above
// them, not triggers) on `layers`, before the scene's first frame. An empty `layers`
// list takes every layer; a name no layer has is reported when the mesh is baked.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/nav/nav_bake_settings.h"

namespace engine {

class TypeRegistry;

class NavMeshSettings final : public Component {
public:
    std::vector<std::string> layers;  // names of the layers walked on and around
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;
    float agentSlope = 45;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float maxWorldExtent = 2000;     // metres from the origin; colliders beyond are left out
    long long maxCells = 4'000'000;  // the largest grid a bake may build

    // What a bake for this scene uses; unknown layer names are logged.
    NavBakeSettings bakeSettings() const;

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
