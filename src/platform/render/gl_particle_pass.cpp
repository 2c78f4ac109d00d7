/*
 * Turns contact shadows, marks and particles into world-space triangles on the CPU each frame,
 * then draws them with one shader in at most two calls. Draw sorts the playing systems into a
 * blended and an added list; Shadows and System then append to one shared vertex vector through
 * Quad. The order of appending is the order of drawing, so the vertex count taken after the
 * blended part tells where the blend mode changes. Particles keep no state between frames: System
 * works each one out from the cycle time and a hash. Init must have succeeded before Draw, with
 * the GL context current for both and for the destructor.
 */
#include "platform/render/gl_particle_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/fx/particle_registry.h"
#include "platform/fx/particle_system.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/scene_lights.h"

namespace engine {

namespace {

// Positions arrive in world space, already turned to the eye, so the view-projection is the one
// transform left. The three locations must match the attribute pointers set in Init.
const char* const kParticleVertex = R"(
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inUvHard;  // u, v, how hard the disc's edge is (0 soft, 1 crisp)
layout(location = 2) in vec4 inColor;
out vec3 uvHard;
out vec4 color;
void main() {
    uvHard = inUvHard;
    color = inColor;
    gl_Position = viewProjection * vec4(inPosition, 1.0);
}
)";

// The hardness blends two discs held in one texture, so soft and crisp quads can share a draw
// call. A mark at 0.55, halfway out from its middle, reads about 0.33 soft and 1 crisp, giving
// 0.70.
const char* const kParticleFragment = R"(
uniform sampler2D sprite;  // r: a soft disc, g: a crisp one
in vec3 uvHard;
in vec4 color;
out vec4 fragColor;
void main() {
    vec2 t = texture(sprite, uvHard.xy).rg;
    fragColor = vec4(color.rgb, color.a * mix(t.r, t.g, uvHard.z));
}
)";

// Plain floats with no padding, uploaded byte for byte. Init describes this layout to GL, so a
// field added or retyped here needs the same change there and in the vertex shader.
struct Vertex {
    float position[3];
    float uvHard[3];
    float color[4];
};

constexpr int kSpriteSize = 64;

// A small fixed hash so a particle's path is the same every frame of its effect.
float Hash(std::uint32_t n) {
    // Unsigned arithmetic wraps, so overflow here is well defined. The mask keeps 31 bits, and the
    // result runs from 0 to 1 with both ends possible.
    n = (n << 13U) ^ n;
    n = n * (n * n * 15731U + 789221U) + 1376312589U;
    return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

// These looks cover what is behind them, so they need sorting and alpha blending. A look not
// listed here is drawn additively.
bool Blended(ParticleLook look) {
    return look == ParticleLook::Chips || look == ParticleLook::Dust || look == ParticleLook::Mark;
}

struct Sorted {
    // Distance along the view direction, not straight-line distance from the eye.
    float depth;
    const ParticleSystem* system;
};

}  // namespace

struct GlParticlePass::Impl {
    GLuint program = 0, texture = 0, vao = 0, vbo = 0;
    GLint viewProjectionLoc = -1;
    // Bytes allocated for the vertex buffer, not a count of vertices.
    std::size_t capacity = 0;
    std::vector<Vertex> vertices;
    std::vector<Sorted> blended;
    std::vector<const ParticleSystem*> added;
    // The camera's axes and position for this frame. Draw sets them before it builds a quad, since
    // Billboard and Streak read them.
    Vector3 right, up, eye;
    int quads = 0;

