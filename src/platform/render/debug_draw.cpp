/*
 * Draws colliders, navigation agents and recent shots as wireframes, built from single lines
 * handed to the render world. Each render call walks the live physics and navigation state afresh,
 * so moved or removed objects need no bookkeeping here. Shots are the exception: they are
 * momentary, so they are stored with an expiry time when reported and redrawn until it passes.
 * Both the reporting and the drawing stop early while the render world's debug drawing is off.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_world.h"

namespace engine {

namespace {

constexpr int kWireSegments = 16;
constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Points `centre + x cos t + y sin t` for t from 0 to `turn` (a full circle: 2 pi).
void WireArc(RenderWorld& w, Vector3 centre, Vector3 x, Vector3 y, float turn, const Color& c) {
    // A full circle gets 16 segments and a half turn 8, so both step by 22.5 degrees and cap arcs
    // are as smooth as rings. The 0.01 margin keeps a half turn on the short side despite
    // rounding.
    const int segments = turn > kHalfTurn + 0.01f ? kWireSegments : kWireSegments / 2;
    Vector3 last = centre + x;
    for (int i = 1; i <= segments; ++i) {
        const float t = turn * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 next = centre + x * std::cos(t) + y * std::sin(t);
        w.DrawLine(last, next, c);
        last = next;
    }
}

void WireCircle(RenderWorld& w, Vector3 centre, Vector3 x, Vector3 y, const Color& c) {
    WireArc(w, centre, x, y, 2 * kHalfTurn, c);
}

// A box from its centre and three half-edge vectors (any lengths and directions).
void WireBox(RenderWorld& w, Vector3 centre, Vector3 x, Vector3 y, Vector3 z, const Color& c) {
    // The three low bits of the index pick the sign along x, y and z: corner 5 (binary 101) is +x,
    // -y, +z.
    const auto corner = [&](int i) {
        return centre + x * ((i & 1) ? 1.0f : -1.0f) + y * ((i & 2) ? 1.0f : -1.0f) + z * ((i & 4) ? 1.0f : -1.0f);
    };
    // An edge joins two corners that differ in one bit. Drawing only from the corner where that
    // bit is clear gives each of the 12 edges once.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) w.DrawLine(corner(i), corner(i | bit), c);
}

// Rings round the straight part's ends, four lines along it and half rings over each cap.
void WireCapsule(RenderWorld& w, Vector3 centre, Vector3 axis, float halfStraight, float radius, Vector3 u, Vector3 v,
                 const Color& c) {
    // `axis`, `u` and `v` must be perpendicular unit vectors, as the radius is multiplied in
    // below.
    const Vector3 top = centre + axis * halfStraight, bottom = centre - axis * halfStraight;
    u = u * radius;
    v = v * radius;
    WireCircle(w, top, u, v, c);
    WireCircle(w, bottom, u, v, c);
    for (const Vector3 side : {u, -u, v, -v}) w.DrawLine(top + side, bottom + side, c);
    // Each half ring runs from one side over the cap's tip to the opposite side. The bottom ones
    // take the negated vector so that they bulge away from the straight part.
    const Vector3 cap = axis * radius;
    WireArc(w, top, u, cap, kHalfTurn, c);
    WireArc(w, top, v, cap, kHalfTurn, c);
    WireArc(w, bottom, u, -cap, kHalfTurn, c);
    WireArc(w, bottom, v, -cap, kHalfTurn, c);
}

// Signs are dropped so that a mirrored (negative) scale still yields a positive radius.
float LargestAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

void DebugDraw::Shot(Runtime& runtime, const Vector3& origin, const Vector3& direction, float distance, bool hit) {
    auto* self = runtime.GetService<DebugDraw>();
    const auto* world = runtime.GetService<RenderWorld>();
    if (!self || !world || !world->debugDraw()) return;
    // An infinite distance is cut to the maximum length. NaN is tested first because a clamp would
    // let it through into the line's end point.
    const float length = std::isnan(distance) ? 0 : std::clamp(distance, 0.0f, kMaxShotLength);
    self->shots_[static_cast<std::size_t>(self->nextShot_)] = {origin, origin + direction * length,
                                                               runtime.time().timeAsDouble() + kShotSeconds, hit};
    // The slots form a ring: once it is full, a new shot overwrites the oldest, even one still
    // showing.
    self->nextShot_ = (self->nextShot_ + 1) % kMaxShots;
}

void DebugDraw::OnRender() {
    auto* world = runtime_.GetService<RenderWorld>();
    if (!world || !world->debugDraw()) return;
    // Without a physics service only the colliders are left out; agents and shots are still drawn.
    if (const auto* physics = runtime_.GetService<PhysicsWorld>()) {
        const Vector3 eye = world->MainView().position;
        for (int i = 0, n = physics->colliderCount(); i < n; ++i) AddCollider(*world, *physics->collider(i), eye);
    }
    AddAgents(*world);
    AddShots(*world);
}

void DebugDraw::AddCollider(RenderWorld& world, const Collider& collider, const Vector3& eye) const {
    const Collider::Shape s = collider.shape();
    const Transform& t = collider.transform();
    // The first match wins: a controller keeps its colour even if it is a trigger, and a trigger
    // keeps its own even on a rigid body.
    const Color& color = s.kind == Collider::ShapeKind::Controller ? kController
                         : collider.isTrigger()                    ? kTrigger
                         : collider.attachedRigidbody()            ? kMovingCollider
                                                                   : kStaticCollider;
    const Vector3 centre = t.TransformPoint(s.center);
    const Quaternion q = t.rotation();
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    const Vector3 scale = t.lossyScale();
    switch (s.kind) {
        case Collider::ShapeKind::Box:
            WireBox(world, centre, t.TransformVector({s.size.x * 0.5f, 0, 0}),
                    t.TransformVector({0, s.size.y * 0.5f, 0}), t.TransformVector({0, 0, s.size.z * 0.5f}), color);
            break;
        case Collider::ShapeKind::Sphere: {
            // A radius of 0.5 under scale (1, -3, 2) becomes 1.5.
            const float r = s.radius * LargestAbs(LargestAbs(scale.x, scale.y), scale.z);
            WireCircle(world, centre, axes[0] * r, axes[1] * r, color);
            WireCircle(world, centre, axes[1] * r, axes[2] * r, color);
            WireCircle(world, centre, axes[2] * r, axes[0] * r, color);
            break;
        }
        case Collider::ShapeKind::Capsule:
        case Collider::ShapeKind::Controller: {
            // A controller stands along its y axis whatever `direction` holds. The clamp keeps the
            // index within `axes`.
            const int along = s.kind == Collider::ShapeKind::Controller ? 1 : std::clamp(s.direction, 0, 2);
            const int a = (along + 1) % 3, b = (along + 2) % 3;
            const float r = s.radius * LargestAbs(scale[a], scale[b]);
            // Height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 each way. A
            // height below two radii gives 0, and the capsule becomes a ball.
            const float half = std::max(0.0f, s.height * 0.5f * std::abs(scale[along]) - r);
            // The player's own capsule, seen from inside, is only lines across the view.
            const float past = std::max(0.0f, std::abs(Vector3::Dot(eye - centre, axes[along])) - half);
            // `off` is the eye's offset square to the axis, `past` how far it lies beyond the
            // straight part; together they give the squared distance to the capsule's core. With
            // `half` and `r` 0.5, an eye 0.7 along and 0.3 aside gives 0.09 + 0.04 = 0.13, under
            // 0.25, so this capsule is skipped.
            const Vector3 off = eye - centre - axes[along] * Vector3::Dot(eye - centre, axes[along]);
            if (off.sqrMagnitude() + past * past <= r * r) break;
            WireCapsule(world, centre, axes[along], half, r, axes[a], axes[b], color);
            break;
        }
        case Collider::ShapeKind::Mesh: {
            // Its bounds: a level's triangles would bury everything else in lines.
            if (!s.mesh || s.mesh->vertices.empty()) break;
            // Starts from a real vertex, since starting from zero would stretch the box to the
            // mesh's origin.
            Vector3 low = s.mesh->vertices.front(), high = low;
            for (const Vector3& v : s.mesh->vertices) {
                low = Vector3::Min(low, v);
                high = Vector3::Max(high, v);
            }
            const Vector3 half = (high - low) * 0.5f;
            // The bounds are taken in the mesh's own space and then transformed, so the box turns
            // with the object.
            WireBox(world, t.TransformPoint((low + high) * 0.5f), t.TransformVector({half.x, 0, 0}),
                    t.TransformVector({0, half.y, 0}), t.TransformVector({0, 0, half.z}), color);
            break;
        }
    }
}

void DebugDraw::AddAgents(RenderWorld& world) {
    const auto* nav = runtime_.GetService<NavMesh>();
    if (!nav) return;
    for (const NavMeshAgent* agent : nav->agents()) {
        const Vector3 at = agent->nextPosition();
        WireCircle(world, at, {agent->radius(), 0, 0}, {0, 0, agent->radius()}, kAgent);
        // The corners go into a member buffer that every agent overwrites, so they must be drawn
        // before the next agent is asked. A count of 0 or 1 draws no path.
        const int count = agent->PathCorners(corners_);
        for (int i = 1; i < count; ++i)
            world.DrawLine(corners_[static_cast<std::size_t>(i - 1)], corners_[static_cast<std::size_t>(i)], kAgent);
    }
}

void DebugDraw::AddShots(RenderWorld& world) const {
    const double now = runtime_.time().timeAsDouble();
    for (const ShotRay& shot : shots_) {
        // Expired shots stay in their slots and are merely passed over; `until` was set from this
        // same clock.
        if (shot.until <= now) continue;
        world.DrawLine(shot.from, shot.to, shot.hit ? kShotHit : kShotMiss);
        if (!shot.hit) continue;
        constexpr float kMark = 0.08f;  // a small cross where it struck
        world.DrawLine(shot.to - Vector3{kMark, 0, 0}, shot.to + Vector3{kMark, 0, 0}, kShotHit);
        world.DrawLine(shot.to - Vector3{0, kMark, 0}, shot.to + Vector3{0, kMark, 0}, kShotHit);
        world.DrawLine(shot.to - Vector3{0, 0, kMark}, shot.to + Vector3{0, 0, kMark}, kShotHit);
    }
}

}  // namespace engine
