/*
 * Draws a frame into an offscreen target, which Present then stretches onto the window and
 * ReadPixels copies to memory. DrawFrame runs the passes in a fixed order: surfaces lay down
 * depth, particles and debug lines test against it, and the UI goes on top without it. At a render
 * scale below 1 the 3D passes use a smaller target, stretched to full size before the UI, so text
 * stays sharp. Init must succeed before DrawFrame, and Present and ReadPixels have nothing to give
 * until a frame has been drawn. All of it needs the GL context current.
 */
#include "platform/render/gl_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/gl_particle_pass.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_surface_pass.h"
#include "platform/render/point_light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/scene_lights.h"
#include "platform/render/ui_painter.h"

namespace engine {

namespace {

// The per-frame uniform block, laid out as std140 wants it.
struct FrameBlock {
    // Only groups of four floats and a 4x4 matrix are used, because std140 aligns array elements
    // to 16 bytes; this way the C++ layout matches with no padding. Any change must be made in the
    // shaders' block too.
    float viewProjection[16];
    float cameraPosition[4];
    float lightDirection[4];
    float lightColor[4];
    float ambientColor[4];
    float fogColor[4];
    // Start, end, 1 when fog is on or 0 when off, and the reciprocal of the distance between start
    // and end.
    float fogRange[4];
    float pointPosition[kFrameLights][4];
    float pointColor[kFrameLights][4];
};

struct ColorVertex {
    float position[3];
    float color[4];
};

// Alpha is copied unscaled, so an intensity brightens the colour without touching it.
void CopyColor(float out[4], const Color& c, float scale = 1) {
    out[0] = c.r * scale;
    out[1] = c.g * scale;
    out[2] = c.b * scale;
    out[3] = c.a;
}

}  // namespace

struct GlRenderer::Impl {
    GLuint colorProgram = 0;
    GLint colorViewProjLoc = -1;
    GLuint frameUbo = 0;
    // The full-size target: the UI draws here, and Present and ReadPixels read from it.
    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    // The smaller 3D target, created by the first frame that draws below full size and kept for
    // later ones.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    // Set by DrawFrame for the current frame; FinishScene relies on it to know which target holds
    // the scene.
    bool scaled = false;
    float renderScale = 1;
    bool particlesShown = true;
    GlSurfacePass surfaces;
    GLuint colorVao = 0, colorVbo = 0;
    // In bytes, like the sizes UploadColored compares it with.
    std::size_t colorCapacity = 0;
    std::vector<ColorVertex> colorVertices;
    GlParticlePass particles;
    struct NearLight {
        float distance;
        const PointLight* light;
    };
    std::vector<NearLight> nearLights;
    // The lights chosen for this frame, in the same order as in the uniform block, handed to the
    // surface pass on the CPU side.
    std::array<FrameLight, kFrameLights> lights;
    RenderStats stats;
    UiPainter ui;

    void Resize(int w, int h) {
        // Storage is reallocated only on a change of size or the first time, so steady frames cost
        // nothing here.
        if (w == width && h == height && fbo) return;
        width = w;
        height = h;
        Allocate(fbo, colorBuffer, depthBuffer, w, h);
    }

    // The 3D pass's own target when it draws at less than full size.
    void ResizeScene(int w, int h) {
        if (w == sceneWidth && h == sceneHeight && sceneFbo) return;
        sceneWidth = w;
        sceneHeight = h;
        Allocate(sceneFbo, sceneColor, sceneDepth, w, h);
    }

    static void Allocate(GLuint& target, GLuint& color, GLuint& depth, int w, int h) {
        // The names are made once; later calls give the same renderbuffers new storage, which
        // discards their contents. The target is left bound, so DrawFrame binds the one it wants
        // afterwards.
        if (!target) {
            glGenFramebuffers(1, &target);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        // Depth only: nothing draws with a stencil, and the depth test need not keep one.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }

    // A scene drawn small is stretched over the full target, which the UI then draws on.
    void FinishScene(int w, int h) {
        if (!scaled) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        // Colour alone is copied: GL rejects a linear filter when depth is in the mask, and the UI
        // is drawn with the depth test off.
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Binds reading and drawing together again, and the viewport below goes back from the
        // scene's size to the full one for the UI.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
    }

    // The kFrameLights point lights nearest the eye, with this moment's flicker.
    int GatherLights(Runtime& runtime, const Vector3& eye, FrameBlock& block) {
        nearLights.clear();
        if (const auto* scene = runtime.GetService<SceneLights>())
            for (const PointLight* l : scene->lights().items())
                nearLights.push_back({(l->transform().position() - eye).sqrMagnitude(), l});
        const auto count = std::min<std::size_t>(nearLights.size(), kFrameLights);
        // Only the first count places need to be in order; the rest of the list is left unsorted.
        // With no lights count is 0 and nothing is touched.
        std::partial_sort(nearLights.begin(), nearLights.begin() + static_cast<std::ptrdiff_t>(count), nearLights.end(),
                          [](const NearLight& a, const NearLight& b) { return a.distance < b.distance; });
        const double now = runtime.time().timeAsDouble();
        for (std::size_t i = 0; i < count; ++i) {
            const PointLight& l = *nearLights[i].light;
            const Vector3 p = l.transform().position();
            // The floor keeps the squared range stored below above zero, even for a light whose
            // range is 0 or negative.
            const float range = std::max(l.range, 0.01f);
            lights[i] = {p, range};
            block.pointPosition[i][0] = p.x;
            block.pointPosition[i][1] = p.y;
            block.pointPosition[i][2] = p.z;
            // Squared, so a range of 5 is stored as 25, while the copy in lights keeps the plain
            // range.
            block.pointPosition[i][3] = range * range;
            CopyColor(block.pointColor[i], l.color, l.IntensityAt(now));
        }
        return static_cast<int>(count);
    }

    void Push(Vector3 p, const Color& c) { colorVertices.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}}); }

