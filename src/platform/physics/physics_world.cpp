#include "platform/physics/physics_world.h"

#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/mesh.h"
namespace engine {

namespace detail {

namespace {

// Two surfaces in contact use the average of their values (Bullet would multiply them,
// which makes two slippery materials far more slippery than either).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

void SkipProfileZone(const char*) {}
void LeaveNoProfileZone() {}

}  // namespace

int MaskFor(int group) {
    constexpr int kAll = -1;
    switch (group) {
        case kDynamicGroup: return kAll;
        case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
        case kKinematicGroup: return kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
        case kStaticTriggerGroup: return kDynamicGroup | kKinematicGroup | kControllerGroup | kBodyTriggerGroup;
        case kBodyTriggerGroup: return kAll;
        case kControllerGroup: return kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
        default: return 0;
    }
}

// --- the world ----------------------------------------------------------------------------

WorldImpl::WorldImpl(PhysicsWorld& worldOwner, Runtime& rt)
    : owner(worldOwner),
      runtime(rt),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(gravity);
    // Only what moves needs its bounds refreshed; static colliders moved from code are
    // refreshed when they are taken in.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    // Nothing here reads the library's own profiler, yet each zone of a step asks the
    // clock twice: the zones are left empty.
    btSetCustomEnterProfileZoneFunc(&SkipProfileZone);
    btSetCustomLeaveProfileZoneFunc(&LeaveNoProfileZone);
    step = rt.time().fixedDeltaTime();
    colliders.reserve(256);
    owned.reserve(256);
    bodies.reserve(256);
    events.reserve(256);
    exitStack.reserve(32);
    rayHits.reserve(32);
    overlaps.reserve(64);
    nodeStack.reserve(128);
}

WorldImpl::~WorldImpl() {
    // Components normally leave before the world goes; any left simply forget it.
    for (ColliderRecord* r : colliders) {
        r->collider->handle_.Forget();
        if (r->object) world.removeCollisionObject(r->object.get());
    }
    for (BodyRecord* b : bodies) {
        b->rb->handle_.Forget();
        if (b->body && b->body->isInWorld()) world.removeRigidBody(b->body.get());
    }
    for (ColliderRecord* r : colliders) delete r;
}

// --- the step -----------------------------------------------------------------------------

void WorldImpl::SyncBody(BodyRecord& b, bool refreshBounds) {
    btRigidBody& body = *b.body;
    const Transform& t = *b.transform;
    bool rebuild = !Same(ReadScale(t), b.scale);
    const Pose pose = ReadPose(t);
    if (!rebuild && b.childObjects) {
        // A child collider on its own object may have moved against the body.
        const btTransform toObject = ToBt(pose).inverse();
        for (std::size_t i = 0; i < b.children.size() && !rebuild; ++i) {
            const ColliderRecord& r = *b.children[i];
            const Transform& ct = *r.transform;
            if (!Same(ReadScale(ct), r.scale)) rebuild = true;
            const btTransform frame = toObject * ShapeWorld(r, ReadPose(ct));
            const btTransform& was = b.childFrames[i];
            if (!(frame.getOrigin() - was.getOrigin()).fuzzyZero() ||
                (frame.getRotation() - was.getRotation()).length2() > btScalar(1e-12))
                rebuild = true;
        }
    }
    if (rebuild) {
        // New sizes: the children's shapes are made again, then the body around them.
        if (body.isInWorld()) world.removeRigidBody(&body);
        for (ColliderRecord* r : b.children)
            if (!Same(ReadScale(*r->transform), r->scale)) BuildShape(*r);
        if (b.compound) b.compound.reset();
        body.setCollisionShape(&emptyShape);
        RebuildBody(b);
    } else if (!Same(pose, b.pose)) {
        // Moved from code: a teleport for a dynamic body, a move for a kinematic one.
        b.pose = pose;
        const btTransform xf = ToBt(pose) * b.frame;
        if (b.kinematic) {
            body.setWorldTransform(xf);
        } else {
            body.setCenterOfMassTransform(xf);
            body.activate(true);
            Wake(b);
        }
        if (refreshBounds) world.updateSingleAabb(&body);
    }
    // Sleeping bodies are at rest: they cost no look at their Bullet body.
    if (b.listed) b.velocityBefore = FromBt(body.getLinearVelocity());
}

void WorldImpl::SyncOwned(ColliderRecord& r) {
    const Transform& t = *r.transform;
    if (!Same(ReadScale(t), r.scale)) {
        ColliderChanged(r);
        return;
    }
    const Pose pose = ReadPose(t);
    if (Same(pose, r.pose)) return;
    r.pose = pose;
    r.object->setWorldTransform(ShapeWorld(r, pose));
    world.updateSingleAabb(r.object.get());
}

void WorldImpl::SyncIn(bool refreshBounds) {
    // Records and transforms lie all over the heap; asking for them a few bodies ahead
    // lets the memory catch up.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = bodies.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(bodies[i + kAhead]);
        if (i + kAhead / 2 < count) __builtin_prefetch(&bodies[i + kAhead / 2]->transform->localPosition());
        BodyRecord& b = *bodies[i];
        const Transform& t = *b.transform;
        // Most bodies are roots nobody moved: the same bits as last time.
        if (!t.parent() && !b.childObjects && SameBits(t.localPosition(), b.pose.position) &&
            SameBits(t.localRotation(), b.pose.rotation) && SameBits(t.localScale(), b.scale)) {
            if (b.listed) b.velocityBefore = FromBt(b.body->getLinearVelocity());
            continue;
        }
        SyncBody(b, refreshBounds);
    }
    for (std::size_t i = 0; i < owned.size(); ++i) SyncOwned(*owned[i]);
}