    // Corners go round the edge in order and become the triangles a-b-c and a-c-d, six vertices in
    // all. The winding does not matter because Draw turns culling off.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Color& color, float hard) {
        const Vector3 corner[4] = {a, b, c, d};
        static constexpr float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i : {0, 1, 2, 0, 2, 3})
            vertices.push_back({{corner[i].x, corner[i].y, corner[i].z},
                                {uv[i][0], uv[i][1], hard},
                                {color.r, color.g, color.b, color.a}});
        ++quads;
    }
    void Billboard(Vector3 at, float half, const Color& color, float hard) {
        const Vector3 r = right * half, u = up * half;
        Quad(at - r - u, at - r + u, at + r + u, at + r - u, color, hard);
    }
    // A streak from `tail` to `head`, `half` wide either side, turned to face the eye.
    void Streak(Vector3 tail, Vector3 head, float half, const Color& color) {
        Vector3 along = head - tail;
        // Perpendicular both to the streak and to the line towards the eye, which gives the strip
        // its full width on screen.
        Vector3 side = Vector3::Cross(along, eye - head);
        const float len = side.magnitude();
        // The cross product vanishes when head and tail coincide or the streak points straight at
        // the eye. A round billboard stands in, and the division below never sees a zero length.
        if (len < 1e-6f) return Billboard(head, half, color, 0);
        side = side * (half / len);
        const Vector3 pad = along.normalized() * half;  // round ends
        Quad(tail - pad - side, tail - pad + side, head + pad + side, head + pad - side, color, 0);
    }

    void Shadows(Runtime& runtime) {
        const auto* lights = runtime.GetService<SceneLights>();
        if (!lights) return;
        for (const BlobShadow* s : lights->shadows().items()) {
            const Vector3 p = s->transform().position();
            const float height = p.y - s->groundHeight;
            // Up to half a unit below the ground still counts as standing on it: the clamp below
            // turns a negative height into 0, a full-strength shadow.
            if (height < -0.5f || height > s->fadeHeight) continue;
            // The shadow weakens and widens as its owner rises. With a fade height of 2 and a
            // height of 1, fade is 0.5, so the strength halves and the radius grows by 15%.
            const float fade = 1 - std::clamp(height, 0.0f, s->fadeHeight) / std::max(s->fadeHeight, 0.01f);
            const float r = s->radius * (1 + 0.3f * (1 - fade));
            // Lifted slightly off the ground so the two do not fight over depth.
            const Vector3 c{p.x, s->groundHeight + 0.015f, p.z};
            const Vector3 x{r, 0, 0}, z{0, 0, r};
            Quad(c - x - z, c - x + z, c + x + z, c + x - z, Color{0, 0, 0, s->strength * fade}, 0);
        }
    }

    void System(const ParticleSystem& p) {
        const float duration = std::max(p.duration, 0.01f);
        const float t = p.cycleTime();
        const Transform& tr = p.transform();
        const Vector3 origin = tr.position(), forward = tr.forward();
        // The seed depends on the instance alone, so a particle gets the same hash values in each
        // frame, and two systems with equal settings still look different.
        const auto seed = static_cast<std::uint32_t>(p.instanceId() * 977);
        const Color& tint = p.color;
        if (p.look == ParticleLook::Mark) {
            const float u = t / duration;
            // Full strength for the first 60% of the duration, then a straight fade to nothing: at
            // u = 0.8 the factor is 0.2 / 0.4 = 0.5.
            const float a = tint.a * (u < 0.6f ? 1 : std::max(0.0f, (1 - u) / 0.4f));
            // A mark lies in the plane of its transform instead of facing the camera, and is
            // nudged along forward so it does not flicker against the surface it lies on.
            const Vector3 c = origin + forward * 0.006f;
            const float half = p.size * 0.5f;
            const Vector3 r = tr.right() * half, q = tr.up() * half;
            Quad(c - r - q, c - r + q, c + r + q, c + r - q, Color{tint.r, tint.g, tint.b, a}, 0.55f);
            return;
        }
        // A negative count draws nothing, and one system can add at most 256 quads to the frame.
        const int count = std::clamp(p.count, 0, 256);
        const float spread = std::clamp(p.spread, 0.0f, 1.0f);
        for (int i = 0; i < count; ++i) {
            // Five hashes are taken from k on, and steps of 7 keep neighbouring particles from
            // sharing any of them.
            const auto k = static_cast<std::uint32_t>(i) * 7U + seed;
            const float h0 = Hash(k), h1 = Hash(k + 1), h2 = Hash(k + 2), h3 = Hash(k + 3), h4 = Hash(k + 4);
            // An even choice of direction over the unit sphere: a uniform height z, then an angle
            // round the ring at that height. The max keeps rounding from passing a negative number
            // to sqrt.
            const float z = 2 * h0 - 1, phi = 6.2831853f * h1, ring = std::sqrt(std::max(0.0f, 1 - z * z));
            const Vector3 any{ring * std::cos(phi), z, ring * std::sin(phi)};
            // Spread 0 gives a narrow cone, at most about 10 degrees off forward, and spread 1
            // gives all directions. Near spread 0.6 both parts are 0.6 long and can cancel, hence
            // the fallback to forward below.
            Vector3 dir = forward * (1.5f * (1 - spread)) + any * std::max(spread, 0.25f);
            dir = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : forward;
            float age = t, life = duration * (0.55f + 0.45f * h3);
            if (p.loop || p.look == ParticleLook::Flame) {  // a steady stream: each particle its own phase
                life = duration;
                // With duration 2, t = 0.5 and h4 = 0.9, the phase is 0.25 + 0.9 wrapped to 0.15,
                // so the age is 0.3.
                age = std::fmod(t / duration + h4, 1.0f) * duration;
            }
            if (age >= life) continue;
            const float u = age / life, fade = 1 - u;
            const float v = p.speed * (0.45f + 0.55f * h2);
            // Position comes straight from the age by the formula for constant acceleration, so a
            // skipped or long frame adds no error.
            const Vector3 fall{0, -0.5f * p.gravity * age * age, 0};
            const Vector3 at = origin + dir * (v * age) + fall;
            switch (p.look) {
                case ParticleLook::Sparks: {
                    // The slope of the path at this age. The streak reaches back over 0.025
                    // seconds of travel, so faster sparks are longer.
                    const Vector3 velocity = dir * v + Vector3{0, -p.gravity * age, 0};
                    const Color c{tint.r, tint.g * (0.75f + 0.25f * fade), tint.b * fade, tint.a * fade};
                    Streak(at - velocity * 0.025f, at, p.size * 0.5f * (0.4f + 0.6f * fade), c);
                    break;
                }
                case ParticleLook::Flash: {
                    // Particle 0 is the core, staying at the origin. The others are 0.55 of its
                    // size and sit at a fixed distance, so speed and gravity have no effect on a
                    // flash.
                    const float half = p.size * 0.5f * (0.7f + 0.5f * u) * (i == 0 ? 1 : 0.55f);
                    Billboard(origin + dir * (i == 0 ? 0 : p.size * 0.4f), half,
                              Color{tint.r, tint.g, tint.b, tint.a * fade * fade}, 0);
                    break;
                }
                case ParticleLook::Chips: {
                    const float shade = 0.75f + 0.35f * h4;
                    const Color c{tint.r * shade, tint.g * shade, tint.b * shade,
                                  tint.a * (u < 0.7f ? 1 : (1 - u) / 0.3f)};
                    Billboard(at, p.size * 0.5f * (0.6f + 0.8f * h3), c, 1);
                    break;
                }
                case ParticleLook::Dust:
                    Billboard(at, p.size * 0.5f * (1 + 2 * u), Color{tint.r, tint.g, tint.b, tint.a * fade * 0.6f}, 0);
                    break;
                case ParticleLook::Flame: {
                    // Flames ignore the direction and gravity worked out above: they rise along
                    // world up from a random spot within 0.3 of the size on x and z.
                    const Vector3 lick =
                        origin + Vector3{(h0 - 0.5f) * p.size * 0.6f, v * age, (h1 - 0.5f) * p.size * 0.6f};
                    const Color c{tint.r, tint.g * (1 - 0.5f * u), tint.b * fade, tint.a * fade};
                    Billboard(lick, p.size * 0.5f * (1 - 0.6f * u), c, 0);
                    break;
                }
                // Marks returned before the loop; the case is here so the switch names this look
                // too.
                case ParticleLook::Mark: break;
            }
        }
    }
};