    void DrawColored(const Matrix4x4& viewProjection, GLenum mode, std::size_t first, std::size_t count) {
        // Blend and depth state are the caller's business; this sets only the program and the
        // vertex array.
        if (!count) return;
        glUseProgram(colorProgram);
        glUniformMatrix4fv(colorViewProjLoc, 1, GL_FALSE, viewProjection.m);
        glBindVertexArray(colorVao);
        glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
        glBindVertexArray(0);
    }

    // This frame's debug lines over the 3D view: faint where something hides them, so a
    // collider inside a wall still shows, and solid where they are in sight. A collider's
    // edges lie on the surface they wrap, where the depth test alone would dash them.
    void DrawDebugLines(RenderWorld& world, const Matrix4x4& viewProjection) {
        colorVertices.clear();
        for (const DebugLine& line : world.debugLines()) {
            Push(line.from, line.color);
            Push(line.to, line.color);
        }
        // Cleared once copied and ahead of the early return, so lines never carry over into the
        // next frame.
        world.ClearDebugLines();
        stats.debugLines = static_cast<int>(colorVertices.size() / 2);
        if (colorVertices.empty()) return;
        UploadColored();
        glEnable(GL_BLEND);
        // Vital to the two passes: if the first wrote depth while passing everywhere, the second
        // would find its own depth stored there and draw hidden lines solid too.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_ALWAYS);
        // The first pass ignores the line's own alpha and mixes in 30% of its colour wherever it
        // runs, hidden or not.
        glBlendColor(0, 0, 0, 0.3f);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        DrawColored(viewProjection, GL_LINES, 0, colorVertices.size());
        // The second pass repeats the lines where they are in sight, using their own alpha; at
        // alpha 1 it fully covers the faint version.
        glDepthFunc(GL_LEQUAL);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawColored(viewProjection, GL_LINES, 0, colorVertices.size());
        // The next frame's glClear would leave the depth buffer as it is if the mask stayed off.
        glDepthMask(GL_TRUE);
    }

