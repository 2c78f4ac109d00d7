#pragma once
// DebugDraw: what --debug-draw shows, as lines for the renderer. Once per frame, while
// the render world's debug drawing is on, it walks the physics world's colliders (each
// as a wireframe of its shape), the navigation agents (each with the path still ahead)
// and the shots of the last half second, and hands their lines to the render world.
// It walks those registries only, never the scene. The render world adds it when debug
// drawing is first turned on, so a run without it pays nothing.

#include <array>

#include "platform/core/service.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {

class Collider;
class RenderWorld;
class Runtime;

class DebugDraw final : public Service {
public:
    static constexpr double kShotSeconds = 0.5;  // how long a shot's ray stays drawn
    static constexpr int kMaxShots = 64;         // the oldest give way to newer ones
    static constexpr int kMaxPathCorners = 64;   // of an agent's path ahead

    static constexpr Color kStaticCollider{0.2f, 0.9f, 0.3f, 1};
    static constexpr Color kMovingCollider{1, 0.6f, 0.1f, 1};  // with a rigid body
    static constexpr Color kTrigger{1, 0.92f, 0.1f, 1};
    static constexpr Color kController{0.2f, 0.6f, 1, 1};
    static constexpr Color kAgent{0.9f, 0.2f, 1, 1};
    static constexpr Color kShotHit{1, 0.15f, 0.1f, 1};
    static constexpr Color kShotMiss{1, 0.55f, 0.5f, 1};

    explicit DebugDraw(Runtime& runtime) : runtime_(runtime) {}

    // A shot from `origin` along `direction` (unit length) that went `distance`: to what
    // it hit, or its whole range when `hit` is false. Drawn at most kMaxShotLength long
    // (a range may be infinite). Nothing is kept while debug drawing is off.
    static void Shot(Runtime& runtime, const Vector3& origin, const Vector3& direction, float distance, bool hit);
    static constexpr float kMaxShotLength = 200;

    // This frame's lines into the render world (the runtime's hook calls it after the GUI
    // pass, so everything has moved).
    void OnRender() override;

private:
    struct ShotRay {
        Vector3 from, to;
        double until = 0;  // game time it stops being drawn
        bool hit = false;
    };

    // Skips a capsule the eye is inside.
    void AddCollider(RenderWorld& world, const Collider& collider, const Vector3& eye) const;
    void AddAgents(RenderWorld& world);
    void AddShots(RenderWorld& world) const;

    Runtime& runtime_;
    std::array<ShotRay, kMaxShots> shots_{};
    int nextShot_ = 0;
    std::array<Vector3, kMaxPathCorners> corners_{};
};

}  // namespace engine
