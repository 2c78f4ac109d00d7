#pragma once
// The scene's surfaces: every listed mesh renderer culled against the view (round
// primitives in less detail when they look small), grouped into batches of one material,
// one mesh and one band of depth, and each batch drawn with one instanced call (the
// instances' model matrices go up in one buffer a frame). Opaque batches go nearest
// first, so the depth test throws away what they hide before it is shaded; blended ones
// (alpha below 1) follow, farthest first. Each instance carries the indices of the few
// point lights nearest to it. Allocates nothing once its lists have grown.

#include <memory>
#include <string>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace engine {

class Runtime;
struct RenderStats;

// The point lights of the frame, as the "Frame" block holds them: where each is and
// how far it reaches. Each lit surface takes up to kLightsPerSurface of them, nearest
// first.
inline constexpr int kFrameLights = 16;
inline constexpr int kLightsPerSurface = 4;
struct FrameLight {
    Vector3 position;
    float range = 0;
};

// Where the surfaces are seen from.
struct SurfaceView {
    Matrix4x4 viewProjection;
    Vector3 eye;
    Vector3 forward;
    float pixelsPerUnit = 1;  // on screen, for one metre across at one metre away
    const FrameLight* lights = nullptr;
    int lightCount = 0;
};

class GlSurfacePass {
public:
    GlSurfacePass();
    ~GlSurfacePass();
    GlSurfacePass(const GlSurfacePass&) = delete;
    GlSurfacePass& operator=(const GlSurfacePass&) = delete;

    // The program variants, the primitives and the instance buffer; false with `error`.
    bool Init(std::string& error);
    // Draws into the bound target; the "Frame" uniform block must hold this frame's values.
    void Draw(Runtime& runtime, const SurfaceView& view, RenderStats& stats);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
