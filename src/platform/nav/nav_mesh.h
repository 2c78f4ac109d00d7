#pragma once
// NavMesh: the navigation service of a runtime. It holds the navigation mesh of the
// loaded scenes, answers queries over it and moves every agent through one crowd.
//
// A scene's NavMeshSettings asks for a bake from the static colliders on the layers it
// names; the bake runs before the next frame begins, or at once when a query or an agent
// needs the mesh first. Static geometry is not re-read afterwards: Bake() again after
// changing it. What is baked, and when the crowd moves: docs/engine.md,
// "Navigation".
//
// Queries allocate nothing except CalculatePath, which may grow the path's corner list.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/service.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_mesh_hit.h"
#include "platform/nav/nav_mesh_path.h"

namespace engine {

class NavMeshAgent;
class NavMeshSettings;
class Runtime;
class Scene;

namespace detail {
struct NavWorld;
}

class NavMesh final : public Service {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 1;  // the one area bit our meshes mark

    explicit NavMesh(Runtime& runtime);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The runtime's service, added on first use.
    static NavMesh& Of(Runtime& runtime);

    // --- the mesh ------------------------------------------------------------------------------
    // Bakes now from the static colliders of the loaded scenes; false (logged) when nothing
    // walkable came out. Agents in the crowd are placed again on the new mesh.
    bool Bake(const NavBakeSettings& settings);
    // Drops the mesh; agents stand still until the next bake.
    void Clear();
    bool hasMesh() const;
    int polygonCount() const;
    const NavBakeSettings& bakeSettings() const { return settings_; }
    double lastBakeMilliseconds() const { return lastBakeMs_; }

    // --- queries ---------------------------------------------------------------------------------
    // The nearest point of the mesh within `maxDistance` of `source`.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    // Walks a straight line over the mesh from `source` (placed on the mesh first) toward
    // `target`; true when an edge stops it before the target, with the stop in `hit`.
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask = AllAreas);
    // The corners of a path from `source` to `target`; true when a path (complete or
    // partial) was found.
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

    // --- what walks on it (tools, debug drawing) -----------------------------------------------------
    // Enabled agents on shown objects, in joining order; valid until one joins or leaves.
    std::span<NavMeshAgent* const> agents() const;

    // --- the engine's hooks ------------------------------------------------------------------------
    void OnFrameBegin() override;
    void OnNavigationStep() override;

    // Allocations the navigation library made in this process so far.
    static std::int64_t libraryAllocationCount();

private:
    friend class NavMeshAgent;
    friend class NavMeshSettings;

    // What agents and settings tell the service.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void RequestBake(const NavMeshSettings& settings);
    void SettingsGone(const NavMeshSettings& settings);
    // Runs a requested bake now; true when there is a mesh afterwards.
    bool EnsureMesh();

    void Step(float deltaTime);
    void PlaceInCrowd(NavMeshAgent& agent);

    Runtime& runtime_;
    std::unique_ptr<detail::NavWorld> world_;
    NavBakeSettings settings_;
    const NavMeshSettings* source_ = nullptr;  // the settings the mesh was (or will be) baked for
    bool bakeRequested_ = false;
    double lastBakeMs_ = 0;
};

}  // namespace engine
