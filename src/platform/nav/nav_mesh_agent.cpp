#include "platform/nav/nav_mesh_agent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/nav/detail/nav_world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

using detail::FromDetour;
using detail::ToDetour;

namespace {
// NaN fails every comparison, so it is tested for by name and becomes the minimum: AtLeast(-3, 0)
// and AtLeast(NaN, 0) both give 0. Positive infinity passes through.
float AtLeast(float value, float minimum) { return std::isnan(value) || value < minimum ? minimum : value; }
}  // namespace

NavMesh* NavMeshAgent::service() const {
    if (nav_) return nav_;
    // runtime() is asked only when attached, so a detached agent gets null here and callers must
    // test for it.
    return attached() ? runtime().GetService<NavMesh>() : nullptr;
}

// --- settings ------------------------------------------------------------------------------------------

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = AtLeast(speed, 0);
    PushParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = AtLeast(acceleration, 0);
    PushParameters();
}

void NavMeshAgent::SetRadius(float radius) {
    // The cap is the radius InitCrowd sets the crowd up for; a larger agent would exceed what its
    // neighbour searches are sized for.
    radius_ = std::min(AtLeast(radius, 0.01f), detail::kCrowdMaxAgentRadius);
    PushParameters();
}

void NavMeshAgent::SetHeight(float height) {
    height_ = AtLeast(height, 0.01f);
    PushParameters();
}

void NavMeshAgent::SetUpdatePosition(bool on) {
    // Only the change from off to on moves the object; setting true again does nothing here.
    if (on && !updatePosition_ && isOnNavMesh()) {
        // Taking the object back: it jumps to where the agent has walked to.
        transform().SetPosition(nextPosition());
        // Read back from the transform rather than from the crowd, so that it equals what the
        // transform really holds and this move is not taken for one made by code.
        written_ = transform().position();
    }
    updatePosition_ = on;
}

void NavMeshAgent::PushParameters() const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return;
    const dtCrowdAgentParams params = detail::CrowdParams(radius_, height_, speed_, acceleration_);
    nav->world_->crowd->UpdateAgentParameters(crowdIndex_, params);
}

// --- where it goes ---------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMesh* nav = registered_ ? service() : nullptr;
    if (!nav || !nav->EnsureMesh() || crowdIndex_ < 0) return false;
    detail::NavWorld& w = *nav->world_;
    // The target may be farther off the mesh than an agent may stand: a point picked on a
    // wall's top or a little above the floor still finds the floor below it.
    const float reach = std::max(2.0f, radius_ * 4);
    const float halfExtents[3] = {reach, std::max(4.0f, height_ * 2), reach};
    float pos[3], nearest[3];
    ToDetour(target, pos);
    dtPolyRef ref = 0;
    w.query->findNearestPoly(pos, halfExtents, &w.filter, &ref, nearest);
    if (!ref) return false;
    const bool nudged = hasPath_ && !arrived_ && !isStopped_ && NudgeTarget(ref, nearest);
    destination_ = FromDetour(nearest);
    destinationRef_ = ref;
    hasPath_ = true;
    arrived_ = false;
    if (!nudged) RequestMove();
    return true;
}

// A soldier that follows the player sets its destination every frame, a few centimetres
// from the last. Asking the crowd for a new path each time throws the corridor away,
// searches again and makes the crowd gather the agent's walls again (it resets the local
// boundary with every new corridor); in a packed crowd that was over a third of what the
// crowd's cost grew by. Instead the end of the corridor walks over the mesh to the new
// target, when a straight walk over the surface reaches the target's polygon. A far jump,
// a target behind a wall or in an unconnected polygon plans afresh, and so does one that
// has drifted kReplanDrift since the last plan: the corridor stretched by a drift d is at
// most 2d longer than the best path, so that bounds how far a stretched path strays.
bool NavMeshAgent::NudgeTarget(std::uint64_t ref, const float target[3]) {
    constexpr float kNudge = 0.5f;
    constexpr float kReplanDrift = 1;
    constexpr int kMaxWalk = 16;
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return false;
    detail::NavWorld& w = *nav->world_;
    dtCrowdAgent* a = w.crowd->EditableAgent(crowdIndex_);
    dtPathCorridor& corridor = a->corridor;
    // Only a settled plan that reaches its target: one still being planned, a failed or
    // partial one, or an agent on an off-mesh link gets the crowd's full request.
    if (a->state != DT_CROWDAGENT_STATE_WALKING || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->partial ||
        corridor.getPathCount() <= 0 || corridor.getLastPoly() != a->targetRef)
        return false;
    const float step = dtVdist(corridor.getTarget(), target);
    if (step > kNudge || driftSincePlan_ + step > kReplanDrift) return false;
    dtPolyRef walked[kMaxWalk];
    int walkedCount = 0;
    float reached[3];
    if (dtStatusFailed(w.query->moveAlongSurface(corridor.getLastPoly(), corridor.getTarget(), target, &w.filter,
                                                 reached, walked, &walkedCount, kMaxWalk)) ||
        walkedCount == 0 || walked[walkedCount - 1] != static_cast<dtPolyRef>(ref) ||
        dtVdist2DSqr(reached, target) > 1e-6f)
        return false;
    // The corridor up to the first of its polygons the walk passes through, then the rest
    // of the walk: a target that comes back over polygons already on the path cuts the
    // path short there instead of leaving a loop in it.
    const dtPolyRef* path = corridor.getPath();
    const int pathCount = corridor.getPathCount();
    int keep = -1, from = -1;
    for (int i = 0; i < pathCount && keep < 0; ++i)
        for (int j = walkedCount - 1; j >= 0; --j)
            if (path[i] == walked[j]) {
                keep = i;
                from = j;
                break;
            }
    const int count = keep + 1 + (walkedCount - from - 1);
    if (keep < 0 || count > detail::kMaxPathPolys) return false;
    std::copy(path, path + keep + 1, w.polys);
    std::copy(walked + from + 1, walked + walkedCount, w.polys + keep + 1);
    corridor.setCorridor(target, w.polys, count);
    // The crowd's own record of the request, in step with the corridor, so it sees a
    // complete path and neither replans it nor takes it for partial.
    a->targetRef = static_cast<dtPolyRef>(ref);
    dtVcopy(a->targetPos, target);
    driftSincePlan_ += step;
    return true;
}

