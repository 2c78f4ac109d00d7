#pragma once
// Inside the physics service: the Bullet world and the records behind every handle.
// Only the .cpp files of this folder include this header (and through it, Bullet).
//
// Each collider in the world has a ColliderRecord. A collider either is a part of its
// rigid body's shape (a "child": non-trigger box, sphere or capsule under a body) or
// has a collision object of its own (static colliders, triggers, meshes, controllers).
// Own objects under a body ("followers") are moved from their transforms every step.

// Bullet's inline code trips GCC's "maybe uninitialized" on its own locals.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/layered_broadphase.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
class Runtime;
}

namespace engine::detail {

// --- conversions (Bullet's math does not care about handedness: the numbers pass as they are)

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct Pose {
    Vector3 position;
    Quaternion rotation;
};
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

// Exact comparisons: a transform "moved" when any bit of it changed.
inline bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool Same(const Pose& a, const Pose& b) { return Same(a.position, b.position) && Same(a.rotation, b.rotation); }
// The cheapest "untouched?": the very same bits.
template <class T>
inline bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Root objects (most bodies) read their pose without walking the hierarchy.
inline Pose ReadPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation()};
    return {t.position(), t.rotation()};
}
inline Vector3 ReadScale(const Transform& t) { return t.parent() ? t.lossyScale() : t.localScale(); }

// Broadphase groups; the masks (MaskFor, in physics_world.cpp) decide which pairs exist at all.
enum FilterGroup : int {
    kDynamicGroup = 1 << 0,
    kStaticGroup = 1 << 1,
    kKinematicGroup = 1 << 2,  // kinematic bodies, meshes following a body
    kStaticTriggerGroup = 1 << 3,
    kBodyTriggerGroup = 1 << 4,  // triggers that move with a body
    kControllerGroup = 1 << 5,
};
int MaskFor(int group);

// Bullet's allocator (bullet_allocator.cpp): keeps freed blocks by size for its next
// requests and counts the ones that reach the heap.
void InstallAllocator();
std::int64_t LibraryAllocationCount();

// Bullet's user index on our collision objects.
enum ObjectTag : int { kColliderTag = 1, kBodyTag = 2 };

// How two touching contact shapes may still be apart and count as touching.
inline constexpr float kTouchSlop = 0.01f;

// --- shapes that resize in place (a crouching controller changes height every frame) ------

class BoxShape final : public btBoxShape {
public:
    explicit BoxShape(const btVector3& halfExtents) : btBoxShape(halfExtents) { Resize(halfExtents); }
    void Resize(const btVector3& halfExtents);
};

class CapsuleShape final : public btCapsuleShape {
public:
    CapsuleShape(int axis, btScalar radius, btScalar halfHeight);
    void Resize(btScalar radius, btScalar halfHeight);
};

struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<int> sourceTriangles;  // the mesh's own number of each triangle kept
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;  // when the object is scaled
};

// The geometry as built, in world units (scale applied).
struct Dims {
    Collider::ShapeKind kind = Collider::ShapeKind::Box;
    btVector3 halfExtents{0, 0, 0};  // box
    btScalar radius = 0;             // sphere, capsule, controller
    btScalar halfHeight = 0;         // capsule, controller: half the straight part
    int axis = 1;                    // capsule
};

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    Transform* transform = nullptr;             // the collider's, kept at hand for every step
    CharacterController* controller = nullptr;  // when the collider is one
    std::uint32_t serial = 0;                   // names the record in pair keys
    int index = -1;                             // in WorldImpl::colliders
    int ownedIndex = -1;                        // in WorldImpl::owned while it has an own object

    Collider::Shape built;  // what the collider described when the shape was made
    Dims dims;
    Vector3 scale = Vector3::one();     // the lossy scale it was built for
    btCollisionShape* shape = nullptr;  // the primitive, or the mesh's shape
    std::unique_ptr<btCollisionShape> primitive;
    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<CapsuleShape> sweepShape;  // controller: its capsule grown by the skin

    std::unique_ptr<btCollisionObject> object;  // own object, if it has one
    BodyRecord* body = nullptr;                 // the rigid body it moves with
    int child = -1;                             // its index in the body's shape
    Pose pose;                                  // its object's pose as last taken in

    bool trigger = false;
    float friction = 0.6f;
    float restitution = 0;
    int pairCount = 0;  // pairs in the pair table that name it
};