GlParticlePass::GlParticlePass() : impl_(std::make_unique<Impl>()) {}
GlParticlePass::~GlParticlePass() {
    // Zero handles are skipped, since Init may have failed or never run.
    Impl& d = *impl_;
    if (d.program) glDeleteProgram(d.program);
    if (d.texture) glDeleteTextures(1, &d.texture);
    if (d.vbo) glDeleteBuffers(1, &d.vbo);
    if (d.vao) glDeleteVertexArrays(1, &d.vao);
}

int GlParticlePass::quads() const { return impl_->quads; }

bool GlParticlePass::Init(std::string& error) {
    Impl& d = *impl_;
    d.program = gl::BuildProgram(kParticleVertex, kParticleFragment, error);
    if (!d.program) return false;
    d.viewProjectionLoc = glGetUniformLocation(d.program, "viewProjection");
    glUseProgram(d.program);
    // Sets the sampler on the program in use, hence the glUseProgram around it. Unit 0 is where
    // Draw binds the sprite.
    glUniform1i(glGetUniformLocation(d.program, "sprite"), 0);
    glUseProgram(0);
    // The sprites: a disc that fades out smoothly from its middle, and one that is solid
    // to near its edge (a chip, the middle of a hole).
    std::vector<std::uint8_t> texels(kSpriteSize * kSpriteSize * 2);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSpriteSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSpriteSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float soft = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 1.6f);
            // Solid out to r = 5/6, then down to 0 at the rim. Both discs are 0 beyond r = 1,
            // which leaves the quad's corners invisible.
            const float crisp = std::clamp((1 - r) * 6, 0.0f, 1.0f);
            const auto at = static_cast<std::size_t>(y * kSpriteSize + x) * 2;
            texels[at] = static_cast<std::uint8_t>(soft * 255 + 0.5f);
            texels[at + 1] = static_cast<std::uint8_t>(crisp * 255 + 0.5f);
        }
    glGenTextures(1, &d.texture);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    // Rows are 64 * 2 = 128 bytes, which suits GL's default four-byte unpack alignment. A size
    // giving rows that are not a multiple of 4 would need that setting changed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kSpriteSize, kSpriteSize, 0, GL_RG, GL_UNSIGNED_BYTE, texels.data());
    // The minifying filter reads mipmaps; without them the texture would be incomplete and could
    // not be sampled.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &d.vao);
    glGenBuffers(1, &d.vbo);
    glBindVertexArray(d.vao);
    // The pointers below record whichever buffer is bound now, so this comes first. Draw may later
    // reallocate the storage, but the buffer's name stays and the vertex array remains valid.
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uvHard)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlParticlePass::Draw(Runtime& runtime, const Matrix4x4& viewProjection, const Vector3& eye,
                          const Quaternion& eyeRotation) {
    Impl& d = *impl_;
    d.quads = 0;
    d.vertices.clear();
    d.blended.clear();
    d.added.clear();
    d.eye = eye;
    d.right = eyeRotation * Vector3::right();
    d.up = eyeRotation * Vector3::up();
    const Vector3 forward = eyeRotation * Vector3::forward();
    if (const auto* registry = runtime.GetService<ParticleRegistry>())
        for (const ParticleSystem* p : registry->systems().items()) {
            if (!p->isPlaying()) continue;
            if (Blended(p->look))
                d.blended.push_back({Vector3::Dot(p->transform().position() - eye, forward), p});
            else
                d.added.push_back(p);
        }
    // Sorting is by whole system; particles inside one are drawn in index order.
    std::sort(d.blended.begin(), d.blended.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    // Shadows go in first, so chips, dust and marks blend over them.
    d.Shadows(runtime);
    for (const Sorted& s : d.blended) d.System(*s.system);
    const std::size_t blendedVertices = d.vertices.size();
    for (const ParticleSystem* p : d.added) d.System(*p);
    if (d.vertices.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    const std::size_t bytes = d.vertices.size() * sizeof(Vertex);
    if (bytes > d.capacity) {
        // At least doubling keeps reallocation rare: needing 5000 bytes with 4000 allocated makes
        // 8000.
        d.capacity = std::max(bytes, d.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), d.vertices.data());
    glUseProgram(d.program);
    glUniformMatrix4fv(d.viewProjectionLoc, 1, GL_FALSE, viewProjection.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glBindVertexArray(d.vao);
    glEnable(GL_BLEND);
    // Quads test against the scene's depth but do not write it, or the soft edge of one would cut
    // out those behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (blendedVertices) glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blendedVertices));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (d.vertices.size() > blendedVertices)
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(blendedVertices),
                     static_cast<GLsizei>(d.vertices.size() - blendedVertices));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth writes must be on again before the next clear, because glClear obeys this mask.
    // Blending stays on and culling off; GlRenderer::DrawFrame sets both anew each frame.
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