void NavMeshAgent::RequestMove() {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0 || !hasPath_) return;
    detail::Crowd& crowd = *nav->world_->crowd;
    if (isStopped_ || arrived_) {
        crowd.ResetMoveTarget(crowdIndex_);
        return;
    }
    float pos[3];
    ToDetour(destination_, pos);
    crowd.RequestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(destinationRef_), pos);
    driftSincePlan_ = 0;
}

Vector3 NavMeshAgent::destination() const { return hasPath_ ? destination_ : nextPosition(); }

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Repeating the same value must not reach RequestMove, which would make a walking agent plan
    // its path anew.
    if (stopped == isStopped_) return;
    isStopped_ = stopped;
    RequestMove();
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    NavMesh* nav = service();
    if (nav && crowdIndex_ >= 0) nav->world_->crowd->ResetMoveTarget(crowdIndex_);
}

namespace {

// The mesh polygon an agent of this size standing at `position` is on, searching a
// little around it; 0 when there is none.
dtPolyRef NearestPoly(detail::NavWorld& w, const Vector3& position, float radius, float height, float nearest[3]) {
    // Tighter than the search in SetDestination: radius 0.5 and height 2 give 1 sideways and 2 up
    // and down.
    const float reach = std::max(1.0f, radius * 2);
    const float halfExtents[3] = {reach, std::max(2.0f, height), reach};
    float pos[3];
    ToDetour(position, pos);
    dtPolyRef ref = 0;
    w.query->findNearestPoly(pos, halfExtents, &w.filter, &ref, nearest);
    return ref;
}

}  // namespace

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMesh* nav = registered_ ? service() : nullptr;
    if (!nav || !nav->EnsureMesh()) return false;
    detail::NavWorld& w = *nav->world_;
    float nearest[3];
    const dtPolyRef ref = NearestPoly(w, position, radius_, height_, nearest);
    if (!ref) return false;
    hasPath_ = false;
    arrived_ = false;
    if (crowdIndex_ >= 0) w.crowd->RemoveAgent(crowdIndex_);
    crowdIndex_ = -1;
    // Joining again at the new point starts the agent at rest, without a corridor.
    const Vector3 saved = transform().position();
    transform().SetPosition(FromDetour(nearest));
    nav->PlaceInCrowd(*this);
    if (!updatePosition_) {
        transform().SetPosition(saved);
        written_ = saved;
    }
    return crowdIndex_ >= 0;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) {
        // Clears the corners so that a caller reusing the path does not see those of an earlier
        // one.
        path.ClearCorners();
        return false;
    }
    // Starts from the simulated position, which differs from the object's when updatePosition is
    // off.
    return nav->CalculatePath(nextPosition(), target, NavMesh::AllAreas, path);
}

// --- state ---------------------------------------------------------------------------------------------------

Vector3 NavMeshAgent::nextPosition() const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return attached() ? transform().position() : Vector3{};
    return FromDetour(nav->world_->crowd->Agent(crowdIndex_)->npos);
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return;
    detail::NavWorld& w = *nav->world_;
    dtCrowdAgent* a = w.crowd->EditableAgent(crowdIndex_);
    // Slide over the mesh from where the agent is, so it never leaves the mesh.
    float target[3], result[3];
    ToDetour(position, target);
    dtPolyRef start = a->corridor.getFirstPoly();
    int visitedCount = 0;
    if (!start ||
        dtStatusFailed(w.query->moveAlongSurface(start, a->npos, target, &w.filter, result, w.polys, &visitedCount,
                                                 detail::kMaxPathPolys)) ||
        visitedCount == 0)
        return;
    float h = result[1];
    if (dtStatusSucceed(w.query->getPolyHeight(w.polys[visitedCount - 1], result, &h))) result[1] = h;
    a->corridor.reset(w.polys[visitedCount - 1], result);
    dtVcopy(a->npos, result);
    a->boundary.reset();
    if (updatePosition_) {
        transform().SetPosition(FromDetour(result));
        written_ = transform().position();
    }
    if (hasPath_ && !isStopped_ && !arrived_) RequestMove();
}