struct alignas(64) BodyRecord {
    // What every step reads first, together in one cache line.
    Transform* transform = nullptr;  // the body's object's
    Pose pose;                       // object pose as last taken in or written
    Vector3 scale = Vector3::one();
    bool kinematic = false;
    bool childObjects = false;  // a child collider sits on another object than the body's
    bool listed = false;        // in WorldImpl::awakeBodies
    bool identityFrame = true;  // the body frame is the object's own
    Vector3 velocityBefore;     // before the step: how fast it met what it touches

    Rigidbody* rb = nullptr;
    int depth = 0;  // in the hierarchy: parents are written before their children
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // with two or more children
    std::vector<ColliderRecord*> children;      // in the order of the body's shape
    std::vector<ColliderRecord*> followers;
    btTransform frame = btTransform::getIdentity();  // object pose -> body frame
    btTransform frameInverse = btTransform::getIdentity();
    std::vector<btTransform> childFrames;  // each child's shape frame relative to the object, as built
};

// --- contacts ------------------------------------------------------------------------------

// Calls `call` on every enabled component of `object`, in their order; a callback may
// add, remove or destroy components on the way.
template <class F>
void SendTo(GameObject& object, F&& call) {
    const Ref<GameObject> guard(&object);
    for (std::size_t i = 1; guard; ++i) {
        const auto components = object.components();
        if (i >= components.size()) break;
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) call(*c);
    }
}

enum class EventKind : std::uint8_t { Enter, Stay, Exit };

struct PointPair {
    btVector3 onA, onB;
    btVector3 normalOnB;  // from B towards A
    btScalar distance;
    btScalar impulse;
};

struct PendingEvent {
    EventKind kind = EventKind::Stay;
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 velocityA, velocityB;
    int count = 0;
    std::array<PointPair, Collision::kMaxContacts> points;
};

struct PairEntry {
    std::uint64_t key = 0;  // lower serial in the high half
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    // The Bullet objects of the two sides, to ask whether they sleep. Records keep theirs
    // while they have pairs: an object is only replaced after its pairs were ended.
    const btCollisionObject* objectA = nullptr;
    const btCollisionObject* objectB = nullptr;
    std::uint64_t seen = 0;                    // the step it was last found touching
    std::uint64_t asleep = ~std::uint64_t{0};  // the wake count when both sides were found asleep
    std::uint32_t event = 0;                   // its event in that step
    bool trigger = false;
};

// The pairs that touch, by key: dense entries plus an open-addressing index, so a step
// finds, adds and drops pairs without allocating once it has seen its largest count.
class PairTable {
public:
    PairEntry* Find(std::uint64_t key);
    PairEntry& Insert(const PairEntry& entry);
    void EraseAt(std::size_t index);
    std::size_t size() const { return entries_.size(); }
    PairEntry& operator[](std::size_t index) { return entries_[index]; }

private:
    std::size_t Home(std::uint64_t key) const;
    std::size_t SlotOf(std::uint64_t key) const;
    void Rehash(std::size_t slots);

    std::vector<PairEntry> entries_;
    std::vector<std::uint32_t> slots_;  // entry index + 1; 0 is empty
};

// --- the world ------------------------------------------------------------------------------

struct SweepHit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    ColliderRecord* record = nullptr;
};

class OverlapFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct WorldImpl {
    WorldImpl(PhysicsWorld& owner, Runtime& runtime);
    ~WorldImpl();
    static WorldImpl& Of(PhysicsWorld& world) { return world.impl(); }

    PhysicsWorld& owner;
    Runtime& runtime;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    LayeredBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    OverlapFilter filter;
    btEmptyShape emptyShape;

    btVector3 gravity{0, btScalar(-9.81), 0};
    bool queriesHitTriggers = true;
    float step = 0.02f;  // drag is converted for this step
    std::uint32_t nextSerial = 1;

    std::vector<ColliderRecord*> colliders;  // owns them
    std::vector<ColliderRecord*> owned;      // those with an own object
    std::vector<BodyRecord*> bodies;         // shallow ones first
    // Dynamic bodies that may be moving: awake after the last step, or woken since. Kept
    // shallow ones first, so a parent is written back before its children.
    std::vector<BodyRecord*> awakeBodies;
    std::uint64_t wakes = 0;  // bodies put on that list so far: while it stands still, sleepers still sleep
    void Wake(BodyRecord& body);
    // Body records live side by side in blocks, so the step's passes over every body
    // read memory in order; freed ones wait for the next body.
    std::vector<std::unique_ptr<BodyRecord[]>> bodyBlocks;
    std::vector<BodyRecord*> freeBodies;
    BodyRecord* NewBodyRecord();
    void FreeBodyRecord(BodyRecord* record);

