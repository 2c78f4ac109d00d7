// How a character controller moves: sweeps of its capsule (grown by the skin width)
// through the world, in three passes.
//
//   up    the upward part of the move, plus the step offset when it walks on ground;
//   side  the horizontal part, sliding along what it runs into: ground it may walk on
//         (no steeper than the slope limit) lifts it, anything steeper is a wall;
//   down  the downward part, plus what the up pass lifted it.
//
// A step climbed that way which ends on a slope too steep to walk is taken back: the
// move runs again without the step, so a steep slope cannot be climbed step by step.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/detail/world_impl.h"

namespace engine::detail {

namespace {

constexpr btScalar kTiny = 1e-5f;
// Stops a hair short of a contact so the next sweep does not start touching it.
constexpr btScalar kBackoff = 1e-4f;
constexpr int kMaxHits = 16;
constexpr int kSlideIterations = 4;

class ControllerSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    ControllerSweep(const WorldImpl& world, const ColliderRecord& self) : world_(world), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self_.object.get() && object->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = world_.Resolve(r.m_hitCollisionObject, part);
        if (!record || record == &self_ || record->trigger) return m_closestHitFraction;
        // Its own object and children (a weapon, a ragdoll) never stop it.
        if (record->collider->transform().IsChildOf(self_.collider->transform())) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.hit = true;
        hit.fraction = r.m_hitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = n.length2() > btScalar(1e-12) ? n.normalized() : btVector3(0, 1, 0);
        hit.point = r.m_hitPointLocal;
        hit.record = record;
        return r.m_hitFraction;
    }

    SweepHit hit;

private:
    const WorldImpl& world_;
    const ColliderRecord& self_;
};

struct HitNote {
    Ref<Collider> collider;
    btVector3 point, normal, direction;
    btScalar length = 0;
};

class ControllerMotion {
public:
    ControllerMotion(WorldImpl& world, ColliderRecord& record, float slopeLimit, float stepOffset)
        : world_(world),
          record_(record),
          cosLimit_(std::cos(std::clamp(slopeLimit, 0.0f, 180.0f) * 3.14159265f / 180.0f)),
          stepOffset_(stepOffset) {}

    // The three passes from `start`. False when a climbed step ended on a slope too steep
    // to walk (the caller then moves again without the step).
    bool Run(const btVector3& start, btScalar vertical, const btVector3& horizontal, bool step, btVector3& pos) {
        pos = start;
        footHeight_ = start.y() - record_.dims.halfHeight - record_.dims.radius;
        flags_ = CollisionFlags::None;
        hitCount_ = 0;

        btScalar lifted = 0;
        const btScalar up = std::max<btScalar>(vertical, 0) + (step ? stepOffset_ : 0);
        if (up > kTiny) {
            const SweepHit s = world_.SweepController(record_, pos, btVector3(0, up, 0));
            const btScalar moved = s.hit ? std::max<btScalar>(0, s.fraction * up - kBackoff) : up;
            pos.setY(pos.y() + moved);
            if (s.hit) {
                Note(s, btVector3(0, 1, 0), moved);
                if (vertical > 0) flags_ = flags_ | CollisionFlags::Above;
            }
            if (step) lifted = moved;
        }

        if (horizontal.length2() > kTiny * kTiny) pos = Slide(pos, horizontal);

        const btScalar down = std::max<btScalar>(-vertical, 0) + lifted;
        if (down > kTiny) {
            const SweepHit s = world_.SweepController(record_, pos, btVector3(0, -down, 0));
            const btScalar moved = s.hit ? std::max<btScalar>(0, s.fraction * down - kBackoff) : down;
            pos.setY(pos.y() - moved);
            if (s.hit) {
                flags_ = flags_ | CollisionFlags::Below;
                Note(s, btVector3(0, -1, 0), moved);
                // A step is only a step when what it lands on is no higher than the
                // step offset above the foot, and walkable.
                if (step && pos.y() > start.y() + kTiny &&
                    (s.point.y() > footHeight_ + stepOffset_ + btScalar(1e-3) ||
                     !Walkable(world_.SurfaceUnder(record_, s, pos))))
                    return false;
            }
        }
        return true;
    }

