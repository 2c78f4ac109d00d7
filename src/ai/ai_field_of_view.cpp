/*
 * Keeps a list of living targets a soldier can see, rebuilt on a timer instead of every frame. A
 * sphere query gathers candidates, then health, view angle and an obstacle ray filter them, and
 * `FirstVisibleTarget` hands out the front of the list. Between rebuilds the list can be about one
 * delay old.
 */
#include "ai/ai_field_of_view.h"

#include "kit/i_health.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

AIFieldOfView::AIFieldOfView() { visibleTargets.reserve(kMaxCandidates); }

void AIFieldOfView::OnStart() { StartRoutine(FindTargetsWithDelay(kRefreshDelay)); }

engine::Routine AIFieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        // Waits before looking, so the routine's first search comes one full delay after the
        // start.
        co_await engine::WaitForSeconds(delay);
        FindVisibleTargets();
    }
}

void AIFieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(runtime());
    const engine::Vector3 position = transform().position();
    const engine::Vector3 forward = transform().forward();
    const int count = world.OverlapSphereNonAlloc(position, viewRadius, candidates_, targetMask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = candidates_[static_cast<std::size_t>(i)];
        auto* health = collider->gameObject().GetComponent<IHealth>();
        if (!health) break;
        const engine::Vector3 toTarget = collider->transform().position() - position;
        // `viewAngle` is the whole cone: 90 accepts headings less than 45 degrees to either side,
        // and exactly 45 is left out.
        if (!health->IsAlive() || !(engine::Vector3::Angle(forward, toTarget.normalized()) < viewAngle / 2)) continue;
        const float distance = toTarget.magnitude();
        // The ray ends at the target's pivot, so an obstacle standing behind the target does not
        // hide it.
        if (!world.Raycast(position, toTarget.normalized(), distance, obstacleMask))
            visibleTargets.emplace_back(&collider->transform());
    }
}

engine::Transform* AIFieldOfView::FirstVisibleTarget() {
    while (!visibleTargets.empty()) {
        // A target destroyed since the last rebuild reads as null and is dropped here. The rest
        // keep the order of the sphere query; nothing here sorts them by distance.
        if (engine::Transform* first = visibleTargets.front().get()) return first;
        visibleTargets.erase(visibleTargets.begin());
    }
    return nullptr;
}

engine::Vector3 AIFieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
    // Degrees to radians. Angles run from +z toward +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
    const float a = angleInDegrees * 0.0174532924f;
    return {engine::Mathf::Sin(a), 0, engine::Mathf::Cos(a)};
}

ViewCastInfo AIFieldOfView::ViewCast(float globalAngle) {
    const engine::Vector3 direction = DirFromAngle(globalAngle, true);
    const engine::Vector3 position = transform().position();
    engine::RaycastHit hit;
    if (engine::PhysicsWorld::Of(runtime()).Raycast(position, direction, hit, viewRadius, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss reports the far end of the ray: with `viewRadius` 10, the point 10 units out, so the
    // result holds a point either way.
    return {false, position + direction * viewRadius, viewRadius, globalAngle};
}

void AIFieldOfView::Register(engine::TypeRegistry& r) {
    r.Component<AIFieldOfView>("Halberd::AI::AIFieldOfView")
        .Field("viewRadius", &AIFieldOfView::viewRadius)
        .Field("viewAngle", &AIFieldOfView::viewAngle)
        .Field("targetMask", &AIFieldOfView::targetMask)
        .Field("obstacleMask", &AIFieldOfView::obstacleMask)
        .ReadOnly("VisibleCount", &AIFieldOfView::VisibleCount)
        .Operation("FindVisibleTargets", &AIFieldOfView::FindVisibleTargets);
}

}  // namespace Halberd::AI