    PairTable pairs;
    std::uint64_t stamp = 0;
    std::vector<PendingEvent> events;
    std::vector<PendingEvent> exitStack;

    std::vector<RaycastHit> rayHits;
    std::vector<Collider*> overlaps;
    btAlignedObjectArray<const btDbvtNode*> nodeStack;

    // --- membership (physics_world.cpp) ---
    ColliderRecord* AddCollider(Collider& collider);
    void RemoveCollider(ColliderRecord* record, bool notify);
    void ColliderChanged(ColliderRecord& record);
    void MaterialChanged(ColliderRecord& record);
    // Writes into the collision object the record lives on which layers its colliders are
    // in (see AnyAccepted); called again when the collider's object changes layer.
    void StoreLayers(const ColliderRecord& record);
    void StoreLayers(BodyRecord& body);
    BodyRecord* AddBody(Rigidbody& rb);
    void RemoveBody(BodyRecord* body, bool notify);
    void BodySettingsChanged(BodyRecord& body);
    void BodyMassChanged(BodyRecord& body);
    void KinematicChanged(BodyRecord& body);
    void SetGravity(const btVector3& g);

    void BuildShape(ColliderRecord& record);
    void Place(ColliderRecord& record);
    void Unplace(ColliderRecord& record, bool rebuildBody);
    void AttachOwnObject(ColliderRecord& record);
    void RemoveOwnObject(ColliderRecord& record);
    void ClaimSubtree(BodyRecord& body, GameObject& object, bool top);
    void RebuildBody(BodyRecord& body);
    void ApplySettings(BodyRecord& body);
    BodyRecord* FindBodyFor(const Collider& collider) const;
    btTransform ShapeWorld(const ColliderRecord& record, const Pose& objectPose) const;

    // --- the step (physics_world.cpp) ---
    void Simulate(float dt);
    void SyncIn(bool refreshBounds);
    void SyncBody(BodyRecord& body, bool refreshBounds);
    void SyncOwned(ColliderRecord& record);
    void WriteBack();

    // --- contacts (physics_world_contacts.cpp) ---
    void CollectContacts();
    void DispatchEvents();
    void Purge(ColliderRecord& record, bool notify);
    void Dispatch(const PendingEvent& event);
    PendingEvent MakeEvent(EventKind kind, const PairEntry& entry) const;

    // --- geometry and queries (physics_world_queries.cpp) ---
    ColliderRecord* Resolve(const btCollisionObject* object, int part) const;
    btTransform ShapeTransform(const ColliderRecord& record) const;
    bool Accepts(const ColliderRecord& record, int mask, bool triggers) const;
    // Whether some collider of the object may be accepted, from the layer masks the object
    // holds (solid colliders' in its second user index, triggers' in its third): broadphase
    // walks turn other layers away without reaching the colliders, their objects and layers.
    // Never false for an object with an accepted collider; Accepts decides for each.
    bool AnyAccepted(const btCollisionObject* object, int mask, bool triggers) const;
    bool Contains(const ColliderRecord& record, const btVector3& point) const;
    btVector3 ClosestPoint(const ColliderRecord& record, const btVector3& point) const;
    bool SphereOverlaps(const ColliderRecord& record, const btVector3& center, btScalar radius) const;
    Vector3 ClosestPointOnBody(const BodyRecord& body, const Vector3& point) const;
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    btScalar RayLength(const btVector3& origin, float maxDistance) const;
    void FillHit(RaycastHit& hit, const ColliderRecord& record, const btVector3& point, const btVector3& normal,
                 btScalar distance, int triangle) const;
    int CollectOverlaps(const Vector3& position, float radius, int mask, bool triggers, bool firstOnly);

    // --- rays and sweeps through the world (physics_world_casts.cpp): as Bullet's rayTest and
    // convexSweepTest (a sweep moves without turning), in closed form where the shapes allow ---
    // `layers`: those the result callback may accept (it still decides); fewer is faster.
    void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                 std::uint32_t layers = ~0u);
    void SweepTest(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                   btCollisionWorld::ConvexResultCallback& result, std::uint32_t layers = ~0u);

    // --- the character controller (controller_motion.cpp) ---
    CollisionFlags MoveController(ColliderRecord& record, const Vector3& delta, float dt);
    SweepHit SweepController(const ColliderRecord& record, const btVector3& from, const btVector3& motion);
    btVector3 SurfaceUnder(const ColliderRecord& record, const SweepHit& hit, const btVector3& center);
};

}  // namespace engine::detail
