#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/mesh.h"

namespace engine::detail {

namespace {

// Below these speeds for a while, a body goes to sleep.
constexpr btScalar kLinearSleep = 0.2f;
constexpr btScalar kAngularSleep = 0.2f;

// Drag keeps 1 / (1 + drag x step) of the velocity each step; Bullet's damping keeps
// (1 - damping) ^ step.
btScalar DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    const double keep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    const double damping = 1.0 - std::pow(keep, 1.0 / step);
    return static_cast<btScalar>(std::clamp(damping, 0.0, 1.0));
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

btScalar Volume(const Dims& d) {
    constexpr btScalar kPi = 3.14159265f;
    switch (d.kind) {
        case Collider::ShapeKind::Box: return 8 * d.halfExtents.x() * d.halfExtents.y() * d.halfExtents.z();
        case Collider::ShapeKind::Sphere: return 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
        case Collider::ShapeKind::Capsule:
        case Collider::ShapeKind::Controller:
            return kPi * d.radius * d.radius * (2 * d.halfHeight) + 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
        case Collider::ShapeKind::Mesh: return 0;
    }
    return 0;
}

// The thinnest part of a shape: how far it may move in one step before it could pass
// through something as thin as itself.
btScalar MinExtent(const Dims& d) {
    switch (d.kind) {
        case Collider::ShapeKind::Box: return d.halfExtents[d.halfExtents.minAxis()];
        case Collider::ShapeKind::Sphere:
        case Collider::ShapeKind::Capsule:
        case Collider::ShapeKind::Controller: return d.radius;
        case Collider::ShapeKind::Mesh: return 0;
    }
    return 0;
}

}  // namespace

// --- bodies -------------------------------------------------------------------------------

void WorldImpl::ClaimSubtree(BodyRecord& b, GameObject& object, bool top) {
    if (!top)
        if (const Rigidbody* other = object.GetComponent<Rigidbody>(); other && other->handle_) return;  // its own body
    for (std::size_t i = 1; i < object.components().size(); ++i) {
        auto* collider = dynamic_cast<Collider*>(object.components()[i].get());
        if (!collider || !collider->handle_) continue;
        ColliderRecord& r = *collider->handle_.get();
        if (r.controller || r.body == &b) continue;
        Purge(r, true);
        Unplace(r, true);
        r.body = &b;
        if (!r.trigger && r.dims.kind != Collider::ShapeKind::Mesh) {
            b.children.push_back(&r);
        } else {
            b.followers.push_back(&r);
            AttachOwnObject(r);
        }
    }
    for (int i = 0; i < object.childCount(); ++i) ClaimSubtree(b, *object.child(i), false);
}

BodyRecord* WorldImpl::NewBodyRecord() {
    constexpr std::size_t kBlock = 64;
    if (freeBodies.empty()) {
        bodyBlocks.push_back(std::make_unique<BodyRecord[]>(kBlock));
        BodyRecord* block = bodyBlocks.back().get();
        for (std::size_t i = kBlock; i-- > 0;) freeBodies.push_back(block + i);  // handed out in order
    }
    BodyRecord* b = freeBodies.back();
    freeBodies.pop_back();
    return b;
}

void WorldImpl::FreeBodyRecord(BodyRecord* b) {
    *b = BodyRecord{};
    freeBodies.push_back(b);
}

BodyRecord* WorldImpl::AddBody(Rigidbody& rb) {
    BodyRecord* b = NewBodyRecord();
    b->rb = &rb;
    b->transform = &rb.transform();
    b->depth = Depth(rb.transform());
    b->kinematic = rb.isKinematic();
    ClaimSubtree(*b, rb.gameObject(), true);
    RebuildBody(*b);
    if (!b->kinematic) {
        b->body->setLinearVelocity(ToBt(rb.velocity_) * b->body->getLinearFactor());
        b->body->setAngularVelocity(ToBt(rb.angularVelocity_) * b->body->getAngularFactor());
    }
    const auto at = std::upper_bound(bodies.begin(), bodies.end(), b->depth,
                                     [](int depth, const BodyRecord* other) { return depth < other->depth; });
    bodies.insert(at, b);
    return b;
}

void WorldImpl::RemoveBody(BodyRecord* b, bool notify) {
    const std::vector<ColliderRecord*> parts = [&] {
        std::vector<ColliderRecord*> all(b->children);
        all.insert(all.end(), b->followers.begin(), b->followers.end());
        return all;
    }();
    for (ColliderRecord* r : parts) Purge(*r, notify);
    Rigidbody& rb = *b->rb;
    if (b->body) {
        if (!b->kinematic) {
            rb.velocity_ = FromBt(b->body->getLinearVelocity());
            rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
        }
        if (b->body->isInWorld()) world.removeRigidBody(b->body.get());
    }
    for (ColliderRecord* r : b->followers) RemoveOwnObject(*r);
    for (ColliderRecord* r : parts) {
        r->body = nullptr;
        r->child = -1;
    }
    std::erase(bodies, b);
    if (b->listed) std::erase(awakeBodies, b);
    FreeBodyRecord(b);
    // Colliders that stay shown fall back to the next body up, or become static; the
    // others are on their way out and leave in their own OnDisable.
    for (ColliderRecord* r : parts)
        if (r->collider->isActiveAndEnabled()) Place(*r);
}

namespace {

// What a body that leaves the world to be rebuilt keeps from before.
struct BodyBefore {
    bool inWorld = false;
    bool kinematic = false;
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
};

BodyBefore TakeOutOfWorld(btDiscreteDynamicsWorld& world, BodyRecord& b) {
    BodyBefore before;
    btRigidBody* body = b.body.get();
    before.inWorld = body && body->isInWorld();
    before.kinematic = b.kinematic;
    if (before.inWorld) {
        before.linear = body->getLinearVelocity();
        before.angular = body->getAngularVelocity();
        world.removeRigidBody(body);
    }
    return before;
}

// Where each child collider's shape sits in the body's object space.
void ReadChildFrames(const WorldImpl& w, BodyRecord& b, const btTransform& toObject) {
    b.childObjects = false;
    b.childFrames.clear();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& r = *b.children[i];
        r.child = static_cast<int>(i);
        r.pose = ReadPose(*r.transform);
        b.childFrames.push_back(toObject * w.ShapeWorld(r, r.pose));
        if (&r.collider->gameObject() != &b.rb->gameObject()) b.childObjects = true;
    }
}

// The body's one shape: nothing, its only child's, or a compound of them all around
// their volume-weighted centre; sets the body's frame (object to centre of mass).
btCollisionShape* CombineChildShapes(BodyRecord& b, btCollisionShape& empty) {
    btCollisionShape* shape = &empty;
    b.compound.reset();
    b.frame = btTransform::getIdentity();
    if (b.children.size() == 1) {
        shape = b.children[0]->shape;
        b.frame = b.childFrames[0];
    } else if (b.children.size() > 1) {
        // The centre of mass sits in the middle of the children, weighted by volume.
        btVector3 com(0, 0, 0);
        btScalar total = 0;
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            const btScalar v = std::max(Volume(b.children[i]->dims), btScalar(1e-9));
            com += b.childFrames[i].getOrigin() * v;
            total += v;
        }
        com /= total;
        b.frame = btTransform(btQuaternion::getIdentity(), com);
        // No tree inside the compound: a few children are faster without, and queries
        // through a tree would allocate.
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            btTransform local = b.childFrames[i];
            local.setOrigin(local.getOrigin() - com);
            b.compound->addChildShape(local, b.children[i]->shape);
        }
        shape = b.compound.get();
    }
    b.frameInverse = b.frame.inverse();
    b.identityFrame = b.frame.getOrigin().isZero() && b.frame.getBasis() == btMatrix3x3::getIdentity();
    return shape;
}