    CollisionFlags flags() const { return flags_; }
    int hitCount() const { return hitCount_; }
    const HitNote& hit(int i) const { return hits_[static_cast<std::size_t>(i)]; }

private:
    bool Walkable(const btVector3& n) const { return n.y() >= cosLimit_ - btScalar(1e-4); }

    btVector3 Slide(btVector3 pos, const btVector3& motion) {
        btVector3 remaining = motion;
        std::array<btVector3, 3> planes;
        int planeCount = 0;
        for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
            const btScalar length = remaining.length();
            if (length < kTiny) break;
            const btVector3 dir = remaining / length;
            const SweepHit s = world_.SweepController(record_, pos, remaining);
            if (!s.hit) {
                pos += remaining;
                break;
            }
            const btScalar moved = std::max<btScalar>(0, s.fraction * length - kBackoff);
            pos += dir * moved;
            Note(s, dir, moved);
            btVector3 n = s.normal;
            if (Walkable(n)) {
                flags_ = flags_ | CollisionFlags::Below;
            } else {
                // Too steep to walk: a wall, whatever its tilt, so sliding never climbs it.
                flags_ = flags_ | CollisionFlags::Sides;
                const btVector3 flat(n.x(), 0, n.z());
                if (flat.length2() > btScalar(1e-8)) n = flat.normalized();
            }
            const btVector3 left = dir * (length - moved);
            remaining = left - n * left.dot(n);
            if (planeCount < 3) planes[static_cast<std::size_t>(planeCount++)] = n;
            // Into a corner: along the crease of the two walls, or not at all.
            for (int i = 0; i + 1 < planeCount; ++i) {
                if (remaining.dot(planes[static_cast<std::size_t>(i)]) >= -btScalar(1e-6)) continue;
                btVector3 crease = planes[static_cast<std::size_t>(i)].cross(n);
                if (crease.length2() < btScalar(1e-8)) {
                    remaining.setZero();
                } else {
                    crease.normalize();
                    remaining = crease * left.dot(crease);
                }
                break;
            }
            if (remaining.dot(motion) <= 0) break;  // never back the way it came
        }
        return pos;
    }

    void Note(const SweepHit& s, const btVector3& direction, btScalar length) {
        Collider* collider = s.record->collider;
        for (int i = 0; i < hitCount_; ++i)
            if (hits_[static_cast<std::size_t>(i)].collider.get() == collider) return;  // once per collider and move
        if (hitCount_ == kMaxHits) return;
        HitNote& note = hits_[static_cast<std::size_t>(hitCount_++)];
        note.collider = collider;
        note.point = s.point;
        note.normal = s.normal;
        note.direction = direction;
        note.length = length;
    }

    WorldImpl& world_;
    ColliderRecord& record_;
    btScalar cosLimit_;
    btScalar stepOffset_;
    btScalar footHeight_ = 0;
    CollisionFlags flags_ = CollisionFlags::None;
    std::array<HitNote, kMaxHits> hits_;
    int hitCount_ = 0;
};

}  // namespace

namespace {

// The controller's own collision object, its hierarchy and triggers are not ground.
class GroundProbe final : public btCollisionWorld::ClosestRayResultCallback {
public:
    GroundProbe(const WorldImpl& world, const ColliderRecord& self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), world_(world), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self_.object.get() && object->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* record = world_.Resolve(r.m_collisionObject, part);
        if (!record || record->trigger || record->collider->transform().IsChildOf(self_.collider->transform()))
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

private:
    const WorldImpl& world_;
    const ColliderRecord& self_;
};

}  // namespace