bool NavMeshAgent::PlaceAt(const Vector3& position) {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return false;
    detail::NavWorld& w = *nav->world_;
    float nearest[3];
    const dtPolyRef ref = NearestPoly(w, position, radius_, height_, nearest);
    if (!ref) return false;
    dtCrowdAgent* a = w.crowd->EditableAgent(crowdIndex_);
    a->corridor.reset(ref, nearest);
    dtVcopy(a->npos, nearest);
    a->boundary.reset();
    if (hasPath_ && !isStopped_ && !arrived_) RequestMove();
    return true;
}

Vector3 NavMeshAgent::velocity() const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return {};
    return FromDetour(nav->world_->crowd->Agent(crowdIndex_)->vel);
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return;
    dtCrowdAgent* a = nav->world_->crowd->EditableAgent(crowdIndex_);
    ToDetour(velocity, a->vel);
    ToDetour(velocity, a->nvel);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return {};
    return FromDetour(nav->world_->crowd->Agent(crowdIndex_)->dvel);
}

bool NavMeshAgent::pathPending() const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0 || !hasPath_) return false;
    const unsigned char state = nav->world_->crowd->Agent(crowdIndex_)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    if (pathPending()) return Mathf::Infinity;
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0) return 0;
    const dtCrowdAgent* a = nav->world_->crowd->Agent(crowdIndex_);
    const Vector3 from = FromDetour(a->npos);
    if (arrived_ || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0)
        return Vector3::Distance(from, destination_);
    // The crowd keeps the next few corners; past the last of them, the straight line to
    // the destination is the best estimate (exact once the end is among them).
    float total = 0;
    Vector3 at = from;
    for (int i = 0; i < a->ncorners; ++i) {
        const Vector3 corner = FromDetour(&a->cornerVerts[i * 3]);
        total += Vector3::Distance(at, corner);
        at = corner;
    }
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) total += Vector3::Distance(at, destination_);
    return total;
}

Vector3 NavMeshAgent::steeringTarget() const {
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0 || !hasPath_) return nextPosition();
    const dtCrowdAgent* a = nav->world_->crowd->Agent(crowdIndex_);
    return a->ncorners > 0 ? FromDetour(a->cornerVerts) : destination_;
}

int NavMeshAgent::PathCorners(std::span<Vector3> corners) const {
    if (corners.empty() || !hasPath_ || pathPending()) return 0;
    NavMesh* nav = service();
    if (!nav || crowdIndex_ < 0 || !nav->world_->query) return 0;
    detail::NavWorld& w = *nav->world_;
    const dtCrowdAgent* a = w.crowd->Agent(crowdIndex_);
    const dtPathCorridor& corridor = a->corridor;
    if (corridor.getPathCount() <= 0) return 0;
    // The crowd keeps only the next few corners; the whole corridor straightened into
    // the service's scratch, sized for the longest corridor the crowd plans.
    const int most = std::min(static_cast<int>(corners.size()), detail::kMaxPathPolys);
    int count = 0;
    if (dtStatusFailed(w.query->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(),
                                                 corridor.getPathCount(), w.straight, nullptr, nullptr, &count, most)))
        return 0;
    for (int i = 0; i < count; ++i) corners[static_cast<std::size_t>(i)] = FromDetour(&w.straight[i * 3]);
    return count;
}

// --- lifecycle -------------------------------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() { NavMesh::Of(runtime()).AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (NavMesh* nav = service()) nav->RemoveAgent(*this);
    // Enabling again therefore starts without a path; isStopped_ is a setting and survives.
    hasPath_ = false;
    arrived_ = false;
}

void NavMeshAgent::Register(TypeRegistry& r) {
    // Fields go through the setters, so values that arrive this way get the same limits and reach
    // the crowd as those set from code. nextPosition and velocity have an effect only while the
    // agent has a slot.
    r.Component<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance)
        .Field("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius)
        .Field("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight)
        .Field("updatePosition", &NavMeshAgent::updatePosition, &NavMeshAgent::SetUpdatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation, &NavMeshAgent::SetUpdateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
        .Field("nextPosition", &NavMeshAgent::nextPosition, &NavMeshAgent::SetNextPosition)
        .Field("velocity", &NavMeshAgent::velocity, &NavMeshAgent::SetVelocity)
        .ReadOnly("destination", &NavMeshAgent::destination)
        .ReadOnly("desiredVelocity", &NavMeshAgent::desiredVelocity)
        .ReadOnly("remainingDistance", &NavMeshAgent::remainingDistance)
        .ReadOnly("hasPath", &NavMeshAgent::hasPath)
        .ReadOnly("pathPending", &NavMeshAgent::pathPending)
        .ReadOnly("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .ReadOnly("steeringTarget", &NavMeshAgent::steeringTarget)
        .Operation("SetDestination", &NavMeshAgent::SetDestination)
        .Operation("Warp", &NavMeshAgent::Warp)
        .Operation("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