// Makes the Bullet body the first time, else gives it the new shape, mass and inertia.
btRigidBody& MakeOrReshapeBody(BodyRecord& b, btCollisionShape& shape) {
    const btScalar mass = b.kinematic ? 0 : b.rb->mass();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * (btScalar(0.1) * mass);
        else
            shape.calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyTag);
    } else {
        b.body->setCollisionShape(&shape);
        b.body->setMassProps(mass, inertia);
    }
    return *b.body;
}

// Kind, placement and the first child's material.
void PlaceBody(btRigidBody& body, const BodyRecord& b, const btTransform& objectWorld) {
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setCenterOfMassTransform(objectWorld * b.frame);
    body.setInterpolationWorldTransform(objectWorld * b.frame);
    body.updateInertiaTensor();
    const ColliderRecord* first = b.children.empty() ? nullptr : b.children.front();
    body.setFriction(first ? first->friction : 0.6f);
    body.setRestitution(first ? first->restitution : 0.0f);
}

// Fast bodies are swept so they cannot pass through thin walls between two steps.
void SetSweep(btRigidBody& body, const BodyRecord& b) {
    btScalar thinnest = 0;
    for (const ColliderRecord* r : b.children) {
        const btScalar e = MinExtent(r->dims);
        if (e > 0 && (thinnest == 0 || e < thinnest)) thinnest = e;
    }
    body.setCcdMotionThreshold(b.kinematic ? 0 : thinnest);
    body.setCcdSweptSphereRadius(thinnest * btScalar(0.8));
}

