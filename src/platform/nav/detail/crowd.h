#pragma once
// The agents' crowd: DetourCrowd's steering, step for step (path requests and replans,
// corridors, walls, neighbours, anticipated turns, separation, avoidance, integration,
// collisions), on Detour's own corridor, boundary, path queue and mesh query, with its
// agent record, so that an agent moves exactly as in DetourCrowd. Two of its steps are
// our own and cheaper in a packed crowd, with the same results: the neighbour search
// (DetourCrowd's grid checks each agent it finds against all it found before, 32 deep)
// and the avoidance's sampling (ObstacleAvoidance). Off-mesh links are not followed: the
// bake makes none.

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/detail/obstacle_avoidance.h"

namespace engine::detail {

class Crowd {
public:
    Crowd() = default;
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd();

    // Room for `maxAgents`, none larger than `maxAgentRadius`; false when Detour's parts
    // cannot be set up on `mesh`.
    bool Init(int maxAgents, float maxAgentRadius, dtNavMesh& mesh);

    // The index of a new agent placed on the mesh nearest `pos`, or -1 when all slots are taken.
    int AddAgent(const float* pos, const dtCrowdAgentParams& params);
    void RemoveAgent(int index);
    void UpdateAgentParameters(int index, const dtCrowdAgentParams& params);
    bool RequestMoveTarget(int index, dtPolyRef ref, const float* pos);
    bool ResetMoveTarget(int index);
    void Update(float dt);

    const dtCrowdAgent* Agent(int index) const { return &agents_[index]; }
    dtCrowdAgent* EditableAgent(int index) { return &agents_[index]; }
    dtQueryFilter& Filter(int type) { return filters_[type]; }
    const dtObstacleAvoidanceParams& AvoidanceParams(int type) const { return avoidanceParams_[type]; }
    void SetAvoidanceParams(int type, const dtObstacleAvoidanceParams& params) { avoidanceParams_[type] = params; }

private:
    // The neighbour grid: as DetourCrowd's, square cells holding each agent's box, and a
    // query that returns the same agents in the same order; it knows an agent already
    // found by a mark rather than by looking through the ones before.
    struct Grid {
        struct Item {
            std::uint16_t id;
            std::int16_t x, y;
            std::uint16_t next;
        };
        float invCellSize = 0;
        std::vector<Item> pool;
        std::vector<std::uint16_t> buckets;
        int poolHead = 0;
        std::vector<std::uint32_t> found;  // per id: the query that last found it
        std::uint32_t query = 0;
        void Init(int poolSize, float cellSize, int maxIds);
        void Clear();
        void Add(std::uint16_t id, float minx, float miny, float maxx, float maxy);
        int Query(float minx, float miny, float maxx, float maxy, std::uint16_t* ids, int maxIds);
    };

    // Whether the agent walks a path to a target (not standing, not driven by velocity).
    static bool Following(const dtCrowdAgent& a) {
        return a.targetState != DT_CROWDAGENT_TARGET_NONE && a.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    }
    int IndexOf(const dtCrowdAgent* agent) const { return static_cast<int>(agent - agents_.get()); }
    // The path upkeep (crowd_paths.cpp).
    void RequestReplan(int index, dtPolyRef ref, const float* pos);
    void CheckPathValidity(int count, float dt);
    void UpdateMoveRequests();
    void UpdateTopologyOptimization(int count, float dt);
    int Neighbours(const dtCrowdAgent& agent, dtCrowdNeighbour* result);

    int maxAgents_ = 0;
    float placement_[3] = {0, 0, 0};          // how far around a point an agent looks for the mesh
    std::unique_ptr<dtCrowdAgent[]> agents_;  // Detour's record: a corridor cannot be copied
    std::vector<dtCrowdAgent*> active_;
    std::vector<dtPolyRef> pathResult_;
    dtPathQueue pathQueue_;
    dtNavMeshQuery* query_ = nullptr;
    Grid grid_;
    ObstacleAvoidance avoidance_;
    dtObstacleAvoidanceParams avoidanceParams_[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS] = {};
    dtQueryFilter filters_[DT_CROWD_MAX_QUERY_FILTER_TYPE];
};

}  // namespace engine::detail
