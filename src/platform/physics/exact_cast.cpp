// The closed-form casts: everything happens in the target's frame, where the set the
// mover's centre must enter is a segment or an axis-aligned box grown by a radius.

#include "platform/physics/detail/exact_cast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// Bullet's sweep counts shapes this close as touching (its conservative advancement
// stops there).
constexpr btScalar kContact = 0.001f;
// Axes this close to parallel are taken as parallel: the cosine of about 0.04 degrees,
// which moves a metre-long capsule by under a millimetre.
constexpr btScalar kParallel = 1 - 2.5e-7f;
// Closer to the core than this, the way out is not clear from the geometry alone.
constexpr btScalar kDeep = 1e-4f;
constexpr btScalar kNone = std::numeric_limits<btScalar>::infinity();

enum class CoreKind { Point, Segment, Box };

// A target in its own frame: a core grown by a radius.
struct Target {
    CoreKind kind = CoreKind::Point;
    int axis = 1;                // segment
    btScalar half = 0;           // segment
    btVector3 extents{0, 0, 0};  // box
    btScalar radius = 0;
};

bool Unscaled(const btCollisionShape& shape) {
    const btVector3& s = shape.getLocalScaling();
    return s.x() == 1 && s.y() == 1 && s.z() == 1;
}

bool Describe(const btCollisionShape& shape, Target& out) {
    if (!Unscaled(shape)) return false;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = CoreKind::Point;
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            out.kind = CoreKind::Segment;
            out.axis = capsule.getUpAxis();
            out.half = capsule.getHalfHeight();
            out.radius = capsule.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.kind = CoreKind::Box;
            out.extents = box.getImplicitShapeDimensions();
            out.radius = box.getMargin();
            return true;
        }
        default: return false;
    }
}

btVector3 Axis(int i) {
    btVector3 a(0, 0, 0);
    a[i] = 1;
    return a;
}

// The set the mover's centre must enter, less its radius: a segment (centred on the
// origin, `half` along `axis`; a point when `half` is 0) or an axis-aligned box.
struct Core {
    bool box = false;
    btVector3 axis{0, 1, 0};
    btScalar half = 0;
    btVector3 extents{0, 0, 0};

    btVector3 Closest(const btVector3& p) const {
        if (box)
            return {std::clamp(p.x(), -extents.x(), extents.x()), std::clamp(p.y(), -extents.y(), extents.y()),
                    std::clamp(p.z(), -extents.z(), extents.z())};
        return axis * std::clamp(p.dot(axis), -half, half);
    }
};

// The first t in [0, 1] at which m + t v is within `radius` of the origin; m starts outside.
btScalar RaySphere(const btVector3& m, const btVector3& v, btScalar radius) {
    const btScalar a = v.length2();
    const btScalar b = m.dot(v);
    const btScalar c = m.length2() - radius * radius;
    if (c <= 0) return 0;
    if (b >= 0 || a < btScalar(1e-20)) return kNone;
    const btScalar disc = b * b - a * c;
    if (disc < 0) return kNone;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    return t <= 1 ? std::max<btScalar>(t, 0) : kNone;
}

// The same for the segment centred on the origin, `half` along the unit `axis`.
btScalar RayCapsule(const btVector3& m, const btVector3& v, const btVector3& axis, btScalar half, btScalar radius) {
    const btScalar md = m.dot(axis), vd = v.dot(axis);
    const btVector3 mp = m - axis * md, vp = v - axis * vd;
    const btScalar a = vp.length2();
    const btScalar c = mp.length2() - radius * radius;
    if (c > 0) {
        // Outside the endless cylinder: where it enters that, unless it enters past an end.
        if (a < btScalar(1e-20)) return kNone;
        const btScalar b = mp.dot(vp);
        if (b >= 0) return kNone;
        const btScalar disc = b * b - a * c;
        if (disc < 0) return kNone;
        const btScalar t = (-b - std::sqrt(disc)) / a;
        if (t > 1) return kNone;
        if (std::abs(md + t * vd) <= half) return std::max<btScalar>(t, 0);
    }
    return std::min(RaySphere(m - axis * half, v, radius), RaySphere(m + axis * half, v, radius));
}

// The same for the box of half `extents` with its edges rounded by `radius`: where the
// ray enters the box grown by the radius, unless that is beside an edge or a corner,
// where the rounded edges (capsules) decide.
btScalar RayRoundedBox(const btVector3& m, const btVector3& v, const btVector3& extents, btScalar radius) {
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar grown = extents[i] + radius;
        if (std::abs(v[i]) < btScalar(1e-20)) {
            if (std::abs(m[i]) > grown) return kNone;
            continue;
        }
        btScalar t1 = (-grown - m[i]) / v[i], t2 = (grown - m[i]) / v[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return kNone;
    }
    const btVector3 p = m + v * enter;
    int side[3];
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        side[i] = p[i] > extents[i] ? 1 : p[i] < -extents[i] ? -1 : 0;
        outside += side[i] != 0;
    }
    if (outside <= 1) return enter;
    btScalar best = kNone;
    for (int k = 0; k < 3; ++k) {
        if (outside == 2 && side[k] != 0) continue;  // beside an edge: only the edge along k
        btVector3 centre(0, 0, 0);
        for (int i = 0; i < 3; ++i)
            if (i != k) centre[i] = btScalar(side[i]) * extents[i];
        best = std::min(best, RayCapsule(m - centre, v, Axis(k), extents[k], radius));
    }
    return best;
}

btScalar Enter(const Core& core, const btVector3& m, const btVector3& v, btScalar radius) {
    return core.box ? RayRoundedBox(m, v, core.extents, radius) : RayCapsule(m, v, core.axis, core.half, radius);
}

