/*
 * Owns the baked mesh, its query and the crowd, keeps game agents in step with their crowd slots,
 * and answers position, ray and path queries. A bake request is only noted; EnsureMesh carries it
 * out at the start of a frame, at a step or at the first query, whichever comes first. Baking
 * replaces mesh, query and crowd together, which voids the agents' crowd indices, so registered
 * agents are then placed anew. Step takes moves made by game code into the crowd, updates it, and
 * writes positions and rotations back. The queries share scratch buffers in the world object, so
 * they must not overlap.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/core/runtime.h"
#include "platform/nav/detail/nav_world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_settings.h"

namespace engine {

using detail::FromDetour;
using detail::ToDetour;

namespace {
// The crowd starts with at least this many slots; PlaceInCrowd enlarges it when they run out.
constexpr int kFirstCrowdCapacity = 64;

// The most an agent may turn in one frame, with the cosine and sine of half of it; agents
// of one angular speed share it, so the trigonometry runs once a frame for all of them.
struct TurnStep {
    // Below any real step, so the first Set always computes; a negative step never reaches the
    // cosine and sine, as TurnTowardsFlat sends it the general way.
    float degrees = -1;
    float halfCos = 1, halfSin = 0;
    void Set(float maxDegrees) {
        // Only the latest angle is remembered, so agents of equal speed profit when they follow
        // one another in the list.
        if (maxDegrees == degrees) return;
        degrees = maxDegrees;
        const float half = maxDegrees * 0.5f * Mathf::Deg2Rad;
        halfCos = std::cos(half);
        halfSin = std::sin(half);
    }
};

// Turns `current` by at most `step` towards facing along the flat (vx, 0, vz).
// The facing is a turn about the vertical, and so is an agent's rotation unless code set
// it otherwise: two yaws turn on the (y, w) halves of their quaternions, where the general
// look and slerp spent more than the rest of the service's frame. The result is the
// general one's to rounding; other rotations take the general way.
Quaternion TurnTowardsFlat(const Quaternion& current, float vx, float vz, const TurnStep& step) {
    // The velocity must not be zero; Step checks its length before calling.
    const float inverseLength = 1 / std::sqrt(vx * vx + vz * vz);
    // With x and z the sine and cosine of the yaw, (x, 1 + z) and (1 - z, x) are both multiples of
    // the sine and cosine of half of it. The first shrinks to nothing when facing straight back,
    // so the second takes over there: (0, -1) gives (2, 0), a clean half turn.
    const float x = vx * inverseLength, z = vz * inverseLength;
    // The look along (x, 0, z), signed as Quaternion::LookRotation signs it.
    const Quaternion target =
        Quaternion::Normalize(z > -0.5f ? Quaternion{0, x, 0, 1 + z} : Quaternion{0, 1 - z, 0, x});
    // The negated comparison also catches a NaN step, which would slip through a plain test for
    // less than zero.
    if (current.x != 0 || current.z != 0 || !(step.degrees >= 0))
        return Quaternion::RotateTowards(current, target, step.degrees);
    // No turn is longer than 180 degrees the short way round, so the target is within reach. It
    // also keeps the half angle used below under 90 degrees.
    if (step.degrees >= 180) return target;
    // The turn from current to target, current^-1 * target, is the yaw (0, dy, 0, dw):
    // half its angle is atan2(|dy|, |dw|), which is within half the step when
    // |dy| cos(half step) <= |dw| sin(half step).
    const float dy = current.w * target.y - current.y * target.w;
    const float dw = current.w * target.w + current.y * target.y;
    const float c = step.halfCos;
    if (std::abs(dy) * c <= std::abs(dw) * step.halfSin) return target;
    // Otherwise a whole step the shorter way round.
    const float s = (dy < 0) != (dw < 0) ? -step.halfSin : step.halfSin;
    // The product of the current yaw and a yaw of one step. From no rotation towards 90 degrees
    // with a step of 10, dy and dw are both 0.707 and 0.704 exceeds 0.062, so the target is out of
    // reach; the result is (y, w) = (0.087, 0.996), a turn of 10 degrees.
    return Quaternion::Normalize({0, current.w * s + current.y * c, 0, current.w * c - current.y * s});
}
}  // namespace

NavMesh::NavMesh(Runtime& runtime) : runtime_(runtime), world_(std::make_unique<detail::NavWorld>()) {
    // Has to come before the first mesh or query is allocated, since memory must be freed by the
    // same allocator that handed it out.
    detail::InstallNavAllocator();
    world_->filter.setIncludeFlags(detail::kWalkableFlag);
    world_->filter.setExcludeFlags(0);
}

// Agents may outlive the service. Clearing their link here keeps them from calling into it later,
// and a later RemoveAgent would return at once.
NavMesh::~NavMesh() {
    for (NavMeshAgent* agent : world_->agents) {
        agent->crowdIndex_ = -1;
        agent->registered_ = false;
        agent->nav_ = nullptr;
    }
}

// Created on first use, so callers need not set the service up beforehand.
NavMesh& NavMesh::Of(Runtime& runtime) {
    if (auto* nav = runtime.GetService<NavMesh>()) return *nav;
    return runtime.AddService<NavMesh>(runtime);
}

bool NavMesh::hasMesh() const { return world_->mesh != nullptr; }

int NavMesh::polygonCount() const {
    if (!world_->mesh) return 0;
    const dtNavMesh& mesh = *world_->mesh;
    int count = 0;
    // Tile slots may be empty; only those with a header hold polygons.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

// --- baking ----------------------------------------------------------------------------------------

bool NavMesh::Bake(const NavBakeSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    // Cleared whatever the outcome, so a failed bake is not repeated every frame; it takes a new
    // request to try again.
    bakeRequested_ = false;
    settings_ = settings;
    // The indices belong to the crowd about to go. Crowd and query both refer to the mesh, so they
    // are released before it is replaced.
    for (NavMeshAgent* agent : world_->agents) agent->crowdIndex_ = -1;
    world_->crowd.reset();
    world_->query.reset();
    world_->mesh.reset(detail::BakeNavMesh(runtime_, settings));
    bool ok = world_->mesh != nullptr;
    if (ok) {
        world_->query.reset(dtAllocNavMeshQuery());
        ok = world_->query && dtStatusSucceed(world_->query->init(world_->mesh.get(), detail::kQueryNodes));
        const int capacity = std::max(kFirstCrowdCapacity, static_cast<int>(world_->agents.size()));
        world_->crowd = std::make_unique<detail::Crowd>();
        // Each step runs only if the one before it worked, so the crowd is never set up without a
        // working query.
        ok = ok && world_->crowd && detail::InitCrowd(*world_->crowd, capacity, *world_->mesh);
        world_->crowdCapacity = ok ? capacity : 0;
        if (!ok) {
            runtime_.log().Error("Navigation: the baked mesh could not be opened for queries");
            // Leaves no half-opened world behind: hasMesh then reports false and queries fail
            // cleanly.
            Clear();
        }
    }
    // Measured before the agents are placed, so it covers the bake and the set-up of query and
    // crowd only.
    lastBakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (ok)
        for (NavMeshAgent* agent : world_->agents) {
            // A new mesh may lie elsewhere, so each agent may warn once more.
            agent->warnedOffMesh_ = false;
            PlaceInCrowd(*agent);
        }
    return ok;
}

// Agents stay registered and lose only their crowd index, so the next successful bake can place
// them again.
void NavMesh::Clear() {
    for (NavMeshAgent* agent : world_->agents) agent->crowdIndex_ = -1;
    world_->crowd.reset();
    world_->query.reset();
    world_->mesh.reset();
    world_->crowdCapacity = 0;
}

// Several requests before the next EnsureMesh cost one bake, with the settings given last. The
// pointer is kept and read only then, so the settings must report through SettingsGone before they
// are destroyed.
void NavMesh::RequestBake(const NavMeshSettings& settings) {
    source_ = &settings;
    bakeRequested_ = true;
}

void NavMesh::SettingsGone(const NavMeshSettings& settings) {
    // Settings that are not the current source can go without taking the mesh with them.
    if (source_ != &settings) return;
    source_ = nullptr;
    bakeRequested_ = false;
    Clear();
}

// Queries call this as well, so one made right after a request already sees the new mesh.
bool NavMesh::EnsureMesh() {
    if (bakeRequested_) {
        Bake(source_ ? source_->bakeSettings() : settings_);
    }
    return world_->mesh != nullptr;
}

void NavMesh::OnFrameBegin() { EnsureMesh(); }

// --- agents ------------------------------------------------------------------------------------------

std::span<NavMeshAgent* const> NavMesh::agents() const { return world_->agents; }

void NavMesh::AddAgent(NavMeshAgent& agent) {
    // Registering twice would list the agent twice and have it stepped twice.
    if (agent.registered_) return;
    agent.registered_ = true;
    agent.nav_ = this;
    agent.warnedOffMesh_ = false;
    world_->agents.push_back(&agent);
    if (bakeRequested_) return;  // the bake places it
    if (world_->mesh) PlaceInCrowd(agent);
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    agent.registered_ = false;
    agent.nav_ = nullptr;
    // An agent that never found the mesh has no slot to give back.
    if (agent.crowdIndex_ >= 0 && world_->crowd) world_->crowd->RemoveAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    auto& agents = world_->agents;
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
}

// Gives a registered agent a crowd slot at the nearest point of the mesh. It does nothing if the
// agent already has one, and leaves the index at -1 on failure, so Step tries again next frame.
void NavMesh::PlaceInCrowd(NavMeshAgent& agent) {
    detail::NavWorld& w = *world_;
    if (!w.crowd || agent.crowdIndex_ >= 0) return;
    const Vector3 at = agent.transform().position();
    // The small range an agent may stand off the mesh and still be put on it.
    const float reach = std::max(1.0f, agent.radius_ * 2);
    const float halfExtents[3] = {reach, std::max(2.0f, agent.height_), reach};
    float pos[3], nearest[3];
    ToDetour(at, pos);
    dtPolyRef ref = 0;
    w.query->findNearestPoly(pos, halfExtents, &w.filter, &ref, nearest);
    if (!ref || dtVdist2D(pos, nearest) > reach * reach) {
        if (!agent.warnedOffMesh_)
            runtime_.log().Warning("NavMeshAgent is not close enough to the navigation mesh; it stays where it is",
                                   &agent.gameObject());
        agent.warnedOffMesh_ = true;
        return;
    }
    // The agent being placed still has index -1 and is not counted.
    int placed = 0;
    for (const NavMeshAgent* other : w.agents) placed += other->crowdIndex_ >= 0 ? 1 : 0;
    if (placed >= w.crowdCapacity) {
        // A fuller crowd than it was made for: make it again, twice the size, and put
        // every agent back on its way.
        const int capacity = std::max(w.crowdCapacity * 2, placed + 1);
        // With 64 of 64 slots taken, the new capacity is max(128, 65) = 128. Setting up the crowd
        // again voids its slots, so the indices are cleared first; otherwise the calls below would
        // return at once.
        for (NavMeshAgent* other : w.agents) other->crowdIndex_ = -1;
        if (!detail::InitCrowd(*w.crowd, capacity, *w.mesh)) {
            runtime_.log().Error("Navigation: the crowd could not grow to " + std::to_string(capacity) + " agents");
            w.crowdCapacity = 0;
            return;
        }
        w.crowdCapacity = capacity;
        for (NavMeshAgent* other : w.agents)
            if (other != &agent) PlaceInCrowd(*other);
    }
    const dtCrowdAgentParams params =
        detail::CrowdParams(agent.radius_, agent.height_, agent.speed_, agent.acceleration_);
    const int index = w.crowd->AddAgent(nearest, params);
    if (index < 0) {
        runtime_.log().Error("Navigation: the crowd is full", &agent.gameObject());
        return;
    }
    agent.crowdIndex_ = index;
    agent.warnedOffMesh_ = false;
    const Vector3 snapped = FromDetour(nearest);
    if (agent.updatePosition_) agent.transform().SetPosition(snapped);
    // Read back after the snap, so that Step does not take the snap for a move made by game code.
    agent.written_ = agent.transform().position();
    // The new slot knows nothing of an earlier destination, so the agent has to ask again.
    if (agent.hasPath_) agent.RequestMove();
}

// --- the frame -----------------------------------------------------------------------------------------

void NavMesh::OnNavigationStep() { Step(runtime_.time().deltaTime()); }

// The first pass carries changes from the game into the crowd, the second carries the crowd's
// result back; the update must lie between them. Neither pass adds to or removes from the agent
// list, which would upset the loops.
void NavMesh::Step(float deltaTime) {
    detail::NavWorld& w = *world_;
    if (!EnsureMesh() || !w.crowd) return;
    // Objects moved from code take their agents along.
    for (NavMeshAgent* agent : w.agents) {
        // An agent that was off the mesh gets another try each frame, as it or the mesh may have
        // moved.
        if (agent->crowdIndex_ < 0) {
            PlaceInCrowd(*agent);
            continue;
        }
        // Any difference from the position last written means other code moved the object. Agents
        // with updatePosition_ off are left out, since their transform is not meant to follow the
        // crowd.
        if (agent->updatePosition_ && !(agent->transform().position() == agent->written_)) {
            agent->PlaceAt(agent->transform().position());
            agent->written_ = agent->transform().position();
        }
    }
    w.crowd->Update(deltaTime);
    TurnStep turn;
    for (NavMeshAgent* agent : w.agents) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* a = w.crowd->Agent(agent->crowdIndex_);
        // Arrival: within the stopping distance of the end of a complete path, the agent
        // lets go of the target and brakes; the path and destination stay.
        if (agent->hasPath_ && !agent->arrived_ && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // The corners reach only part of the way ahead; the end flag on the last one shows
            // that the path's end is among them. The count is tested first, as zero corners would
            // index before the array.
            const bool endInView = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
            // The floor of 0.01 lets an agent with a stopping distance of zero still arrive.
            if (endInView && agent->remainingDistance() <= std::max(agent->stoppingDistance_, 0.01f)) {
                agent->arrived_ = true;
                w.crowd->ResetMoveTarget(agent->crowdIndex_);
            }
        }
        const Vector3 next = FromDetour(a->npos);
        Transform& t = agent->transform();
        if (agent->updatePosition_) {
            t.SetPosition(next);
            agent->written_ = t.position();
        }
        if (agent->updateRotation_ && deltaTime > 0) {
            const float vx = a->vel[0], vz = a->vel[2];
            // Squared, so the limit is a speed of 0.01. Below it the direction is mostly noise,
            // and at zero it could not be normalised.
            if (vx * vx + vz * vz > 1e-4f) {
                // At 120 degrees a second and a frame of 0.02 seconds this is 2.4 degrees.
                turn.Set(agent->angularSpeed_ * deltaTime);
                t.SetRotation(TurnTowardsFlat(t.rotation(), vx, vz, turn));
            }
        }
    }
}

// --- queries -----------------------------------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    // Written as a negation so that a NaN distance is refused too.
    if (!(areaMask & WalkableArea) || !(maxDistance >= 0) || !EnsureMesh()) return false;
    detail::NavWorld& w = *world_;
    // An infinite distance would make an unusable search box; the test further down still uses the
    // caller's value.
    const float reach = std::min(maxDistance, 1e6f);
    const float halfExtents[3] = {reach, reach, reach};
    float pos[3], nearest[3];
    ToDetour(source, pos);
    dtPolyRef ref = 0;
    w.query->findNearestPoly(pos, halfExtents, &w.filter, &ref, nearest);
    if (!ref) return false;
    const float distance = std::sqrt(dtVdistSqr(pos, nearest));
    // The box reaches further at its corners than the distance asked for: with a limit of 1, a
    // point 0.8 away along both x and z lies in the box but 1.13 off.
    if (distance > maxDistance) return false;
    hit.position = FromDetour(nearest);
    hit.distance = distance;
    hit.mask = WalkableArea;
    hit.hit = true;
    return true;
}

// Returns true when the way is blocked and false when it is clear; the position and distance are
// filled in for a clear ray too.
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = {};
    if (!(areaMask & WalkableArea) || !EnsureMesh()) return false;
    detail::NavWorld& w = *world_;
    const float halfExtents[3] = {1, 2, 1};
    float start[3], end[3], onMesh[3];
    ToDetour(source, start);
    ToDetour(target, end);
    dtPolyRef startRef = 0;
    w.query->findNearestPoly(start, halfExtents, &w.filter, &startRef, onMesh);
    if (!startRef) {
        // Nowhere to start from: stopped where it stands.
        hit.position = source;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    int count = 0;
    w.query->raycast(startRef, onMesh, end, &w.filter, &t, normal, w.polys, &count, detail::kMaxPathPolys);
    const Vector3 from = FromDetour(onMesh);
    hit.mask = WalkableArea;
    // Detour reports FLT_MAX when the ray reaches its end without meeting a wall.
    if (t >= 1 || t == FLT_MAX) {
        hit.position = target;
        hit.position.y = from.y;  // a ray over the mesh keeps to the surface it started on
        if (count > 0) {
            float h = 0;
            // The last polygon visited is the one under the end point; if it gives no height, the
            // starting height stands.
            if (dtStatusSucceed(w.query->getPolyHeight(w.polys[count - 1], end, &h))) hit.position.y = h;
        }
        hit.distance = Vector3::Distance(from, hit.position);
        return false;
    }
    // The ray runs in the horizontal plane, so the end is taken at the starting height. From (0,
    // 1, 0) to (10, 5, 0) with t = 0.3 the stop is (3, 1, 0), and its height is then read from the
    // mesh.
    Vector3 stop = from + (Vector3{end[0], from.y, end[2]} - from) * t;
    if (count > 0) {
        float p[3], h = 0;
        ToDetour(stop, p);
        if (dtStatusSucceed(w.query->getPolyHeight(w.polys[count - 1], p, &h))) stop.y = h;
    }
    hit.position = stop;
    hit.normal = FromDetour(normal);
    hit.distance = Vector3::Distance(from, stop);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    // Emptied first, so a failed call does not leave the corners of an earlier path.
    path.ClearCorners();
    if (!(areaMask & WalkableArea) || !EnsureMesh()) return false;
    detail::NavWorld& w = *world_;
    const float halfExtents[3] = {1, 2, 1};
    float start[3], end[3], startOn[3], endOn[3];
    ToDetour(source, start);
    ToDetour(target, end);
    dtPolyRef startRef = 0, endRef = 0;
    w.query->findNearestPoly(start, halfExtents, &w.filter, &startRef, startOn);
    w.query->findNearestPoly(end, halfExtents, &w.filter, &endRef, endOn);
    if (!startRef || !endRef) return false;
    int polyCount = 0;
    const dtStatus status =
        w.query->findPath(startRef, endRef, startOn, endOn, &w.filter, w.polys, &polyCount, detail::kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    float endPoint[3];
    dtVcopy(endPoint, endOn);
    const bool partial = w.polys[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    // A partial path stops in another polygon, so its end point is moved to the spot there closest
    // to the target; the corners must end inside the last polygon.
    if (w.polys[polyCount - 1] != endRef) w.query->closestPointOnPoly(w.polys[polyCount - 1], endOn, endPoint, nullptr);
    int cornerCount = 0;
    w.query->findStraightPath(startOn, endPoint, w.polys, polyCount, w.straight, nullptr, nullptr, &cornerCount,
                              detail::kMaxPathPolys);
    path.corners_.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners_.push_back(FromDetour(&w.straight[i * 3]));
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return cornerCount > 0;
}

// --- paths ------------------------------------------------------------------------------------------------------

int NavMeshPath::GetCornersNonAlloc(Vector3* out, int capacity) const {
    // A negative capacity skips the copy and comes back as 0.
    const int count = std::min(capacity, static_cast<int>(corners_.size()));
    for (int i = 0; i < count; ++i) out[i] = corners_[static_cast<std::size_t>(i)];
    return count < 0 ? 0 : count;
}

float NavMeshPath::length() const {
    float total = 0;
    // Starting at 1 makes paths of no corners or one corner come out as 0.
    for (std::size_t i = 1; i < corners_.size(); ++i) total += Vector3::Distance(corners_[i - 1], corners_[i]);
    return total;
}

}  // namespace engine
