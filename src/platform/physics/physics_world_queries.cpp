// Queries (rays, sphere casts, overlaps) and the geometry they and the forces need.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/detail/world_impl.h"

namespace engine {

namespace detail {

namespace {

// Rays longer than this are cut to the size of the world.
constexpr float kFar = 1e5f;

// The point of triangle abc nearest to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Sorts p into the region of a corner, an edge or the face by the signs of a few dot products,
    // cheapest tests first. Each later test relies on the earlier ones having failed, so their
    // order matters.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of corners c, b and a. One that is zero or less puts
    // p on the outer side of the edge opposite that corner.
    const btScalar vc = d1 * d4 - d3 * d2;
    // With a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,-1,0): d1 = 0.25, d3 = -0.75 and vc
    // = -1, so the result lies 0.25 / 1 of the way along ab.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    // The same for edge bc, where the two differences measure how far p lies from b and from c
    // along the edge.
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar sum = va + vb + vc;
    // Without this a triangle with no area could divide by zero.
    if (sum == 0) return a;  // a degenerate triangle
    // For the same triangle and p = (0.25, 0.25, 1) the weights are va = 0.5, vb = 0.25 and vc =
    // 0.25, which gives (0.25, 0.25, 0), straight below p.
    return a + ab * (vb / sum) + ac * (vc / sum);
}

// The nearest triangle point to `point` (shape space), over the triangles in a box.
class NearestTriangle final : public btTriangleCallback {
public:
    // The limit counts as the best distance so far, so found() stays false unless some triangle
    // lies within it.
    explicit NearestTriangle(const btVector3& point, btScalar within = BT_LARGE_FLOAT)
        : point_(point), best2_(within * within) {}
    void processTriangle(btVector3* triangle, int, int) override {
        const btVector3 q = ClosestOnTriangle(point_, triangle[0], triangle[1], triangle[2]);
        const btScalar d2 = (q - point_).length2();
        // Inclusive, so a triangle exactly at the limit still counts as touched.
        if (d2 <= best2_) {
            best2_ = d2;
            best_ = q;
            found_ = true;
        }
    }
    bool found() const { return found_; }
    const btVector3& best() const { return best_; }

private:
    btVector3 point_;
    btScalar best2_;
    btVector3 best_{0, 0, 0};
    bool found_ = false;
};

btVector3 NormalOrUp(const btVector3& n) {
    const btScalar length2 = n.length2();
    // A normal shorter than about 1e-6 has no usable direction; straight up stands in, so callers
    // get a unit vector either way.
    return length2 > btScalar(1e-12) ? n / std::sqrt(length2) : btVector3(0, 1, 0);
}

// Bullet's triangle index doubles as the child number when the hit shape is a compound; -1 means
// there was no part to name.
int PartOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

int TriangleOf(const ColliderRecord& r, int part) {
    // On a compound the part is a child number and not a triangle, so anything but a mesh reports
    // -1.
    if (r.dims.kind != Collider::ShapeKind::Mesh || part < 0 || !r.mesh) return -1;
    const auto& source = r.mesh->sourceTriangles;
    return part < static_cast<int>(source.size()) ? source[static_cast<std::size_t>(part)] : part;
}

// Ray casts: skips what the mask or the trigger choice leaves out, and whatever the ray
// starts inside. With `all`, collects every collider's nearest hit.
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    // A null `all` asks for the single nearest hit. With a list, `direction` must be set before
    // the ray is cast, because each hit point is worked out as it arrives.
    RayQuery(const WorldImpl& world, const btVector3& from, btScalar length, int mask, bool triggers,
             std::vector<RaycastHit>* all)
        : world_(world), from_(from), length_(length), mask_(mask), triggers_(triggers), all_(all) {
        // A ray reaching a mesh face from behind passes through it.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A coarse test on the layer bits stored on the object; addSingleResult repeats it for the
        // exact collider.
        return world_.AnyAccepted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int part = PartOf(r.m_localShapeInfo);
        ColliderRecord* record = world_.Resolve(r.m_collisionObject, part);
        // Handing back the unchanged fraction makes Bullet go on as if this hit had not happened,
        // so things behind it are still found.
        if (!record || !world_.Accepts(*record, mask_, triggers_) || world_.Contains(*record, from_))
            return m_closestHitFraction;
        const btVector3 normal =
            NormalOrUp(normalInWorld ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        const int triangle = TriangleOf(*record, part);
        if (all_) {
            const btScalar distance = r.m_hitFraction * length_;
            // A mesh can report many triangles for one ray, so a collider already in the list is
            // updated instead of added twice. The search is linear in the number of colliders hit.
            for (RaycastHit& hit : *all_)
                if (hit.collider == record->collider) {
                    // Hits do not come in order of distance, so a nearer one replaces what was
                    // stored.
                    if (distance < hit.distance) hitPoint(hit, *record, normal, distance, triangle);
                    return m_closestHitFraction;
                }
            all_->emplace_back();
            hitPoint(all_->back(), *record, normal, distance, triangle);
            // The fraction is never lowered while collecting, or the ray would be cut at the first
            // hit and lose what lies beyond.
            return m_closestHitFraction;
        }
        // Lowering the fraction shortens the ray, so later hits can only be nearer and the last
        // one accepted is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        record_ = record;
        normal_ = normal;
        triangle_ = triangle;
        return r.m_hitFraction;
    }

    const ColliderRecord* record() const { return record_; }
    const btVector3& normal() const { return normal_; }
    int triangle() const { return triangle_; }
    void direction(const btVector3& d) { direction_ = d; }

private:
    void hitPoint(RaycastHit& hit, const ColliderRecord& record, const btVector3& normal, btScalar distance,
                  int triangle) const {
        world_.FillHit(hit, record, from_ + direction_ * distance, normal, distance, triangle);
    }

    const WorldImpl& world_;
    btVector3 from_;
    // Only used while collecting; a single ray cast works out its hit point in Raycast.
    btVector3 direction_{0, 0, 1};
    btScalar length_;
    int mask_;
    bool triggers_;
    std::vector<RaycastHit>* all_;
    // Still null after the cast means that nothing acceptable was hit.
    const ColliderRecord* record_ = nullptr;
    btVector3 normal_{0, 1, 0};
    int triangle_ = -1;
};

// Sphere casts: as rays, but what the sphere touches where it starts is skipped.
class SphereQuery final : public btCollisionWorld::ConvexResultCallback {
public:
    SphereQuery(const WorldImpl& world, const btVector3& from, btScalar radius, int mask, bool triggers)
        : world_(world), from_(from), radius_(radius), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!world_.AnyAccepted(object, mask_, triggers_)) return false;
        // An object of one collider that the sphere touches where it starts would have every
        // hit skipped below: skip its sweep too, which starts in contact and is the costliest
        // kind (a controller's ground probe starts inside its own capsule every step).
        const ColliderRecord* sole = world_.Resolve(object, -1);
        return !sole || !world_.SphereOverlaps(*sole, from_, radius_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int part = PartOf(r.m_localShapeInfo);
        ColliderRecord* record = world_.Resolve(r.m_hitCollisionObject, part);
        // Needed although needsCollision made the same test, because a compound gets this far with
        // children the sphere may already touch.
        if (!record || !world_.Accepts(*record, mask_, triggers_) || world_.SphereOverlaps(*record, from_, radius_))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        record_ = record;
        normal_ =
            NormalOrUp(normalInWorld ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        // Bullet fills this point in world space despite its name, so it is not transformed as the
        // normal is.
        point_ = r.m_hitPointLocal;
        triangle_ = TriangleOf(*record, part);
        return r.m_hitFraction;
    }

    const ColliderRecord* record() const { return record_; }
    const btVector3& normal() const { return normal_; }
    const btVector3& point() const { return point_; }
    int triangle() const { return triangle_; }

private:
    const WorldImpl& world_;
    btVector3 from_;
    btScalar radius_;
    int mask_;
    bool triggers_;
    const ColliderRecord* record_ = nullptr;
    btVector3 normal_{0, 1, 0};
    btVector3 point_{0, 0, 0};
    int triangle_ = -1;
};

}  // namespace

// --- records and geometry ---------------------------------------------------------------------

ColliderRecord* WorldImpl::Resolve(const btCollisionObject* object, int part) const {
    // An object of its own stands for one collider, so the part, a triangle number on a mesh, is
    // ignored.
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    if (body->children.empty()) return nullptr;
    if (!body->compound) return body->children.front();
    // A compound's children and the body's list share one numbering, so the part is an index into
    // both. Without a valid part there is no telling which child was meant, hence null.
    if (part < 0 || part >= static_cast<int>(body->children.size())) return nullptr;
    return body->children[static_cast<std::size_t>(part)];
}

btTransform WorldImpl::ShapeTransform(const ColliderRecord& r) const {
    // The record must be placed: without its own object it needs a body, which is read unchecked
    // below.
    if (r.object) return r.object->getWorldTransform();
    const btRigidBody& body = *r.body->body;
    if (r.body->compound) return body.getWorldTransform() * r.body->compound->getChildTransform(r.child);
    return body.getWorldTransform();
}

bool WorldImpl::Accepts(const ColliderRecord& r, int mask, bool triggers) const {
    if (r.trigger && !triggers) return false;
    const int layer = r.collider->gameObject().layer();
    // The range test comes first because shifting a 32-bit value by a negative or too large count
    // is undefined.
    return layer >= 0 && layer < Layers::kCount && ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
}

bool WorldImpl::AnyAccepted(const btCollisionObject* object, int mask, bool triggers) const {
    const auto solid = static_cast<std::uint32_t>(object->getUserIndex2());
    const auto trigger = triggers ? static_cast<std::uint32_t>(object->getUserIndex3()) : 0u;
    return ((solid | trigger) & static_cast<std::uint32_t>(mask)) != 0;
}

bool WorldImpl::Contains(const ColliderRecord& r, const btVector3& point) const {
    // A little slack, so that a ray starting exactly on a surface counts as inside and does not
    // hit it at distance zero.
    constexpr btScalar kEpsilon = 1e-5f;
    const btVector3 p = ShapeTransform(r).invXform(point);
    switch (r.dims.kind) {
        case Collider::ShapeKind::Box:
            return std::abs(p.x()) <= r.dims.halfExtents.x() + kEpsilon &&
                   std::abs(p.y()) <= r.dims.halfExtents.y() + kEpsilon &&
                   std::abs(p.z()) <= r.dims.halfExtents.z() + kEpsilon;
        case Collider::ShapeKind::Sphere: return p.length() <= r.dims.radius + kEpsilon;
        case Collider::ShapeKind::Capsule:
        case Collider::ShapeKind::Controller: {
            btVector3 d = p;
            // Takes away the nearest point of the core segment, leaving the offset from it. With
            // half height 0.5 and radius 0.5, a point 0.9 up the axis keeps 0.4 and is inside.
            d[r.dims.axis] -= std::clamp(p[r.dims.axis], -r.dims.halfHeight, r.dims.halfHeight);
            return d.length() <= r.dims.radius + kEpsilon;
        }
        case Collider::ShapeKind::Mesh: return false;  // its back faces let the ray out
    }
    return false;
}

// Works in the shape's own space and returns a world point. For the solid shapes a point inside
// comes back as it is, which SphereOverlaps reads as distance zero.
btVector3 WorldImpl::ClosestPoint(const ColliderRecord& r, const btVector3& point) const {
    const btTransform x = ShapeTransform(r);
    const btVector3 p = x.invXform(point);
    switch (r.dims.kind) {
        case Collider::ShapeKind::Box: {
            const btVector3& h = r.dims.halfExtents;
            return x(btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                               std::clamp(p.z(), -h.z(), h.z())));
        }
        case Collider::ShapeKind::Sphere: {
            const btScalar length = p.length();
            // Also keeps the division below away from a zero length at the centre.
            if (length <= r.dims.radius) return point;
            return x(p * (r.dims.radius / length));
        }
        case Collider::ShapeKind::Capsule:
        case Collider::ShapeKind::Controller: {
            btVector3 axisPoint(0, 0, 0);
            axisPoint[r.dims.axis] = std::clamp(p[r.dims.axis], -r.dims.halfHeight, r.dims.halfHeight);
            const btVector3 d = p - axisPoint;
            const btScalar length = d.length();
            if (length <= r.dims.radius) return point;
            return x(axisPoint + d * (r.dims.radius / length));
        }
        case Collider::ShapeKind::Mesh: {
            auto* concave = r.shape->isConcave() ? static_cast<btConcaveShape*>(r.shape) : nullptr;
            if (!concave) return point;
            btVector3 lo, hi;
            // The shape's own bounds, widened by one unit, make the search cover every triangle,
            // even for a flat mesh.
            concave->getAabb(btTransform::getIdentity(), lo, hi);
            NearestTriangle nearest(p);
            concave->processAllTriangles(&nearest, lo - btVector3(1, 1, 1), hi + btVector3(1, 1, 1));
            return nearest.found() ? x(nearest.best()) : point;
        }
    }
    return point;
}

