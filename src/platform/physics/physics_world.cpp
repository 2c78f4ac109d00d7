#include "platform/physics/physics_world.h"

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

// Bullet's memory goes through here. Blocks it frees are kept, by size, for its next
// requests: its broadphase trees trade nodes back and forth as bodies fall asleep and
// wake, and a steady world should not go to the heap for that. Only requests the kept
// blocks cannot serve reach the heap, and those are counted, so tests and benchmarks
// can tell that a steady-state step allocates nothing.
constexpr std::size_t kHeader = 16;  // keeps the blocks 16-byte aligned
constexpr std::size_t kGrain = 32;
constexpr std::size_t kKeptClasses = 32;  // blocks up to 1 KiB are kept
std::atomic<std::int64_t> gLibraryAllocations{0};
std::mutex gKeptMutex;
std::array<void*, kKeptClasses> gKept{};  // a free list per size class

void* CountingAlloc(std::size_t size) {
    const std::size_t sizeClass = (size + kGrain - 1) / kGrain;  // 1-based; 0 for blocks not kept
    if (sizeClass >= 1 && sizeClass <= kKeptClasses) {
        const std::lock_guard lock(gKeptMutex);
        if (void* block = gKept[sizeClass - 1]) {
            gKept[sizeClass - 1] = *static_cast<void**>(block);
            return block;
        }
    }
    const bool kept = sizeClass >= 1 && sizeClass <= kKeptClasses;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + (kept ? sizeClass * kGrain : size)));
    if (!raw) return nullptr;
    gLibraryAllocations.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<std::size_t*>(raw) = kept ? sizeClass : 0;
    return raw + kHeader;
}

void CountingFree(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const std::size_t sizeClass = *reinterpret_cast<std::size_t*>(raw);
    if (sizeClass == 0) {
        std::free(raw);
        return;
    }
    const std::lock_guard lock(gKeptMutex);
    *static_cast<void**>(block) = gKept[sizeClass - 1];
    gKept[sizeClass - 1] = block;
}

void InstallAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(CountingAlloc, CountingFree);
        return true;
    }();
    (void)installed;
}

// Installed before main, ahead of anything Bullet could allocate: a block must be freed
// by the allocator that made it.
const struct AllocatorInstaller {
    AllocatorInstaller() { InstallAllocator(); }
} gInstaller;

// Two surfaces in contact use the average of their values (Bullet would multiply them,
// which makes two slippery materials far more slippery than either).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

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

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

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

Dims Measure(const Collider::Shape& s, const Vector3& scale) {
    const Vector3 a = Abs(scale);
    Dims d;
    d.kind = s.kind;
    switch (s.kind) {
        case Collider::ShapeKind::Box:
            d.halfExtents =
                btVector3(a.x * std::abs(s.size.x), a.y * std::abs(s.size.y), a.z * std::abs(s.size.z)) * 0.5f;
            break;
        case Collider::ShapeKind::Sphere: d.radius = s.radius * std::max({a.x, a.y, a.z}); break;
        case Collider::ShapeKind::Capsule: {
            d.axis = std::clamp(s.direction, 0, 2);
            const float along = a[d.axis];
            const float across = std::max(a[(d.axis + 1) % 3], a[(d.axis + 2) % 3]);
            d.radius = s.radius * across;
            d.halfHeight = std::max(0.0f, s.height * along * 0.5f - d.radius);
            break;
        }
        case Collider::ShapeKind::Controller:
            d.axis = 1;
            d.radius = s.radius * std::max(a.x, a.z);
            d.halfHeight = std::max(0.0f, s.height * a.y * 0.5f - d.radius);
            break;
        case Collider::ShapeKind::Mesh: break;
    }
    return d;
}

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

// --- shapes ------------------------------------------------------------------------------

void BoxShape::Resize(const btVector3& halfExtents) {
    // Bullet rounds a box's edges by its margin; a thin box gets a thinner margin.
    const btScalar smallest = halfExtents[halfExtents.minAxis()];
    const btScalar margin = std::min(btScalar(0.04), std::max(btScalar(0), smallest * btScalar(0.2)));
    btConvexInternalShape::setMargin(margin);
    m_implicitShapeDimensions = halfExtents - btVector3(margin, margin, margin);
}

CapsuleShape::CapsuleShape(int axis, btScalar radius, btScalar halfHeight) {
    m_upAxis = axis;
    Resize(radius, halfHeight);
}

