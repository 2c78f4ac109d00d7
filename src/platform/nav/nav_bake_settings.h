#pragma once
// How a navigation mesh is baked: which static colliders count and the agent it is
// shaped for. Held by a scene's NavMeshSettings; benchmarks and tools pass one directly.

#include "platform/core/layers.h"

namespace engine {

struct NavBakeSettings {
    int layerMask = Layers::AllLayers;  // static colliders on these layers are walked on and around
    float agentRadius = 0.5f;           // metres kept from walls
    float agentHeight = 2;              // clearance needed under ceilings
    float agentClimb = 0.4f;            // highest step walked up
    float agentSlope = 45;              // steepest walkable slope, degrees
    float cellSize = 0.2f;              // horizontal voxel size (smaller: finer and slower)
    float cellHeight = 0.1f;            // vertical voxel size
    float minRegionArea = 2;            // square metres; smaller islands are dropped
    // The bake's bounds. The levels fit in a few hundred metres; a collider reaching
    // beyond maxWorldExtent metres from the origin on any axis is left out (with a
    // warning naming it), and a set of colliders needing more than maxCells grid cells
    // gives no mesh (with an error), rather than a bake that eats the machine.
    float maxWorldExtent = 2000;
    long long maxCells = 4'000'000;
};

}  // namespace engine