bool WorldImpl::SphereOverlaps(const ColliderRecord& r, const btVector3& center, btScalar radius) const {
    // Meshes are tested on their own: ClosestPoint returns the point itself for an empty mesh,
    // which would look like a touch. A mesh is only its surface, so a sphere floating wholly
    // inside one does not overlap it.
    if (r.dims.kind == Collider::ShapeKind::Mesh) {
        auto* concave = r.shape->isConcave() ? static_cast<btConcaveShape*>(r.shape) : nullptr;
        if (!concave) return false;
        const btVector3 p = ShapeTransform(r).invXform(center);
        const btVector3 reach(radius, radius, radius);
        NearestTriangle nearest(p, radius);
        // Only triangles near the sphere are visited, unlike in ClosestPoint, and the radius given
        // to `nearest` drops those in the box's corners.
        concave->processAllTriangles(&nearest, p - reach, p + reach);
        return nearest.found();
    }
    return (ClosestPoint(r, center) - center).length2() <= radius * radius;
}

Vector3 WorldImpl::ClosestPointOnBody(const BodyRecord& b, const Vector3& point) const {
    // A body without shapes has no surface, so its centre of mass answers.
    if (b.children.empty()) return FromBt(b.body->getCenterOfMassPosition());
    const btVector3 p = ToBt(point);
    btVector3 best = ClosestPoint(*b.children.front(), p);
    for (std::size_t i = 1; i < b.children.size(); ++i) {
        const btVector3 q = ClosestPoint(*b.children[i], p);
        // Strictly nearer, so on a tie the earlier child is kept.
        if ((q - p).length2() < (best - p).length2()) best = q;
    }
    return FromBt(best);
}