void CapsuleShape::Resize(btScalar radius, btScalar halfHeight) {
    m_collisionMargin = radius;
    btVector3 dims(radius, radius, radius);
    dims[m_upAxis] = halfHeight;
    m_implicitShapeDimensions = dims;
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // A body's triggers and meshes never pair with the body itself.
    auto ownerOf = [](btBroadphaseProxy* proxy) -> const BodyRecord* {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kBodyTag) return static_cast<const BodyRecord*>(object->getUserPointer());
        if (object->getUserIndex() == kColliderTag)
            return static_cast<const ColliderRecord*>(object->getUserPointer())->body;
        return nullptr;
    };
    const BodyRecord* owner = ownerOf(a);
    return !owner || owner != ownerOf(b);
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

btTransform WorldImpl::ShapeWorld(const ColliderRecord& r, const Pose& pose) const {
    const Vector3 center = pose.position + pose.rotation * Vector3::Scale(r.scale, r.built.center);
    // A controller's capsule stands upright whichever way its object turns.
    if (r.controller) return btTransform(btQuaternion::getIdentity(), ToBt(center));
    return btTransform(ToBt(pose.rotation), ToBt(center));
}

BodyRecord* WorldImpl::FindBodyFor(const Collider& collider) const {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parentObject())
        if (const Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->handle_) return rb->handle_.get();
    return nullptr;
}

void WorldImpl::BuildShape(ColliderRecord& r) {
    const Collider::Shape s = r.collider->shape();
    const Vector3 scale = ReadScale(*r.transform);
    r.built = s;
    r.scale = scale;
    r.dims = Measure(s, scale);
    r.primitive.reset();
    r.mesh.reset();
    r.sweepShape.reset();
    r.shape = nullptr;
    switch (s.kind) {
        case Collider::ShapeKind::Box: r.primitive = std::make_unique<BoxShape>(r.dims.halfExtents); break;
        case Collider::ShapeKind::Sphere: r.primitive = std::make_unique<btSphereShape>(r.dims.radius); break;
        case Collider::ShapeKind::Capsule:
            r.primitive = std::make_unique<CapsuleShape>(r.dims.axis, r.dims.radius, r.dims.halfHeight);
            break;
        case Collider::ShapeKind::Controller:
            r.primitive = std::make_unique<CapsuleShape>(1, r.dims.radius, r.dims.halfHeight);
            r.sweepShape = std::make_unique<CapsuleShape>(1, r.dims.radius + s.skinWidth, r.dims.halfHeight);
            break;
        case Collider::ShapeKind::Mesh: {
            auto data = std::make_unique<MeshData>();
            int skipped = 0;
            if (s.mesh) {
                const auto& vertices = s.mesh->vertices;
                const auto& indices = s.mesh->indices;
                data->vertices.reserve(vertices.size() * 3);
                for (const Vector3& v : vertices) data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
                const int vertexCount = static_cast<int>(vertices.size());
                const int triangles = static_cast<int>(indices.size() / 3);
                for (int t = 0; t < triangles; ++t) {
                    const int i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
                    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
                        ++skipped;
                        continue;
                    }
                    data->indices.insert(data->indices.end(), {i0, i1, i2});
                    data->sourceTriangles.push_back(t);
                }
            }
            if (skipped > 0)
                runtime.log().Warning("Mesh '" + s.mesh->name + "' has " + std::to_string(skipped) +
                                          " triangles with indices outside its vertices; they are left out",
                                      r.collider);
            if (data->indices.empty()) {
                r.primitive = std::make_unique<btEmptyShape>();
            } else {
                data->array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(data->vertices.size() / 3), data->vertices.data(),
                    static_cast<int>(3 * sizeof(btScalar)));
                data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
                if (scale.x != 1 || scale.y != 1 || scale.z != 1)
                    data->scaled = std::make_unique<btScaledBvhTriangleMeshShape>(data->bvh.get(), ToBt(scale));
            }
            r.mesh = std::move(data);
            break;
        }
    }
    if (r.primitive)
        r.shape = r.primitive.get();
    else if (r.mesh->scaled)
        r.shape = r.mesh->scaled.get();
    else
        r.shape = r.mesh->bvh.get();
}