btVector3 WorldImpl::SurfaceUnder(const ColliderRecord& r, const SweepHit& hit, const btVector3& center) {
    // The capsule's rounded bottom on an edge reports a tilted normal; what it stands on
    // is the face just beyond the contact, which a short ray down finds.
    btVector3 out(hit.point.x() - center.x(), 0, hit.point.z() - center.z());
    if (out.length2() > btScalar(1e-10)) out.normalize();
    const btVector3 from = hit.point + out * btScalar(0.01) + btVector3(0, 0.05f, 0);
    const btVector3 to = from - btVector3(0, 0.1f, 0);
    GroundProbe probe(*this, r, from, to);
    RayTest(from, to, probe);
    if (!probe.hasHit()) return hit.normal;
    const btVector3 n = probe.m_hitNormalWorld;
    return n.length2() > btScalar(1e-12) ? n.normalized() : hit.normal;
}

SweepHit WorldImpl::SweepController(const ColliderRecord& r, const btVector3& from, const btVector3& motion) {
    if (motion.length2() < kTiny * kTiny) return {};
    ControllerSweep sweep(*this, r);
    SweepTest(*r.sweepShape, from, from + motion, sweep);
    return sweep.hit;
}

CollisionFlags WorldImpl::MoveController(ColliderRecord& r, const Vector3& delta, float dt) {
    CharacterController& cc = *r.controller;
    Transform& t = cc.transform();
    if (!Same(ReadScale(t), r.scale)) ColliderChanged(r);
    const Pose pose = ReadPose(t);
    const btVector3 start = ShapeWorld(r, pose).getOrigin();
    const btVector3 offset = start - ToBt(pose.position);

    const btVector3 d = ToBt(delta);
    const btVector3 horizontal(d.x(), 0, d.z());
    const bool canStep = cc.isGrounded() && cc.stepOffset() > 0 && d.y() <= 0 && horizontal.length2() > kTiny * kTiny;
    ControllerMotion motion(*this, r, cc.slopeLimit(), cc.stepOffset());
    btVector3 end;
    if (!motion.Run(start, d.y(), horizontal, canStep, end)) motion.Run(start, d.y(), horizontal, false, end);

    t.SetPosition(FromBt(end - offset));
    r.pose = ReadPose(t);
    r.object->setWorldTransform(ShapeWorld(r, r.pose));
    world.updateSingleAabb(r.object.get());
    const CollisionFlags flags = motion.flags();
    const Vector3 velocity = dt > 0 ? FromBt(end - start) / dt : Vector3::zero();

    // The hit callbacks come once the capsule stands where it ended. Meanwhile the
    // controller reports the flags of the move before and, as its velocity, the one
    // this move asked for: how hard it ran into what it hit, even where it was stopped.
    // They may move or hide it, or destroy what it hit.
    cc.velocity_ = dt > 0 ? delta / dt : Vector3::zero();
    const int count = motion.hitCount();
    std::array<HitNote, kMaxHits> notes;
    for (int i = 0; i < count; ++i) notes[static_cast<std::size_t>(i)] = motion.hit(i);
    const Ref<Collider> self(&cc);
    for (int i = 0; i < count && self; ++i) {
        const HitNote& note = notes[static_cast<std::size_t>(i)];
        Collider* collider = note.collider.get();
        if (!collider || !collider->inWorld()) continue;
        ControllerColliderHit hit;
        hit.controller = &cc;
        hit.collider = collider;
        hit.rigidbody = collider->attachedRigidbody();
        hit.gameObject = &collider->gameObject();
        hit.transform = &collider->transform();
        hit.point = FromBt(note.point);
        hit.normal = FromBt(note.normal);
        hit.moveDirection = FromBt(note.direction);
        hit.moveLength = note.length;
        SendTo(cc.gameObject(), [&](Component& c) { c.OnControllerColliderHit(hit); });
    }
    if (!self) return flags;
    cc.collisionFlags_ = flags;
    cc.velocity_ = velocity;
    return flags;
}

}  // namespace engine::detail