bool WorldImpl::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return queriesHitTriggers;
}

btScalar WorldImpl::RayLength(const btVector3& origin, float maxDistance) const {
    // Written this way round so that NaN is refused along with zero and negative lengths.
    if (!(maxDistance > 0)) return 0;
    if (maxDistance <= kFar) return maxDistance;
    // "As far as it goes": to the far corner of everything in the world.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // Inverted bounds mean that there is nothing in the world to hit.
    if (lo.x() > hi.x()) return 0;
    btScalar far2 = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the counter picks the low or high side of one axis: corner 5 is high x, low
        // y, high z.
        const btVector3 c(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
        far2 = std::max(far2, (c - origin).length2());
    }
    // A finite length matters because the end point and every distance are multiplied by it; an
    // infinite one would give NaN along a zero axis. From the origin with the farthest corner at
    // (3, 4, 0), the ray is 5 + 1 = 6 long.
    return std::min<btScalar>(std::sqrt(far2) + 1, maxDistance);
}

void WorldImpl::FillHit(RaycastHit& hit, const ColliderRecord& r, const btVector3& point, const btVector3& normal,
                        btScalar distance, int triangle) const {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal);
    hit.distance = distance;
    hit.collider = r.collider;
    hit.rigidbody = r.body ? r.body->rb : nullptr;
    // For a collider on a body this is the body's transform, which may belong to a parent of the
    // collider's object.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &r.collider->transform();
    hit.triangleIndex = triangle;
}