// A kinematic body stands still and never sleeps; a dynamic one wakes and keeps the
// velocities it had, unless it was kinematic before.
void RestoreMotion(btRigidBody& body, const BodyRecord& b, const BodyBefore& before) {
    if (b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    if (before.inWorld && !before.kinematic) {
        body.setLinearVelocity(before.linear);
        body.setAngularVelocity(before.angular);
    }
}

}  // namespace

void WorldImpl::RebuildBody(BodyRecord& b) {
    const BodyBefore before = TakeOutOfWorld(world, b);
    b.pose = ReadPose(*b.transform);
    b.scale = ReadScale(*b.transform);
    b.kinematic = b.rb->isKinematic();
    const btTransform objectWorld = ToBt(b.pose);

    ReadChildFrames(*this, b, objectWorld.inverse());
    btRigidBody& body = MakeOrReshapeBody(b, *CombineChildShapes(b, emptyShape));
    StoreLayers(b);
    PlaceBody(body, b, objectWorld);
    SetSweep(body, b);
    ApplySettings(b);
    RestoreMotion(body, b, before);

    const int group = b.kinematic ? kKinematicGroup : kDynamicGroup;
    world.addRigidBody(&body, group, MaskFor(group));
    Wake(b);
}

void WorldImpl::Wake(BodyRecord& b) {
    if (b.listed || b.kinematic) return;
    const auto at = std::upper_bound(awakeBodies.begin(), awakeBodies.end(), b.depth,
                                     [](int depth, const BodyRecord* other) { return depth < other->depth; });
    awakeBodies.insert(at, &b);
    b.listed = true;
    ++wakes;
}

void WorldImpl::ApplySettings(BodyRecord& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setDamping(DampingFor(rb.drag(), step), DampingFor(rb.angularDrag(), step));
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints c = rb.constraints();
    auto free = [c](RigidbodyConstraints bit) { return HasAny(c, bit) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    body.setSleepingThresholds(kLinearSleep, kAngularSleep);
}

void WorldImpl::BodySettingsChanged(BodyRecord& b) {
    if (b.kinematic) return;
    ApplySettings(b);
    b.body->activate(true);
    Wake(b);
}

void WorldImpl::BodyMassChanged(BodyRecord& b) {
    if (b.kinematic) return;
    btRigidBody& body = *b.body;
    const btScalar mass = b.rb->mass();
    btVector3 inertia = btVector3(1, 1, 1) * (btScalar(0.1) * mass);
    if (!b.children.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    ApplySettings(b);  // gravity is kept as a force: it follows the mass
    body.activate(true);
    Wake(b);
}

void WorldImpl::KinematicChanged(BodyRecord& b) {
    for (ColliderRecord* r : std::vector<ColliderRecord*>(b.children)) Purge(*r, true);
    for (ColliderRecord* r : std::vector<ColliderRecord*>(b.followers)) Purge(*r, true);
    RebuildBody(b);
}

void WorldImpl::SetGravity(const btVector3& g) {
    gravity = g;
    world.setGravity(g);
    // Bullet passes a new gravity to awake bodies only.
    for (BodyRecord* b : bodies)
        if (!b->kinematic && b->rb->useGravity()) b->body->setGravity(g);
}

}  // namespace engine::detail