    void UploadColored() {
        glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
        const std::size_t bytes = colorVertices.size() * sizeof(ColorVertex);
        if (bytes > colorCapacity) {
            // Grows to at least twice the old size, so a slowly rising number of lines does not
            // reallocate every frame.
            colorCapacity = std::max(bytes, colorCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colorCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), colorVertices.data());
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

// Blocks until GL has carried out all the commands given so far.
void GlRenderer::Finish() const { glFinish(); }

// Takes effect at the next DrawFrame, which sizes the scene target from it.
void GlRenderer::SetRenderScale(float scale) { impl_->renderScale = std::clamp(scale, kMinRenderScale, 1.0f); }

float GlRenderer::renderScale() const { return impl_->renderScale; }

void GlRenderer::SetParticlesShown(bool shown) { impl_->particlesShown = shown; }

bool GlRenderer::Init(std::string& error) {
    Impl& d = *impl_;
    // Stops at the first part that fails, leaving that part's message in error.
    if (!d.surfaces.Init(error) || !d.particles.Init(error)) return false;
    d.colorProgram = gl::BuildProgram(gl::kColorVertex, gl::kColorFragment, error);
    if (!d.colorProgram) return false;
    d.colorViewProjLoc = glGetUniformLocation(d.colorProgram, "viewProjection");
    glGenBuffers(1, &d.frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, d.frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    // Attached to binding point 0 once. DrawFrame then replaces the contents but not the binding,
    // so nothing else may take that point.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, d.frameUbo);
    glGenVertexArrays(1, &d.colorVao);
    glGenBuffers(1, &d.colorVbo);
    glBindVertexArray(d.colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.colorVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    if (!d.ui.Init(error)) return false;
    // GL keeps an error flag until it is read, so this one check covers the calls above, and an
    // error still pending from before Init fails it too.
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL context refused the renderer's buffers";
        return false;
    }
    return true;
}

void GlRenderer::DrawFrame(Runtime& runtime, int width, int height, float seconds) {
    Impl& d = *impl_;
    d.stats = {};
    // A minimised window may report a size of 0, which would break the aspect ratio and the buffer
    // storage.
    width = std::max(width, 1);
    height = std::max(height, 1);
    d.Resize(width, height);
    // 1280x720 at a scale of 0.75 gives 960x540. At a scale just under 1 rounding can give the
    // full size back; then scaled is false and the scene goes straight to the main target.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * d.renderScale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * d.renderScale)));
    d.scaled = sceneWidth < width || sceneHeight < height;
    if (d.scaled) d.ResizeScene(sceneWidth, sceneHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, d.scaled ? d.sceneFbo : d.fbo);
    glViewport(0, 0, d.scaled ? sceneWidth : width, d.scaled ? sceneHeight : height);

    RenderWorld& world = RenderWorld::Of(runtime);
    const CameraView view = world.MainView();
    const RenderSettings* settings = world.settings();
    static const RenderSettings defaults;  // made once: a component costs an allocation
    const RenderSettings& s = settings ? *settings : defaults;
    const Application& app = runtime.application();

    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // State is set afresh here because the previous frame's particles, debug lines and depth
    // switch-off left it changed.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // our faces wind clockwise seen from the front
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // The camera's pose takes view space to world space; its inverse goes the other way.
    const Matrix4x4 viewMatrix = Matrix4x4::TRS(view.position, view.rotation, Vector3::one()).inverse();
    // The aspect ratio comes from the full size, not the rounded scene size, so the picture has
    // the right proportions once stretched.
    const Matrix4x4 projection = Matrix4x4::Perspective(
        view.fieldOfView, static_cast<float>(width) / static_cast<float>(height), view.nearClip, view.farClip);
    const Matrix4x4 viewProjection = projection * viewMatrix;

    // Starts as zeros, so light slots that GatherLights does not fill stay black.
    FrameBlock block{};
    std::copy(viewProjection.m, viewProjection.m + 16, block.viewProjection);
    block.cameraPosition[0] = view.position.x;
    block.cameraPosition[1] = view.position.y;
    block.cameraPosition[2] = view.position.z;
    const Vector3 light = s.lightDirection();
    block.lightDirection[0] = light.x;
    block.lightDirection[1] = light.y;
    block.lightDirection[2] = light.z;
    CopyColor(block.lightColor, s.lightColor, s.lightIntensity);
    CopyColor(block.ambientColor, s.ambientColor);
    CopyColor(block.fogColor, app.fogColor());
    block.fogRange[0] = s.fogStart;
    block.fogRange[1] = s.fogEnd;
    block.fogRange[2] = app.fog() ? 1.0f : 0.0f;
    // With fog from 20 to 120 this is 0.01. The max covers an end at or before the start, which
    // would otherwise divide by zero or turn negative.
    block.fogRange[3] = 1.0f / std::max(s.fogEnd - s.fogStart, 0.001f);
    // Has to run before the upload below, as it writes into the block, and before the surface
    // view, which uses its count and the lights it stored.
    const int lightCount = d.GatherLights(runtime, view.position, block);
    glBindBuffer(GL_UNIFORM_BUFFER, d.frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);

    // The fourth value is how many pixels one unit covers at distance 1. With 720 rows and m[5] =
    // 1 it is 360, so a unit-sized thing 10 away is about 36 pixels tall. It uses the rows really
    // drawn, so it shrinks with the render scale.
    const SurfaceView surfaceView{viewProjection,
                                  view.position,
                                  view.rotation * Vector3::forward(),
                                  0.5f * static_cast<float>(d.scaled ? sceneHeight : height) * projection.m[5],
                                  d.lights.data(),
                                  lightCount};
    d.surfaces.Draw(runtime, surfaceView, d.stats);
    // Software GL starts drawing what it has been given while we gather the sparks and
    // lay out the UI.
    glFlush();

    if (d.particlesShown) {
        d.particles.Draw(runtime, viewProjection, view.position, view.rotation);
        d.stats.particleQuads = d.particles.quads();
    }

    // Must come before FinishScene, while the target holding the scene's depth is still bound.
    d.DrawDebugLines(world, viewProjection);
    glDisable(GL_DEPTH_TEST);
    d.FinishScene(width, height);

    d.ui.Draw(runtime, width, height, seconds);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
    Impl& d = *impl_;
    // The target is made by the first DrawFrame; before that there is nothing to show.
    if (!d.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches when the window and the drawn frame differ in size. Swapping the window's buffers
    // is left to the caller.
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    const Impl& d = *impl_;
    // Returns false before the first frame and leaves all three outputs as they were.
    if (!d.fbo) return false;
    width = d.width;
    height = d.height;
    const auto row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits for GL to finish the frame. The loop below then swaps rows from the outside in: with 5
    // rows, 0 with 4 and 1 with 3, and the middle one stays.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom-up; images run top-down.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    return true;
}

}  // namespace engine