int WorldImpl::CollectOverlaps(const Vector3& position, float radius, int mask, bool triggers, bool firstOnly) {
    overlaps.clear();
    // Refuses negative values and NaN; a radius of zero is allowed and tests a single point.
    if (!(radius >= 0)) return 0;
    struct Collector final : btDbvt::ICollide {
        WorldImpl* world;
        btVector3 center;
        btScalar radius;
        int mask;
        bool triggers;
        bool firstOnly;
        bool done = false;
        void Consider(const ColliderRecord& r) {
            if (done || !world->Accepts(r, mask, triggers) || !world->SphereOverlaps(r, center, radius)) return;
            world->overlaps.push_back(r.collider);
            // Once set, the walk still visits the remaining leaves, but each is turned away at the
            // first test.
            done = firstOnly;
        }
        void Process(const btDbvtNode* leaf) override {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (done || !world->AnyAccepted(object, mask, triggers)) return;
            if (object->getUserIndex() == kColliderTag) {
                Consider(*static_cast<const ColliderRecord*>(object->getUserPointer()));
            } else if (object->getUserIndex() == kBodyTag) {
                // A body is one leaf for all its children, so each child is tested and may be
                // listed separately.
                for (const ColliderRecord* r : static_cast<const BodyRecord*>(object->getUserPointer())->children)
                    Consider(*r);
            }
        }
    } collector;
    collector.world = this;
    collector.center = ToBt(position);
    collector.radius = radius;
    collector.mask = mask;
    collector.triggers = triggers;
    collector.firstOnly = firstOnly;
    const btDbvtVolume volume = btDbvtVolume::FromCR(collector.center, radius);
    // The box around the sphere only narrows the candidates; SphereOverlaps makes the exact
    // decision for each collider.
    broadphase.VolumeTestLayers(volume, static_cast<std::uint32_t>(mask), collector, nodeStack);
    // The order they were made in: the same from run to run, whatever the tree looks like.
    std::sort(overlaps.begin(), overlaps.end(),
              [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
    return static_cast<int>(overlaps.size());
}

}  // namespace detail

// --- the face -------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl& w = *impl_;
    const Vector3 dir = direction.normalized();
    // A zero direction has no ray; `hit` is left untouched here, as in every case that returns
    // false.
    if (dir.sqrMagnitude() == 0) return false;
    const btVector3 from = detail::ToBt(origin);
    const btScalar length = w.RayLength(from, maxDistance);
    if (length <= 0) return false;
    const btVector3 step = detail::ToBt(dir);
    detail::RayQuery query(w, from, length, layerMask, w.HitsTriggers(triggers), nullptr);
    // The mask goes in twice: here for the walk through the tree, and in the query for the
    // colliders themselves.
    w.RayTest(from, from + step * length, query, static_cast<std::uint32_t>(layerMask));
    if (!query.record()) return false;
    // The fraction is of the shortened length from RayLength, not of maxDistance.
    const btScalar distance = query.m_closestHitFraction * length;
    w.FillHit(hit, *query.record(), from + step * distance, query.normal(), distance, query.triangle());
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::span<const RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                     int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl& w = *impl_;
    // The hits live in the world and the returned span points at them, so the next RaycastAll
    // overwrites them. A caller who needs them longer has to copy.
    w.rayHits.clear();
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return {};
    const btVector3 from = detail::ToBt(origin);
    const btScalar length = w.RayLength(from, maxDistance);
    if (length <= 0) return {};
    const btVector3 step = detail::ToBt(dir);
    detail::RayQuery query(w, from, length, layerMask, w.HitsTriggers(triggers), &w.rayHits);
    // Must come before the cast, or the hit points would be laid out along the default z axis.
    query.direction(step);
    w.RayTest(from, from + step * length, query, static_cast<std::uint32_t>(layerMask));
    std::sort(w.rayHits.begin(), w.rayHits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances fall back on the instance id, so the order does not depend on how the
        // tree was walked.
        return a.collider->instanceId() < b.collider->instanceId();
    });
    return w.rayHits;
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                                  float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    // The hits are sorted by now, so a short buffer keeps the nearest ones.
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl& w = *impl_;
    // A sphere without size, or with a NaN radius, is cast as a plain ray.
    if (!(radius > 0)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0) return false;
    const btVector3 from = detail::ToBt(origin);
    const btScalar length = w.RayLength(from, maxDistance);
    if (length <= 0) return false;
    const btVector3 to = from + detail::ToBt(dir) * length;
    btSphereShape sphere(radius);
    detail::SphereQuery query(w, from, radius, layerMask, w.HitsTriggers(triggers));
    w.SweepTest(sphere, from, to, query, static_cast<std::uint32_t>(layerMask));
    if (!query.record()) return false;
    // The distance is how far the centre travelled, while the point is where the surfaces met, so
    // the point is not origin plus direction times distance.
    w.FillHit(hit, *query.record(), query.point(), query.normal(), query.m_closestHitFraction * length,
              query.triangle());
    return true;
}

std::span<Collider* const> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                       QueryTriggerInteraction triggers) {
    detail::WorldImpl& w = *impl_;
    w.CollectOverlaps(position, radius, layerMask, w.HitsTriggers(triggers), false);
    // A view of the world's shared list, sorted by instance id; it holds only until the next
    // overlap query, CheckSphere included.
    return w.overlaps;
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                        int layerMask, QueryTriggerInteraction triggers) {
    const auto found = OverlapSphere(position, radius, layerMask, triggers);
    // A short buffer gets the lowest instance ids, not the nearest colliders.
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    detail::WorldImpl& w = *impl_;
    // Stops testing after the first match, as only its existence is asked for.
    return w.CollectOverlaps(position, radius, layerMask, w.HitsTriggers(triggers), true) > 0;
}

}  // namespace engine
