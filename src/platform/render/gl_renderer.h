#pragma once
// The windowed game's renderer (OpenGL 3.3 core): draws a runtime's scene from its main
// camera into an offscreen target, the UI over it, and shows the target in the window.
// Screenshots and the render tests read the same target, so they see what the player
// sees. Needs a current GL context for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct RenderStats {
    int drawCalls = 0;        // draw calls of surfaces (one per batch of instances)
    int surfaces = 0;         // mesh renderers drawn
    int culled = 0;           // renderers outside the view
    int materialChanges = 0;  // times a material's values were set
    int triangles = 0;
    int particleQuads = 0;  // effect quads (particles, contact shadows)
    int debugLines = 0;     // lines of --debug-draw
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the programs, the primitive meshes and the UI's font. False with `error`
    // filled in when the context cannot do it.
    bool Init(std::string& error);

    // The scene (surfaces, particles, debug lines) into a target of this size, then the
    // canvases over it. `seconds` is the frame's real time, for the UI's own animation.
    void DrawFrame(Runtime& runtime, int width, int height, float seconds);
    // The 3D pass draws at this fraction of the target's size (0.5..1) and is stretched
    // over it; the UI is always drawn at full size. Weak machines shade fewer pixels.
    void SetRenderScale(float scale);
    float renderScale() const;
    static constexpr float kMinRenderScale = 0.5f;
    // Off: the frame without its particle effects (what a shot leaves is measured
    // against it); on by default.
    void SetParticlesShown(bool shown);

    // Copies the target into the window's framebuffer.
    void Present(int windowWidth, int windowHeight);
    // The target's pixels, RGBA, top row first.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    const RenderStats& stats() const;
    // Waits until the GPU has drawn everything asked of it (timings).
    void Finish() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