void WorldImpl::WriteBack() {
    // Only bodies that were awake can have moved: one falling asleep stops before its
    // last step, one woken meanwhile is on the list already.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < awakeBodies.size(); ++i) {
        BodyRecord* b = awakeBodies[i];
        if (b->kinematic || !b->body->isActive()) {
            b->listed = false;
            b->velocityBefore = Vector3::zero();
            continue;
        }
        awakeBodies[kept++] = b;
        const btRigidBody& body = *b->body;
        Vector3 position;
        Quaternion rotation;
        if (b->identityFrame) {
            position = FromBt(body.getWorldTransform().getOrigin());
            rotation = FromBt(body.getWorldTransform().getRotation());
        } else {
            const btTransform xf = body.getWorldTransform() * b->frameInverse;
            position = FromBt(xf.getOrigin());
            rotation = FromBt(xf.getRotation());
        }
        Transform& t = *b->transform;
        if (!t.parent()) {
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
        } else {
            t.SetPosition(position);
            t.SetRotation(rotation);
        }
        // What the transform holds now, rounding included, so an untouched transform
        // never reads as a teleport.
        b->pose = ReadPose(t);
    }
    awakeBodies.resize(kept);
}

void WorldImpl::Simulate(float dt) {
    if (!(dt > 0)) return;
    if (dt != step) {
        step = dt;
        for (BodyRecord* b : bodies)
            if (!b->kinematic) ApplySettings(*b);
    }
    SyncIn(false);
    world.stepSimulation(dt, 0, dt);
    CollectContacts();
    WriteBack();
    DispatchEvents();
}

void ReleaseRecord(PhysicsWorld& world, ColliderRecord* record, bool notify) {
    WorldImpl::Of(world).RemoveCollider(record, notify);
}

void ReleaseRecord(PhysicsWorld& world, BodyRecord* record, bool notify) {
    WorldImpl::Of(world).RemoveBody(record, notify);
}

}  // namespace detail

// --- the face -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Runtime& runtime) {
    detail::InstallAllocator();
    impl_ = std::make_unique<detail::WorldImpl>(*this, runtime);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) { return runtime.GetOrAddService<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return detail::FromBt(impl_->gravity); }
void PhysicsWorld::SetGravity(const Vector3& gravity) { impl_->SetGravity(detail::ToBt(gravity)); }
bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld::SyncTransforms() { impl_->SyncIn(true); }

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
Collider* PhysicsWorld::collider(int index) const {
    const auto& colliders = impl_->colliders;
    return index >= 0 && index < static_cast<int>(colliders.size())
               ? colliders[static_cast<std::size_t>(index)]->collider
               : nullptr;
}
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
std::int64_t PhysicsWorld::libraryAllocationCount() { return detail::LibraryAllocationCount(); }

void PhysicsWorld::OnPhysicsSimulate(float step) { impl_->Simulate(step); }

}  // namespace engine
