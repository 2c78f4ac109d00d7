// The world's ray and sweep walks: Bullet's broadphase finds the candidates, the closed
// forms (exact_cast.cpp) answer for primitive shapes and Bullet's narrow phase for the
// rest (meshes, compounds), with the result callbacks seeing the same calls either way.

#include "platform/physics/detail/exact_cast.h"
#include "platform/physics/detail/world_impl.h"

namespace engine::detail {

namespace {

// Fills in the three fields Bullet's ray callback leaves for its user to set, so each walk calls
// this in its constructor, before the broadphase sees it. From (0, 0, 0) to (0, 0, 10) the inverse
// is (BT_LARGE_FLOAT, BT_LARGE_FLOAT, 1), no sign is set and the length is 10.
void AimRay(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to) {
    const btVector3 span = to - from;
    // Normalizing a zero span would divide by zero; a zero direction gives large inverses and
    // length 0 instead.
    const btVector3 dir = span.length2() > 0 ? span.normalized() : btVector3(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        walk.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0;
    }
    // With a unit direction this is the span's length, so box distances come out in world units.
    walk.m_lambda_max = dir.dot(span);
}

class RayWalk final : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(from),
          to_(to),
          fromT_(btQuaternion::getIdentity(), from),
          toT_(btQuaternion::getIdentity(), to),
          result_(result) {
        AimRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0, so the remaining candidates are skipped.
        if (result_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The callback's own filter runs before any shape maths; true goes on to the next
        // candidate.
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        ExactCast cast;
        switch (ExactCast::Ray(from_, to_, *object->getCollisionShape(), object->getWorldTransform(), cast)) {
            case CastOutcome::Miss: break;
            case CastOutcome::Hit:
                // Fractions run from 0 at the start to 1 at the end: a hit 2.5 along a ray of 10
                // is 0.25. The limit only shrinks if the callback lowers it in addSingleResult,
                // and a tie keeps the earlier hit.
                if (cast.fraction < result_.m_closestHitFraction) {
                    btCollisionWorld::LocalRayResult hit(object, nullptr, cast.normal, cast.fraction);
                    // True says the normal is already in world space, so the callback must not
                    // rotate it. The null shape info above means there is no triangle or part to
                    // report.
                    result_.addSingleResult(hit, true);
                }
                break;
            case CastOutcome::Unsupported:
                // Bullet calls addSingleResult itself here, so there is no hit to pass on
                // afterwards.
                btCollisionWorld::rayTestSingle(fromT_, toT_, object, object->getCollisionShape(),
                                                object->getWorldTransform(), result_);
                break;
        }
        return true;
    }

private:
    btVector3 from_, to_;
    btTransform fromT_, toT_;
    btCollisionWorld::RayResultCallback& result_;
};

// The sweep counterpart of RayWalk: the shape moves from start to end without turning, both
// transforms having identity rotation.
class SweepWalk final : public btBroadphaseRayCallback {
public:
    SweepWalk(const btConvexShape& shape, const btVector3& from, const btVector3& to,
              btCollisionWorld::ConvexResultCallback& result)
        : shape_(shape),
          motion_(to - from),
          fromT_(btQuaternion::getIdentity(), from),
          toT_(btQuaternion::getIdentity(), to),
          result_(result) {
        AimRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        ExactCast cast;
        switch (ExactCast::Sweep(shape_, fromT_, motion_, *object->getCollisionShape(), object->getWorldTransform(),
                                 cast)) {
            case CastOutcome::Miss: break;
            case CastOutcome::Hit:
                if (cast.fraction < result_.m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult hit(object, nullptr, cast.normal, cast.point, cast.fraction);
                    result_.addSingleResult(hit, true);
                }
                break;
            case CastOutcome::Unsupported:
                // The last argument is the allowed penetration, none here.
                btCollisionWorld::objectQuerySingle(&shape_, fromT_, toT_, object, object->getCollisionShape(),
                                                    object->getWorldTransform(), result_, 0);
                break;
        }
        return true;
    }

private:
    // Borrowed, like the result below: both must outlive the walk, which SweepTest keeps on its
    // stack.
    const btConvexShape& shape_;
    btVector3 motion_;
    btTransform fromT_, toT_;
    btCollisionWorld::ConvexResultCallback& result_;
};

}  // namespace

void WorldImpl::RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                        std::uint32_t layers) {
    RayWalk walk(from, to, result);
    broadphase.RayTestLayers(from, to, walk, layers);
}

void WorldImpl::SweepTest(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                          btCollisionWorld::ConvexResultCallback& result, std::uint32_t layers) {
    // The shape's bounds about its origin widen the broadphase's ray into a box.
    btVector3 lo, hi;
    // Unrotated, to match the identity rotation SweepWalk sweeps with. A sphere of radius 0.5
    // gives -0.5 to 0.5 on each axis; without this, colliders beside the centre line would never
    // become candidates.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    SweepWalk walk(shape, from, to, result);
    broadphase.RayTestLayers(from, to, walk, layers, lo, hi);
}

}  // namespace engine::detail
