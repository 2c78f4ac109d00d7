// The crowd's path upkeep: replans, requests through the quick search and the path queue,
// and the corridors' topology.

#include "platform/nav/detail/crowd.h"

#include <DetourCommon.h>

#include <cstring>

namespace engine::detail {

namespace {

// DetourCrowd's own settings, so that every step does what its step does.
constexpr int kMaxItersPerUpdate = 100;
// Corridor damage further ahead than this goes unnoticed until the agent has walked closer to it.
constexpr int kCheckLookahead = 10;  // polygons ahead that must stay valid
constexpr float kTargetReplanDelay = 1.0f;
constexpr float kOptimizeTopologyEvery = 0.5f;
constexpr int kPathRequestsPerUpdate = 8;

// Inserts by the time waited, longest first, keeping `maxAgents`.
template <float dtCrowdAgent::*kWaited>
int AddToQueue(dtCrowdAgent* agent, dtCrowdAgent** queue, int count, int maxAgents) {
    int slot = 0;
    if (!count) {
        slot = count;
    } else if (agent->*kWaited <= queue[count - 1]->*kWaited) {
        // A full queue turns away an agent that has waited no longer than its last entry; on a tie
        // the one already queued stays.
        if (count >= maxAgents) return count;
        slot = count;
    } else {
        int i = 0;
        while (i < count && agent->*kWaited < queue[i]->*kWaited) ++i;
        const int tgt = i + 1;
        // The shift is cut so that the last entry of a full queue drops out instead of running
        // past the array. With 8 of 8 queued and i = 2, tgt is 3 and n is min(6, 5) = 5, so the
        // old entry 7 is overwritten. In a queue of one, n is 0 and the entry is simply replaced.
        const int n = dtMin(count - i, maxAgents - tgt);
        if (n > 0) std::memmove(&queue[tgt], &queue[i], sizeof(dtCrowdAgent*) * static_cast<std::size_t>(n));
        slot = i;
    }
    queue[slot] = agent;
    return dtMin(count + 1, maxAgents);
}
}  // namespace

// Leaves the corridor alone, because UpdateMoveRequests uses it as the base of the new search.
// Dropping targetPathqRef means the result of an older queued search is not taken for this
// request. A zero `ref` gives nothing to search for, so the target counts as failed.
void Crowd::RequestReplan(int index, dtPolyRef ref, const float* pos) {
    dtCrowdAgent& a = agents_[index];
    a.targetRef = ref;
    dtVcopy(a.targetPos, pos);
    a.targetPathqRef = DT_PATHQ_INVALID;
    a.targetReplan = true;
    a.targetState = ref ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

// Settles the agent's own polygon first, then the target's, then the corridor between them, since
// each check relies on the one before. No path is searched here: whatever broke ends in a single
// RequestReplan at the bottom, which UpdateMoveRequests picks up.
void Crowd::CheckPathValidity(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        dtCrowdAgent& a = *active_[static_cast<std::size_t>(i)];
        if (a.state != DT_CROWDAGENT_STATE_WALKING) continue;
        // Serves twice: as the age of the current path in the replan test below, and as the
        // waiting time that ranks agents for the path queue.
        a.targetReplanTime += dt;
        bool replan = false;
        const dtQueryFilter& filter = filters_[a.params.queryFilterType];
        // Where the agent stands first: pushed off the mesh, it is put back on.
        float agentPos[3];
        dtPolyRef agentRef = a.corridor.getFirstPoly();
        dtVcopy(agentPos, a.npos);
        if (!query_->isValidPolyRef(agentRef, &filter)) {
            float nearest[3];
            // findNearestPoly leaves the point as it was when it finds nothing, so the copy keeps
            // agentPos meaningful for the reset below.
            dtVcopy(nearest, agentPos);
            agentRef = 0;
            query_->findNearestPoly(a.npos, placement_, &filter, &agentRef, nearest);
            dtVcopy(agentPos, nearest);
            if (!agentRef) {
                a.corridor.reset(0, agentPos);
                a.partial = false;
                a.boundary.reset();
                // An agent with no mesh in reach leaves the walking state, so this check and
                // UpdateMoveRequests both pass it over.
                a.state = DT_CROWDAGENT_STATE_INVALID;
                continue;
            }
            // Only the start of the corridor is patched, and the new first polygon need not join
            // the rest, so a replan has to follow.
            a.corridor.fixPathStart(agentRef, agentPos);
            a.boundary.reset();
            dtVcopy(a.npos, agentPos);
            replan = true;
        }
        // The repair above is for standing and velocity-driven agents too; what follows needs a
        // target.
        if (!Following(a)) continue;
        // Then the target, found again if its polygon went.
        if (a.targetState != DT_CROWDAGENT_TARGET_FAILED) {
            if (!query_->isValidPolyRef(a.targetRef, &filter)) {
                float nearest[3];
                dtVcopy(nearest, a.targetPos);
                a.targetRef = 0;
                query_->findNearestPoly(a.targetPos, placement_, &filter, &a.targetRef, nearest);
                dtVcopy(a.targetPos, nearest);
                replan = true;
            }
            if (!a.targetRef) {
                // With the target lost, the corridor shrinks to the polygon underfoot. State NONE
                // also keeps the last line of the loop from replanning towards a zero reference,
                // although `replan` is set.
                a.corridor.reset(agentRef, agentPos);
                a.partial = false;
                a.targetState = DT_CROWDAGENT_TARGET_NONE;
            }
        }
        if (!a.corridor.isValid(kCheckLookahead, query_, &filter)) replan = true;
        // A valid path that ends short of the target is planned again once it nears its end.
        if (a.targetState == DT_CROWDAGENT_TARGET_VALID && a.targetReplanTime > kTargetReplanDelay &&
            a.corridor.getPathCount() < kCheckLookahead && a.corridor.getLastPoly() != a.targetRef)
            replan = true;
        if (replan && a.targetState != DT_CROWDAGENT_TARGET_NONE) RequestReplan(IndexOf(&a), a.targetRef, a.targetPos);
    }
}

// A request moves from REQUESTING to VALID when the quick search reaches the target, and otherwise
// through WAITING_FOR_QUEUE and WAITING_FOR_PATH to VALID or FAILED. One call can carry an agent
// through several of these, as the three loops run in that order.
void Crowd::UpdateMoveRequests() {
    dtCrowdAgent* queue[kPathRequestsPerUpdate];
    int queued = 0;
    for (int i = 0; i < maxAgents_; ++i) {
        dtCrowdAgent& a = agents_[i];
        if (!a.active || a.state == DT_CROWDAGENT_STATE_INVALID || !Following(a)) continue;
        const dtQueryFilter& filter = filters_[a.params.queryFilterType];
        if (a.targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
            const dtPolyRef* path = a.corridor.getPath();
            const int npath = a.corridor.getPathCount();
            // A quick search towards the target, a few steps deep: enough to start moving.
            constexpr int kQuickPath = 32;
            constexpr int kQuickIterations = 20;
            float reqPos[3];
            dtPolyRef reqPath[kQuickPath];
            int reqPathCount = 0;
            query_->initSlicedFindPath(path[0], a.targetRef, a.npos, a.targetPos, &filter);
            query_->updateSlicedFindPath(kQuickIterations, nullptr);
            dtStatus status = 0;
            // A replan may fall back on the furthest polygon of the present corridor that the
            // search visited, so the agent keeps to its old way where it can. A first request has
            // no such path to keep.
            if (a.targetReplan)
                status = query_->finalizeSlicedFindPathPartial(path, npath, reqPath, &reqPathCount, kQuickPath);
            else
                status = query_->finalizeSlicedFindPath(reqPath, &reqPathCount, kQuickPath);
            if (!dtStatusFailed(status) && reqPathCount > 0) {
                if (reqPath[reqPathCount - 1] != a.targetRef) {
                    // Partial: the target held inside the last polygon reached.
                    status = query_->closestPointOnPoly(reqPath[reqPathCount - 1], a.targetPos, reqPos, nullptr);
                    if (dtStatusFailed(status)) reqPathCount = 0;
                } else {
                    dtVcopy(reqPos, a.targetPos);
                }
            } else {
                reqPathCount = 0;
            }
            // Without a usable result the agent gets a corridor of its own polygon, ending where
            // it stands. The corridor is then never empty, and the full search has a polygon to
            // start from.
            if (!reqPathCount) {
                dtVcopy(reqPos, a.npos);
                reqPath[0] = path[0];
                reqPathCount = 1;
            }
            a.corridor.setCorridor(reqPos, reqPath, reqPathCount);
            a.boundary.reset();
            a.partial = false;
            if (reqPath[reqPathCount - 1] == a.targetRef) {
                a.targetState = DT_CROWDAGENT_TARGET_VALID;
                a.targetReplanTime = 0.0;
            } else {
                // Longer, or maybe out of reach: the full search, through the queue.
                a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
            }
        }
        // Not an else branch: agents that just failed to reach the target compete here with those
        // left over from earlier updates. Whoever does not fit keeps this state and is considered
        // again next time.
        if (a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
            queued = AddToQueue<&dtCrowdAgent::targetReplanTime>(&a, queue, queued, kPathRequestsPerUpdate);
    }
    for (int i = 0; i < queued; ++i) {
        dtCrowdAgent& a = *queue[i];
        // The search starts at the corridor's end, not at the agent, so its result can be joined
        // on even after the agent has moved.
        a.targetPathqRef = pathQueue_.request(a.corridor.getLastPoly(), a.targetRef, a.corridor.getTarget(),
                                              a.targetPos, &filters_[a.params.queryFilterType]);
        // A refused request leaves the agent waiting for the queue, to ask again on the next
        // update.
        if (a.targetPathqRef != DT_PATHQ_INVALID) a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }
    // The iteration budget is shared by the queued searches, so a long one is spread over several
    // updates.
    pathQueue_.update(kMaxItersPerUpdate);

    for (int i = 0; i < maxAgents_; ++i) {
        dtCrowdAgent& a = agents_[i];
        if (!a.active || !Following(a) || a.targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) continue;
        dtStatus status = pathQueue_.getRequestStatus(a.targetPathqRef);
        if (dtStatusFailed(status)) {
            // Failed: tried again while the target stands.
            a.targetPathqRef = DT_PATHQ_INVALID;
            a.targetState = a.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
            a.targetReplanTime = 0.0;
            continue;
        }
        // Neither failed nor done: the search is still running, and the agent stays in this state.
        if (!dtStatusSucceed(status)) continue;
        const dtPolyRef* path = a.corridor.getPath();
        const int npath = a.corridor.getPathCount();
        float targetPos[3];
        dtVcopy(targetPos, a.targetPos);
        dtPolyRef* res = pathResult_.data();
        const int maxRes = static_cast<int>(pathResult_.size());
        bool valid = true;
        int nres = 0;
        status = pathQueue_.getPathResult(a.targetPathqRef, res, &nres, maxRes);
        if (dtStatusFailed(status) || !nres) valid = false;
        a.partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
        // The search began where the corridor ended when it was asked for; the agent has
        // walked on since, so the corridor so far goes in front of the result.
        if (valid && path[npath - 1] != res[0]) valid = false;
        if (valid) {
            if (npath > 1) {
                // The joined path must fit the buffer, so the far end of the result is cut off;
                // the target is then pulled in below.
                if ((npath - 1) + nres > maxRes) nres = maxRes - (npath - 1);
                // The result has to move before the corridor is copied over its old place.
                // Corridor A B C and result C D E give A B C D E: the result goes to index 2, A
                // and B go in front, and the shared C is kept once.
                std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * static_cast<std::size_t>(nres));
                std::memcpy(res, path, sizeof(dtPolyRef) * static_cast<std::size_t>(npath - 1));
                nres += npath - 1;
                // Where the path goes somewhere and straight back, cut the detour.
                for (int j = 0; j < nres; ++j) {
                    if (j - 1 >= 0 && j + 1 < nres && res[j - 1] == res[j + 1]) {
                        std::memmove(res + (j - 1), res + (j + 1),
                                     sizeof(dtPolyRef) * static_cast<std::size_t>(nres - (j + 1)));
                        nres -= 2;
                        // Stepping back rechecks the new neighbours, as one cut can expose
                        // another. In A B C B A D, the cut at C leaves A B A D, and the next cut,
                        // at B, leaves A D.
                        j -= 2;
                    }
                }
            }
            // The path stops short of the target, so the corridor must end at the closest point of
            // its last polygon instead.
            if (res[nres - 1] != a.targetRef) {
                float nearest[3];
                status = query_->closestPointOnPoly(res[nres - 1], targetPos, nearest, nullptr);
                if (dtStatusSucceed(status))
                    dtVcopy(targetPos, nearest);
                else
                    valid = false;
            }
        }
        if (valid) {
            a.corridor.setCorridor(targetPos, res, nres);
            a.boundary.reset();
            a.targetState = DT_CROWDAGENT_TARGET_VALID;
        } else {
            a.targetState = DT_CROWDAGENT_TARGET_FAILED;
        }
        a.targetReplanTime = 0.0;
    }
}

void Crowd::UpdateTopologyOptimization(int count, float dt) {
    if (!count) return;
    // Room for a single agent: each call optimises at most the one that has waited longest, which
    // keeps the cost per update flat.
    dtCrowdAgent* queue[1];
    int queued = 0;
    for (int i = 0; i < count; ++i) {
        dtCrowdAgent& a = *active_[static_cast<std::size_t>(i)];
        if (a.state != DT_CROWDAGENT_STATE_WALKING || !Following(a)) continue;
        if (!(a.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) continue;
        // The time of agents not chosen keeps growing, so their turn comes; only the chosen one
        // starts again from zero.
        a.topologyOptTime += dt;
        if (a.topologyOptTime >= kOptimizeTopologyEvery)
            queued = AddToQueue<&dtCrowdAgent::topologyOptTime>(&a, queue, queued, 1);
    }
    for (int i = 0; i < queued; ++i) {
        dtCrowdAgent& a = *queue[i];
        a.corridor.optimizePathTopology(query_, &filters_[a.params.queryFilterType]);
        a.topologyOptTime = 0;
    }
}

}  // namespace engine::detail
