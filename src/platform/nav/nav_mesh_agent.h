#pragma once
// NavMeshAgent: a walker on the navigation mesh. Give it a destination and the crowd of
// its runtime's NavMesh plans a path and steers it there (avoiding other agents), at
// `speed` with `acceleration`, turning at `angularSpeed`, braking to a stop within
// `stoppingDistance` of the destination.
//
// Its simulated position, nextPosition, is where the crowd has it. With updatePosition
// on (the default) the object is moved there after every crowd step, and moving the
// object from code moves the agent with it; with it off the object stays where code puts
// it and nextPosition keeps advancing, so an animated body can follow the agent itself.
// With updateRotation on the object turns, about the vertical only, toward where it goes.
//
// An agent placed off the mesh is put on the nearest point of it within a small range;
// farther off it logs a warning, stays where it is and answers SetDestination with false.

#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh_path.h"

namespace engine {

class NavMesh;
class TypeRegistry;

class NavMeshAgent final : public Component {
public:
    // --- steering ---------------------------------------------------------------------------------
    float speed() const { return speed_; }  // metres per second, top speed along the path
    void SetSpeed(float speed);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second of turning
    void SetAngularSpeed(float degrees) { angularSpeed_ = degrees < 0 ? 0 : degrees; }
    float acceleration() const { return acceleration_; }  // metres per second squared
    void SetAcceleration(float acceleration);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance < 0 ? 0 : distance; }
    bool autoBraking() const { return autoBraking_; }  // slow down on the way into the destination
    void SetAutoBraking(bool on);
    float radius() const { return radius_; }  // kept from other agents
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool on);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    // --- where it goes -------------------------------------------------------------------------------
    // Plans a path to the point of the mesh nearest `target`. False when no path can start:
    // the agent is not on the mesh (disabled, hidden, off it) or the target is far from it.
    bool SetDestination(const Vector3& target);
    // The destination as placed on the mesh; the agent's position when it has none.
    Vector3 destination() const;
    bool isStopped() const { return isStopped_; }
    // Stopped, it brakes and holds still, keeping its path; unstopped, it goes on.
    void SetIsStopped(bool stopped);
    // Forgets the path; the agent brakes to a stop where it is.
    void ResetPath();
    // Puts the agent (and, with updatePosition, its object) at the point of the mesh
    // nearest `position`, without a path. False when that point is not in reach.
    bool Warp(const Vector3& position);
    // A path from the agent to `target`, without following it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    // --- state ----------------------------------------------------------------------------------------
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // The simulated position (the object's position while not on the mesh).
    Vector3 nextPosition() const;
    // Moves the simulated position (kept on the mesh) without touching the path.
    void SetNextPosition(const Vector3& position);
    Vector3 velocity() const;
    // Replaces the current velocity; steering carries on from it.
    void SetVelocity(const Vector3& velocity);
    Vector3 desiredVelocity() const;  // what steering asks for this step
    // Along the path corners still ahead; 0 without a path, Infinity while it is pending.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    bool pathPending() const;
    // The next corner the agent steers to (its position without a path).
    Vector3 steeringTarget() const;
    // The path still ahead as corners into `corners`, the simulated position first and
    // the end of the planned corridor last (the destination when the plan reaches it).
    // Returns how many fit; 0 without a path or while it is pending.
    int PathCorners(std::span<Vector3> corners) const;

    static void Register(TypeRegistry& registry);

private:
    friend class NavMesh;

    void OnEnable() override;
    void OnDisable() override;

    NavMesh* service() const;
    // Puts the simulated position at the point of the mesh nearest `position` (the object
    // was moved from code), keeping the path; false when no point is in reach.
    bool PlaceAt(const Vector3& position);
    void PushParameters() const;  // settings into the crowd, when on the mesh
    void RequestMove();           // the stored destination into the crowd
    // Moves the end of the crowd's corridor to `target` in polygon `ref` when it is a short
    // walk from the present end, keeping the path; false when the crowd must plan afresh.
    bool NudgeTarget(std::uint64_t ref, const float target[3]);

    // Settings.
    float speed_ = 3.5f;
    float angularSpeed_ = 120;
    float acceleration_ = 8;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2;
    bool autoBraking_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    // Run-time state kept with the crowd.
    int crowdIndex_ = -1;      // slot in the crowd; -1 while not on the mesh
    bool registered_ = false;  // the service knows it (enabled and shown)
    NavMesh* nav_ = nullptr;   // that service, while registered: no lookup by type per call
    bool hasPath_ = false;
    bool arrived_ = false;              // within stoppingDistance; braking, path kept
    bool warnedOffMesh_ = false;        // one warning per placement
    std::uint64_t destinationRef_ = 0;  // polygon of the destination
    float driftSincePlan_ = 0;          // how far nudges have moved the target since the crowd planned
    Vector3 destination_;
    Vector3 written_;  // where the service last put the object (to tell code moves apart)
};

}  // namespace engine
