// The crowd's agents and its frame: neighbours, corners, steering, avoidance, integration
// and collisions (the path upkeep is in crowd_paths.cpp, the neighbour grid in
// crowd_grid.cpp).

#include "platform/nav/detail/crowd.h"

#include <DetourCommon.h>

#include <cmath>
#include <cstring>

namespace engine::detail {

namespace {

// DetourCrowd's own settings, so that every step does what its step does.
constexpr int kMaxPathQueueNodes = 4096;
constexpr int kMaxCommonNodes = 512;
// The shared result buffer, the queue's paths and each agent's corridor are all sized by this one
// number, so a path that fits one of them fits the others.
constexpr int kMaxPathResult = 256;
constexpr int kMaxQueried = 32;  // agents a neighbour search looks at
constexpr float kCollisionResolveFactor = 0.7f;

// The distance is capped at range. While the last corner known is not the end of the path the
// answer is range itself, so the ratio the caller takes is 1 and the agent keeps its full speed.
float DistanceToGoal(const dtCrowdAgent& a, float range) {
    if (!a.ncorners) return range;
    const bool endOfPath = (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (endOfPath) return dtMin(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), range);
    return range;
}

// Towards the first corner, bent towards the second so the turn starts early.
void SmoothSteerDirection(const dtCrowdAgent& a, float* dir) {
    if (!a.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = &a.cornerVerts[0];
    // With a single corner p1 is p0 again, and the formula below then only halves dir0, which the
    // normalising undoes: the agent heads straight for the corner.
    const float* p1 = &a.cornerVerts[dtMin(1, a.ncorners - 1) * 3];
    float dir0[3], dir1[3];
    dtVsub(dir0, p0, a.npos);
    dtVsub(dir1, p1, a.npos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    // Half of len0 is taken off along the direction of the second corner. With the agent at (0,
    // 0), corners at (4, 0) and (4, 3) in x and z, dir1 is (0.8, 0.6) and the result (2.4, -1.2)
    // before normalising, so the agent swings wide on the side away from the second corner.
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

void StraightSteerDirection(const dtCrowdAgent& a, float* dir) {
    if (!a.ncorners) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    dtVsub(dir, &a.cornerVerts[0], a.npos);
    dir[1] = 0;
    dtVnormalize(dir);
}

// Keeps the nearest `maxNeis`, nearest first; a tie goes in front of the ones it ties.
int AddNeighbour(int idx, float dist, dtCrowdNeighbour* neis, int nneis, int maxNeis) {
    dtCrowdNeighbour* nei = nullptr;
    if (!nneis) {
        nei = &neis[nneis];
    } else if (dist >= neis[nneis - 1].dist) {
        // A candidate as far as the last entry or farther goes behind it, and is dropped when the
        // list is full.
        if (nneis >= maxNeis) return nneis;
        nei = &neis[nneis];
    } else {
        int i = 0;
        while (i < nneis && dist > neis[i].dist) ++i;
        const int tgt = i + 1;
        // A full list loses its farthest entry here. With 6 of 6 used and i = 2, entries 2 to 4
        // move to 3 to 5 and the old entry 5 is overwritten; with i = 5 nothing moves and the new
        // one replaces it.
        const int n = dtMin(nneis - i, maxNeis - tgt);
        if (n > 0) std::memmove(&neis[tgt], &neis[i], sizeof(dtCrowdNeighbour) * static_cast<std::size_t>(n));
        nei = &neis[i];
    }
    *nei = {};
    nei->idx = idx;
    nei->dist = dist;
    return dtMin(nneis + 1, maxNeis);
}

// Towards the new velocity within the acceleration, then a step along it.
void Integrate(dtCrowdAgent& a, float dt) {
    // The most the velocity may change in this step: an acceleration of 8 over 0.05 s allows 0.4,
    // and a larger change is shortened to that without turning it.
    const float maxDelta = a.params.maxAcceleration * dt;
    float dv[3];
    dtVsub(dv, a.nvel, a.vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(a.vel, a.vel, dv);
    if (dtVlen(a.vel) > 0.0001f)
        dtVmad(a.npos, a.npos, a.vel, dt);
    else
        dtVset(a.vel, 0, 0, 0);
}

}  // namespace

// --- agents ------------------------------------------------------------------------------------

Crowd::~Crowd() { dtFreeNavMeshQuery(query_); }

// Must succeed before any other call, as the agents, the grid and the query are made here. False
// means that the path queue, a corridor or the query could not be set up.
bool Crowd::Init(int maxAgents, float maxAgentRadius, dtNavMesh& mesh) {
    maxAgents_ = maxAgents;
    // Wider than an agent, as it also finds the mesh again for an agent pushed off it.
    dtVset(placement_, maxAgentRadius * 2.0f, maxAgentRadius * 1.5f, maxAgentRadius * 2.0f);
    // An agent's box is at most two radii wide and a cell is three, so the box touches at most 2 x
    // 2 cells; hence four pool entries for each agent. This holds only while no agent's radius
    // exceeds maxAgentRadius.
    grid_.Init(maxAgents * 4, maxAgentRadius * 3, maxAgents);
    for (dtObstacleAvoidanceParams& p : avoidanceParams_) p = DetourAvoidanceDefaults();
    pathResult_.assign(kMaxPathResult, 0);
    if (!pathQueue_.init(kMaxPathResult, kMaxPathQueueNodes, &mesh)) return false;
    // Zeroed, as DetourCrowd makes them: a new agent keeps what its slot held before.
    agents_.reset(new dtCrowdAgent[static_cast<std::size_t>(maxAgents)]());
    active_.assign(static_cast<std::size_t>(maxAgents), nullptr);
    for (int i = 0; i < maxAgents; ++i) {
        agents_[i].active = false;
        // Each corridor gets its buffer once, here; AddAgent only resets the corridor when a slot
        // is used again.
        if (!agents_[i].corridor.init(kMaxPathResult)) return false;
    }
    // Mostly local searches: a small node pool does.
    dtFreeNavMeshQuery(query_);
    query_ = dtAllocNavMeshQuery();
    return query_ && !dtStatusFailed(query_->init(&mesh, kMaxCommonNodes));
}

// Takes the lowest free slot and returns its index, or -1 when all are taken. An agent with no
// polygon near it still gets a slot, but in the invalid state, which the steering and moving steps
// of Update pass over.
int Crowd::AddAgent(const float* pos, const dtCrowdAgentParams& params) {
    int index = -1;
    for (int i = 0; i < maxAgents_; ++i)
        if (!agents_[i].active) {
            index = i;
            break;
        }
    if (index < 0) return -1;
    dtCrowdAgent& a = agents_[index];
    a.params = params;
    float nearest[3];
    dtPolyRef ref = 0;
    dtVcopy(nearest, pos);
    if (dtStatusFailed(query_->findNearestPoly(pos, placement_, &filters_[a.params.queryFilterType], &ref, nearest))) {
        dtVcopy(nearest, pos);
        ref = 0;
    }
    // Drops the path left by the slot's previous agent, leaving a corridor of the one polygon
    // found.
    a.corridor.reset(ref, nearest);
    a.boundary.reset();
    a.partial = false;
    a.topologyOptTime = 0;
    a.targetReplanTime = 0;
    a.nneis = 0;
    dtVset(a.dvel, 0, 0, 0);
    dtVset(a.nvel, 0, 0, 0);
    dtVset(a.vel, 0, 0, 0);
    dtVcopy(a.npos, nearest);
    a.desiredSpeed = 0;
    a.state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    a.targetState = DT_CROWDAGENT_TARGET_NONE;
    a.active = true;
    return index;
}

// Only the flag is cleared. The next AddAgent may hand out the same slot, so the caller must
// forget the index.
void Crowd::RemoveAgent(int index) {
    if (index >= 0 && index < maxAgents_) agents_[index].active = false;
}

void Crowd::UpdateAgentParameters(int index, const dtCrowdAgentParams& params) {
    if (index >= 0 && index < maxAgents_) agents_[index].params = params;
}

// Only records the wish; the path is looked for during Update. False means a bad index or a null
// polygon, and the old target then stays.
bool Crowd::RequestMoveTarget(int index, dtPolyRef ref, const float* pos) {
    if (index < 0 || index >= maxAgents_ || !ref) return false;
    dtCrowdAgent& a = agents_[index];
    a.targetRef = ref;
    dtVcopy(a.targetPos, pos);
    // Lets go of a search still queued for the previous target, so that its result is not taken
    // for this one.
    a.targetPathqRef = DT_PATHQ_INVALID;
    a.targetReplan = false;
    a.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    return true;
}

bool Crowd::ResetMoveTarget(int index) {
    if (index < 0 || index >= maxAgents_) return false;
    dtCrowdAgent& a = agents_[index];
    a.targetRef = 0;
    dtVset(a.targetPos, 0, 0, 0);
    // Update leaves dvel alone for an agent without a target, so without this line the agent would
    // go on walking at its last desired velocity.
    dtVset(a.dvel, 0, 0, 0);
    a.targetPathqRef = DT_PATHQ_INVALID;
    a.targetReplan = false;
    a.targetState = DT_CROWDAGENT_TARGET_NONE;
    return true;
}

// Needs the grid filled for this frame. The entries written hold positions in active_, not slots,
// and squared distances, which sort the same way and save a root.
int Crowd::Neighbours(const dtCrowdAgent& agent, dtCrowdNeighbour* result) {
    const float range = agent.params.collisionQueryRange;
    std::uint16_t ids[kMaxQueried];
    const int found = grid_.Query(agent.npos[0] - range, agent.npos[2] - range, agent.npos[0] + range,
                                  agent.npos[2] + range, ids, kMaxQueried);
    int n = 0;
    for (int i = 0; i < found; ++i) {
        const dtCrowdAgent* other = active_[ids[i]];
        if (other == &agent) continue;
        float diff[3];
        dtVsub(diff, agent.npos, other->npos);
        // Agents whose heights do not overlap, such as those on another floor, are no neighbours:
        // two agents 2 high stop counting once they are 2 apart vertically.
        if (std::fabs(diff[1]) >= (agent.params.height + other->params.height) / 2.0f) continue;
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        // The grid answers by whole cells, so it also returns agents outside the range.
        if (distSqr > dtSqr(range)) continue;
        n = AddNeighbour(ids[i], distSqr, result, n, DT_CROWDAGENT_MAX_NEIGHBOURS);
    }
    return n;
}

// Each steering step runs for the whole crowd before the next starts. Avoidance reads the
// neighbours' dvel and vel, so every dvel must be set and no velocity integrated by then;
// otherwise the result would depend on the order of the slots.
void Crowd::Update(float dt) {
    int count = 0;
    for (int i = 0; i < maxAgents_; ++i)
        if (agents_[i].active) active_[static_cast<std::size_t>(count++)] = &agents_[i];
    const auto each = [&](auto&& step) {
        for (int i = 0; i < count; ++i) {
            dtCrowdAgent& a = *active_[static_cast<std::size_t>(i)];
            if (a.state == DT_CROWDAGENT_STATE_WALKING) step(a);
        }
    };

    CheckPathValidity(count, dt);
    UpdateMoveRequests();
    UpdateTopologyOptimization(count, dt);

    // The ids are positions in active_, which shift as agents come and go, so the grid is built
    // anew each frame. Agents that are not walking go in too: they do not move here, but others
    // steer round them.
    grid_.Clear();
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent& a = *active_[static_cast<std::size_t>(i)];
        const float r = a.params.radius;
        grid_.Add(static_cast<std::uint16_t>(i), a.npos[0] - r, a.npos[2] - r, a.npos[0] + r, a.npos[2] + r);
    }

    // The walls near each agent, gathered again once it has walked a quarter of its range,
    // and its neighbours.
    each([&](dtCrowdAgent& a) {
        const dtQueryFilter& filter = filters_[a.params.queryFilterType];
        const float updateThr = a.params.collisionQueryRange * 0.25f;
        if (dtVdist2DSqr(a.npos, a.boundary.getCenter()) > dtSqr(updateThr) || !a.boundary.isValid(query_, &filter))
            a.boundary.update(a.corridor.getFirstPoly(), a.npos, a.params.collisionQueryRange, query_, &filter);
        a.nneis = Neighbours(a, a.neis);
        // From positions in active_ to slots, as the steps below look the neighbours up in
        // agents_.
        for (int j = 0; j < a.nneis; ++j) a.neis[j].idx = IndexOf(active_[static_cast<std::size_t>(a.neis[j].idx)]);
    });

    // The corners to steer for, cutting to the second where it is in view.
    each([&](dtCrowdAgent& a) {
        if (!Following(a)) return;
        const dtQueryFilter& filter = filters_[a.params.queryFilterType];
        a.ncorners = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS,
                                            query_, &filter);
        if ((a.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && a.ncorners > 0) {
            const float* target = &a.cornerVerts[dtMin(1, a.ncorners - 1) * 3];
            // The corners are not searched again after this, so a shortened corridor changes the
            // steering only from the next frame on.
            a.corridor.optimizePathVisibility(target, a.params.pathOptimizationRange, query_, &filter);
        }
    });

    // The desired velocity: along the path, slowing at its end, pushed off the neighbours.
    each([&](dtCrowdAgent& a) {
        if (a.targetState == DT_CROWDAGENT_TARGET_NONE) return;
        float dvel[3] = {0, 0, 0};
        if (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            // In this mode targetPos holds a velocity, not a place.
            dtVcopy(dvel, a.targetPos);
            a.desiredSpeed = dtVlen(a.targetPos);
        } else {
            if (a.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
                SmoothSteerDirection(a, dvel);
            else
                StraightSteerDirection(a, dvel);
            const float slowDownRadius = a.params.radius * 2;
            // With a radius of 0.5 the slowing starts 1 unit before the end, and at 0.25 the agent
            // wants a quarter of its top speed. desiredSpeed itself stays at the maximum.
            const float speedScale = DistanceToGoal(a, slowDownRadius) / slowDownRadius;
            a.desiredSpeed = a.params.maxSpeed;
            dtVscale(dvel, dvel, a.desiredSpeed * speedScale);
        }
        if (a.params.updateFlags & DT_CROWD_SEPARATION) {
            const float separationDist = a.params.collisionQueryRange;
            const float invSeparationDist = 1.0f / separationDist;
            const float separationWeight = a.params.separationWeight;
            float w = 0;
            float disp[3] = {0, 0, 0};
            for (int j = 0; j < a.nneis; ++j) {
                const dtCrowdAgent& nei = agents_[a.neis[j].idx];
                float diff[3];
                dtVsub(diff, a.npos, nei.npos);
                diff[1] = 0;
                const float distSqr = dtVlenSqr(diff);
                // Agents at the same spot give no direction to push in, and dist would be divided
                // by below.
                if (distSqr < 0.00001f || distSqr > dtSqr(separationDist)) continue;
                const float dist = std::sqrt(distSqr);
                // The push fades with the square of the distance: full weight when close, 0.75 of
                // it at half the range, nothing at the range. As diff is dist long, dividing by
                // dist leaves a vector of length weight.
                const float weight = separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
                dtVmad(disp, disp, diff, weight / dist);
                w += 1.0f;
            }
            if (w > 0.0001f) {
                dtVmad(dvel, dvel, disp, 1.0f / w);
                const float speedSqr = dtVlenSqr(dvel);
                const float desiredSqr = dtSqr(a.desiredSpeed);
                // The factor is the ratio of the squares, so the result ends up below the desired
                // speed: 4 against a desired 3 is scaled by 9/16 to 2.25.
                if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
            }
        }
        dtVcopy(a.dvel, dvel);
    });

    // The velocity that steers clear of neighbours and walls.
    each([&](dtCrowdAgent& a) {
        if (!(a.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
            dtVcopy(a.nvel, a.dvel);
            return;
        }
        // One obstacle list serves all agents in turn, so the last agent's obstacles have to go
        // first.
        avoidance_.Reset();
        for (int j = 0; j < a.nneis; ++j) {
            const dtCrowdAgent& nei = agents_[a.neis[j].idx];
            avoidance_.AddCircle(nei.npos, nei.params.radius, nei.vel, nei.dvel);
        }
        for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {
            const float* s = a.boundary.getSegment(j);
            // The sign tells which side of the wall's line the agent is on; walls with the agent
            // on their negative side are left out.
            if (dtTriArea2D(a.npos, s, s + 3) < 0.0f) continue;
            avoidance_.AddSegment(s, s + 3);
        }
        avoidance_.SampleVelocityAdaptive(a.npos, a.params.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel,
                                          avoidanceParams_[a.params.obstacleAvoidanceType]);
    });

    each([&](dtCrowdAgent& a) { Integrate(a, dt); });

    // Overlapping agents pushed apart, a share of the overlap at a time.
    for (int iter = 0; iter < 4; ++iter) {
        each([&](dtCrowdAgent& a) {
            const int idx0 = IndexOf(&a);
            dtVset(a.disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < a.nneis; ++j) {
                const dtCrowdAgent& nei = agents_[a.neis[j].idx];
                const int idx1 = IndexOf(&nei);
                float diff[3];
                dtVsub(diff, a.npos, nei.npos);
                diff[1] = 0;
                // Still the square here; the root is taken only for agents that overlap.
                float dist = dtVlenSqr(diff);
                if (dist > dtSqr(a.params.radius + nei.params.radius)) continue;
                dist = std::sqrt(dist);
                float pen = (a.params.radius + nei.params.radius) - dist;
                if (dist < 0.0001f) {
                    // On top of each other: apart at right angles to where each wants to go.
                    if (idx0 > idx1)
                        dtVset(diff, -a.dvel[2], 0, a.dvel[0]);
                    else
                        dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
                    pen = 0.01f;
                } else {
                    // Each of a pair moves 0.35 of the overlap. Radii of 0.5 at a distance of 0.8
                    // overlap by 0.2, each agent moves 0.07 and 0.06 is left for the next pass.
                    // Dividing by dist makes diff a unit vector.
                    pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolveFactor;
                }
                dtVmad(a.disp, a.disp, diff, pen);
                w += 1.0f;
            }
            // The mean of the pushes, so that an agent touching several others is not thrown by
            // their sum.
            if (w > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / w);
        });
        // Applied only once every disp is known, so both agents of a pair work from the same
        // positions.
        each([&](dtCrowdAgent& a) { dtVadd(a.npos, a.npos, a.disp); });
    }

    // Along the mesh to where the agent got, and held on it.
    each([&](dtCrowdAgent& a) {
        const dtQueryFilter& filter = filters_[a.params.queryFilterType];
        a.corridor.movePosition(a.npos, query_, &filter);
        // The corridor stops at the edges of the mesh, so its position replaces the one the free
        // movement above arrived at.
        dtVcopy(a.npos, a.corridor.getPos());
        if (!Following(a)) {
            // Without a path to follow, the corridor shrinks to the polygon underfoot instead of
            // keeping the polygons the agent was pushed through.
            a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
            a.partial = false;
        }
    });
}

}  // namespace engine::detail