void WorldImpl::AttachOwnObject(ColliderRecord& r) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape);
    object->setUserPointer(&r);
    object->setUserIndex(kColliderTag);
    object->setFriction(r.friction);
    object->setRestitution(r.restitution);
    int group = kStaticGroup;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.controller) {
        group = kControllerGroup;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (r.trigger) {
        group = r.body ? kBodyTriggerGroup : kStaticTriggerGroup;
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    } else if (r.body) {
        group = kKinematicGroup;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
    object->setWorldTransform(ShapeWorld(r, r.pose));
    // Static things "sleep", so pairs of sleeping bodies with them cost nothing.
    if (group == kStaticGroup || group == kStaticTriggerGroup)
        object->setActivationState(ISLAND_SLEEPING);
    else
        object->forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(object.get(), group, MaskFor(group));
    r.object = std::move(object);
    r.ownedIndex = static_cast<int>(owned.size());
    owned.push_back(&r);
}

void WorldImpl::RemoveOwnObject(ColliderRecord& r) {
    if (!r.object) return;
    world.removeCollisionObject(r.object.get());
    r.object.reset();
    ColliderRecord* last = owned.back();
    owned[static_cast<std::size_t>(r.ownedIndex)] = last;
    last->ownedIndex = r.ownedIndex;
    owned.pop_back();
    r.ownedIndex = -1;
}

void WorldImpl::Place(ColliderRecord& r) {
    BodyRecord* body = r.controller ? nullptr : FindBodyFor(*r.collider);
    r.pose = ReadPose(*r.transform);
    r.body = body;
    if (body && !r.trigger && r.dims.kind != Collider::ShapeKind::Mesh) {
        body->children.push_back(&r);
        RebuildBody(*body);
    } else {
        if (body) body->followers.push_back(&r);
        AttachOwnObject(r);
    }
}

void WorldImpl::Unplace(ColliderRecord& r, bool rebuildBody) {
    if (r.object) {
        RemoveOwnObject(r);
        if (r.body) std::erase(r.body->followers, &r);
    } else if (r.body) {
        std::erase(r.body->children, &r);
        if (rebuildBody) RebuildBody(*r.body);
    }
    r.body = nullptr;
    r.child = -1;
}

static void ReadMaterial(ColliderRecord& r) {
    const auto& material = r.collider->sharedMaterial();
    r.friction = material ? material->friction : 0.6f;
    r.restitution = material ? material->bounciness : 0.0f;
}

ColliderRecord* WorldImpl::AddCollider(Collider& collider) {
    auto* r = new ColliderRecord;
    r->collider = &collider;
    r->transform = &collider.transform();
    r->controller = dynamic_cast<CharacterController*>(&collider);
    r->serial = nextSerial++;
    r->trigger = collider.isTrigger() && !r->controller;
    r->index = static_cast<int>(colliders.size());
    colliders.push_back(r);
    ReadMaterial(*r);
    BuildShape(*r);
    Place(*r);
    return r;
}

void WorldImpl::RemoveCollider(ColliderRecord* r, bool notify) {
    Purge(*r, notify);
    Unplace(*r, true);
    ColliderRecord* last = colliders.back();
    colliders[static_cast<std::size_t>(r->index)] = last;
    last->index = r->index;
    colliders.pop_back();
    delete r;
}

void WorldImpl::ColliderChanged(ColliderRecord& r) {
    const Collider::Shape s = r.collider->shape();
    const bool trigger = r.collider->isTrigger() && !r.controller;
    const Vector3 scale = ReadScale(*r.transform);
    if (trigger != r.trigger) {
        // What it reports changes: the pairs it had end here.
        Purge(r, true);
        Unplace(r, true);
        r.trigger = trigger;
        BuildShape(r);
        Place(r);
        return;
    }
    const Dims d = Measure(s, scale);
    const bool resizable = s.kind == r.built.kind && s.kind != Collider::ShapeKind::Mesh && d.axis == r.dims.axis;
    const bool placedSame = r.object || (Same(s.center, r.built.center) && Same(scale, r.scale));
    if (!resizable || !placedSame) {
        // Another kind of shape: a new collision object, so the pairs of the old one end.
        if (r.object) Purge(r, true);
        Unplace(r, true);
        BuildShape(r);
        Place(r);
        return;
    }
    // The same kind of shape, another size: change it in place.
    switch (s.kind) {
        case Collider::ShapeKind::Box: static_cast<BoxShape*>(r.shape)->Resize(d.halfExtents); break;
        case Collider::ShapeKind::Sphere: static_cast<btSphereShape*>(r.shape)->setUnscaledRadius(d.radius); break;
        case Collider::ShapeKind::Capsule: static_cast<CapsuleShape*>(r.shape)->Resize(d.radius, d.halfHeight); break;
        case Collider::ShapeKind::Controller:
            static_cast<CapsuleShape*>(r.shape)->Resize(d.radius, d.halfHeight);
            r.sweepShape->Resize(d.radius + s.skinWidth, d.halfHeight);
            break;
        case Collider::ShapeKind::Mesh: break;
    }
    r.built = s;
    r.scale = scale;
    r.dims = d;
    if (r.object) {
        r.object->setWorldTransform(ShapeWorld(r, r.pose));
        world.updateSingleAabb(r.object.get());
    } else if (r.body) {
        BodyRecord& b = *r.body;
        if (b.compound) b.compound->recalculateLocalAabb();
        BodyMassChanged(b);
        world.updateSingleAabb(b.body.get());
        b.body->activate(true);
        Wake(b);
    }
}

void WorldImpl::MaterialChanged(ColliderRecord& r) {
    ReadMaterial(r);
    if (r.object) {
        r.object->setFriction(r.friction);
        r.object->setRestitution(r.restitution);
    } else if (r.body && !r.body->children.empty() && r.body->children.front() == &r) {
        r.body->body->setFriction(r.friction);
        r.body->body->setRestitution(r.restitution);
    }
}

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

void WorldImpl::RebuildBody(BodyRecord& b) {
    btRigidBody* body = b.body.get();
    const bool wasInWorld = body && body->isInWorld();
    const bool wasKinematic = b.kinematic;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (wasInWorld) {
        linear = body->getLinearVelocity();
        angular = body->getAngularVelocity();
        world.removeRigidBody(body);
    }
    const Rigidbody& rb = *b.rb;
    const Transform& t = *b.transform;
    b.pose = ReadPose(t);
    b.scale = ReadScale(t);
    b.kinematic = rb.isKinematic();
    const btTransform objectWorld = ToBt(b.pose);
    const btTransform toObject = objectWorld.inverse();

    b.childObjects = false;
    b.childFrames.clear();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& r = *b.children[i];
        r.child = static_cast<int>(i);
        r.pose = ReadPose(*r.transform);
        b.childFrames.push_back(toObject * ShapeWorld(r, r.pose));
        if (&r.collider->gameObject() != &rb.gameObject()) b.childObjects = true;
    }

    btCollisionShape* shape = &emptyShape;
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

    const btScalar mass = b.kinematic ? 0 : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * (btScalar(0.1) * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    if (!body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        body = b.body.get();
        body->setUserPointer(&b);
        body->setUserIndex(kBodyTag);
    } else {
        body->setCollisionShape(shape);
        body->setMassProps(mass, inertia);
    }
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setCenterOfMassTransform(objectWorld * b.frame);
    body->setInterpolationWorldTransform(objectWorld * b.frame);
    body->updateInertiaTensor();
    const ColliderRecord* first = b.children.empty() ? nullptr : b.children.front();
    body->setFriction(first ? first->friction : 0.6f);
    body->setRestitution(first ? first->restitution : 0.0f);

    // Fast bodies are swept so they cannot pass through thin walls between two steps.
    btScalar thinnest = 0;
    for (const ColliderRecord* r : b.children) {
        const btScalar e = MinExtent(r->dims);
        if (e > 0 && (thinnest == 0 || e < thinnest)) thinnest = e;
    }
    body->setCcdMotionThreshold(b.kinematic ? 0 : thinnest);
    body->setCcdSweptSphereRadius(thinnest * btScalar(0.8));

    ApplySettings(b);
    if (b.kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
        if (wasInWorld && !wasKinematic) {
            body->setLinearVelocity(linear);
            body->setAngularVelocity(angular);
        }
    }
    const int group = b.kinematic ? kKinematicGroup : kDynamicGroup;
    world.addRigidBody(body, group, MaskFor(group));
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
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
std::int64_t PhysicsWorld::libraryAllocationCount() {
    return detail::gLibraryAllocations.load(std::memory_order_relaxed);
}

void PhysicsWorld::OnPhysicsSimulate(float step) { impl_->Simulate(step); }

}  // namespace engine
