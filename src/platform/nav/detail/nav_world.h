#pragma once
// The Detour objects behind one NavMesh. Only files of platform/nav include this.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/nav/detail/crowd.h"

namespace engine {

class Log;
class NavMeshAgent;
class Runtime;
struct NavBakeSettings;

namespace detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The crowd's steering for every agent: anticipate turns, steer around other agents,
// keep apart, and straighten paths; the avoidance quality the crowd calls "good".
constexpr unsigned char kCrowdUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                            DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kCrowdAvoidanceType = 2;
constexpr float kCrowdMaxAgentRadius = 2;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr unsigned short kWalkableFlag = 1;

struct NavWorld {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    std::unique_ptr<Crowd> crowd;
    int crowdCapacity = 0;
    dtQueryFilter filter;
    std::vector<NavMeshAgent*> agents;  // enabled agents on shown objects, in joining order
    dtPolyRef polys[kMaxPathPolys];     // query scratch
    float straight[kMaxPathPolys * 3];
};

// Bakes a Detour mesh from the static colliders of the runtime's loaded scenes; null when
// nothing walkable came out (the reason is logged).
dtNavMesh* BakeNavMesh(Runtime& runtime, const NavBakeSettings& settings);

// Sets up a crowd for `mesh` the way the service steers its agents; false on failure.
// DetourCrowd's own, set up the same way, is what the tests and the benchmark hold ours to.
bool InitCrowd(Crowd& crowd, int capacity, dtNavMesh& mesh);
bool InitCrowd(dtCrowd& crowd, int capacity, dtNavMesh& mesh);
// The avoidance of each of the crowd's four qualities, as InitCrowd sets them.
inline dtObstacleAvoidanceParams CrowdAvoidance(const dtObstacleAvoidanceParams& defaults, int quality) {
    const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};  // divisions, rings, depth
    dtObstacleAvoidanceParams p = defaults;
    p.velBias = 0.5f;
    p.adaptiveDivs = levels[quality][0];
    p.adaptiveRings = levels[quality][1];
    p.adaptiveDepth = levels[quality][2];
    return p;
}
// The crowd parameters of an agent with these settings.
dtCrowdAgentParams CrowdParams(float radius, float height, float speed, float acceleration);

inline void ToDetour(const Vector3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

// Installs the counting allocator for Recast and Detour (once per process).
void InstallNavAllocator();

}  // namespace detail
}  // namespace engine