// The target's core swept by a mover's core (`half` along `axis`, target frame). False
// when that is no segment or axis-aligned box.
bool SweptCore(const Target& target, const btVector3& axis, btScalar half, Core& core, int& along) {
    along = -1;
    switch (target.kind) {
        case CoreKind::Point:
            core.axis = axis;
            core.half = half;
            return true;
        case CoreKind::Segment:
            core.axis = Axis(target.axis);
            core.half = target.half;
            if (half == 0) return true;
            if (std::abs(axis[target.axis]) < kParallel) return false;
            core.half += half;
            along = target.axis;
            return true;
        case CoreKind::Box:
            core.box = true;
            core.extents = target.extents;
            if (half == 0) return true;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(axis[k]) < kParallel) continue;
                core.extents[k] += half;
                along = k;
                return true;
            }
            return false;
    }
    return false;
}

// The point of the target's own core nearest the mover's core, given the nearest point q
// of the swept core. Where the two cores lie side by side along `along`, the middle of
// what they share.
btVector3 OnTargetCore(const Target& target, const btVector3& q, int along, btScalar half) {
    auto middle = [&](btScalar x, btScalar limit) {
        const btScalar lo = std::max(-limit, x - half), hi = std::min(limit, x + half);
        return (lo + hi) / 2;
    };
    switch (target.kind) {
        case CoreKind::Point: return {0, 0, 0};
        case CoreKind::Segment: {
            const btScalar s = q[target.axis];
            return Axis(target.axis) * (along < 0 ? s : middle(s, target.half));
        }
        case CoreKind::Box: {
            btVector3 b = q;
            if (along >= 0) b[along] = middle(q[along], target.extents[along]);
            return b;
        }
    }
    return q;
}

}  // namespace

CastOutcome ExactCast::Ray(const btVector3& from, const btVector3& to, const btCollisionShape& target,
                           const btTransform& at, ExactCast& out) {
    Target t;
    if (!Describe(target, t)) return CastOutcome::Unsupported;
    if (t.kind == CoreKind::Box) {
        // A ray meets a box at its full size, edges sharp: Bullet's ray walks the box's
        // corners, margin included, where its sweeps round them.
        t.extents += btVector3(t.radius, t.radius, t.radius);
        t.radius = 0;
    }
    Core core;
    int along = -1;
    SweptCore(t, btVector3(0, 1, 0), 0, core, along);
    const btMatrix3x3& basis = at.getBasis();
    const btVector3 m = at.invXform(from);
    const btVector3 v = (to - from) * basis;  // into the target's frame
    if ((m - core.Closest(m)).length2() <= t.radius * t.radius + kDeep * kDeep)
        return CastOutcome::Unsupported;  // starts inside or on it
    const btScalar fraction = Enter(core, m, v, t.radius);
    if (!(fraction <= 1)) return CastOutcome::Miss;
    const btVector3 p = m + v * fraction;
    btVector3 n;
    if (core.box) {
        // The face it came through: the axis it crossed last.
        int face = 0;
        btScalar latest = -kNone;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(v[i]) < btScalar(1e-20)) continue;
            const btScalar crossed = ((v[i] > 0 ? -core.extents[i] : core.extents[i]) - m[i]) / v[i];
            if (crossed > latest) {
                latest = crossed;
                face = i;
            }
        }
        n = Axis(face) * (v[face] > 0 ? -1 : 1);
    } else {
        const btVector3 away = p - core.Closest(p);
        const btScalar length = away.length();
        if (length < kDeep * btScalar(0.5)) return CastOutcome::Unsupported;
        n = away / length;
    }
    out.fraction = fraction;
    out.normal = basis * n;
    out.point = from + (to - from) * fraction;
    return CastOutcome::Hit;
}

CastOutcome ExactCast::Sweep(const btConvexShape& mover, const btTransform& start, const btVector3& motion,
                             const btCollisionShape& target, const btTransform& at, ExactCast& out) {
    Target t;
    if (!Unscaled(mover) || !Describe(target, t)) return CastOutcome::Unsupported;
    btScalar half = 0, radius = 0;
    btVector3 axisWorld(0, 1, 0);
    switch (mover.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: radius = static_cast<const btSphereShape&>(mover).getRadius(); break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(mover);
            half = capsule.getHalfHeight();
            radius = capsule.getRadius();
            axisWorld = start.getBasis().getColumn(capsule.getUpAxis());
            break;
        }
        default: return CastOutcome::Unsupported;
    }
    const btMatrix3x3& basis = at.getBasis();
    Core core;
    int along = -1;
    if (!SweptCore(t, axisWorld * basis, half, core, along)) return CastOutcome::Unsupported;
    const btScalar grown = radius + t.radius;
    const btVector3 m = at.invXform(start.getOrigin());
    const btVector3 v = motion * basis;

    btScalar fraction = 0;
    btVector3 p = m;
    btVector3 q = core.Closest(m);
    btScalar distance = (m - q).length();
    if (distance < kDeep) return CastOutcome::Unsupported;
    if (distance - grown <= kContact) {
        // Touching already: a hit at once if it moves in, none if it moves along or away.
        if (v.dot(m - q) >= -SIMD_EPSILON * distance) return CastOutcome::Miss;
    } else {
        fraction = Enter(core, m, v, grown);
        if (!(fraction <= 1)) return CastOutcome::Miss;
        p = m + v * fraction;
        q = core.Closest(p);
        distance = (p - q).length();
        if (distance < kDeep) return CastOutcome::Unsupported;
    }
    const btVector3 n = (p - q) / distance;
    out.fraction = fraction;
    out.normal = basis * n;
    out.point = at(OnTargetCore(t, q, along, half) + n * t.radius);
    return CastOutcome::Hit;
}

}  // namespace engine::detail
