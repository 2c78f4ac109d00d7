#pragma once
// PhysicsWorld: the physics service of a runtime. Colliders and rigid bodies join it on
// their own (creating it when a runtime has none yet); game code asks it questions.
// Once per engine physics step it takes in moved transforms, advances exactly one fixed
// step, writes dynamic poses back and sends the contact and trigger callbacks (the order
// and the rules for who hears what: docs/engine.md, "Physics").
//
// Queries see the world as the last physics step left it, plus what joined or changed
// since and controller moves; SyncTransforms() takes in moved transforms at once.
// Every query takes a layer mask and the trigger choice. A ray that starts inside a
// collider does not report it, nor does a sphere cast starting in contact with one.
// Steady-state steps and queries allocate nothing.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/layers.h"
#include "platform/core/service.h"
#include "platform/math/mathf.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class Runtime;

namespace detail {
struct WorldImpl;
}

class PhysicsWorld final : public Service {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's world, added on first use.
    static PhysicsWorld& Of(Runtime& runtime);

    // --- settings -----------------------------------------------------------------------------
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);  // (0, -9.81, 0) at first
    // The trigger choice of queries that say UseGlobal (true at first: they hit triggers).
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // --- queries --------------------------------------------------------------------------------
    // The nearest hit along the ray within `maxDistance`. `direction` need not be unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 int layerMask = Layers::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                 int layerMask = Layers::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 int layerMask = Layers::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, one hit each (its nearest), nearest first. The span
    // stays valid until the next RaycastAll or RaycastNonAlloc.
    std::span<const RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                           float maxDistance = Mathf::Infinity,
                                           int layerMask = Layers::DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As RaycastAll, into `results`: the nearest ones that fit. Returns how many.
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance = Mathf::Infinity, int layerMask = Layers::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from `origin`: the first collider it would touch.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Mathf::Infinity, int layerMask = Layers::DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders touching or inside the sphere, in the order they were made (stable from
    // run to run). The span stays valid until the next OverlapSphere, OverlapSphereNonAlloc
    // or CheckSphere.
    std::span<Collider* const> OverlapSphere(const Vector3& position, float radius, int layerMask = Layers::AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // As OverlapSphere, into `results`: the first ones in that order that fit. Returns how many.
    int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                              int layerMask = Layers::AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& position, float radius, int layerMask = Layers::AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Takes in every transform moved since the last physics step, now.
    void SyncTransforms();

    // --- what is in the world (tools, tests, benchmarks) ---------------------------------------
    int colliderCount() const;
    // The colliders in the world by index, 0 .. colliderCount() - 1, in no lasting order
    // (one that leaves hands its place to the last).
    Collider* collider(int index) const;
    int bodyCount() const;
    // Allocations the physics library made in this process so far.
    static std::int64_t libraryAllocationCount();

    // --- the engine's hook ----------------------------------------------------------------------
    void OnPhysicsSimulate(float step) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend struct detail::WorldImpl;

    detail::WorldImpl& impl() const { return *impl_; }

    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
