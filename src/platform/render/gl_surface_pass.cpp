/*
 * Draws a runtime's mesh renderers as instanced batches. Each frame Draw runs Gather, which culls
 * the renderers and records a DrawItem and an Instance for each one left, then Sort, which orders
 * the items and groups them into batches, then UploadInstances, which writes the instances in
 * batch order, and finally DrawBatches for the opaque and the blended list. The steps share the
 * lists in Impl and refer to each other by index, so their order is fixed. Init must have
 * succeeded first, and a GL context must be current throughout, destruction included.
 */
#include "platform/render/gl_surface_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_texture_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_world.h"

namespace engine {

namespace {

constexpr GLuint kModelAttribute = 3;   // four columns: 3, 4, 5, 6
constexpr GLuint kLightsAttribute = 7;  // the instance's light indices, -1 for none

// What one instance of a batch carries: its model matrix and its nearest lights.
struct Instance {
    // Sent to the GPU as raw bytes: DrawBatches reads the matrix as four consecutive columns of
    // four floats, so a change of layout here needs the same change there.
    Matrix4x4 model;
    float lights[kLightsPerSurface];
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vector3 boundsCenter;
    float boundsRadius = 0;
};

struct Program {
    GLuint id = 0;
    // A variant that does not use a uniform reports location -1, and glUniform calls ignore that
    // location, so DrawBatches can set all three without checking.
    GLint baseColor = -1, emission = -1, uvTransform = -1;
};

// One surface to draw; its model matrix is kept apart so sorting moves little.
struct DrawItem {
    const Material* material;
    const GpuMesh* mesh;
    GLuint texture;
    unsigned features;
    float depth;  // along the view, to the middle of its bounds
    // Index into Impl::models, which stays in gathering order while the items are sorted.
    std::uint32_t model;
    // Depth 3 gives 1 + int(1.58 * 2) = 4, the band from 2.8 to 4 m; everything up to 1 m, also
    // behind the eye, falls in band 0, and the last band is 63.
    int slab;  // a band of depth: batches never span two, so the frame stays roughly nearest first
};

// Bands half an octave deep: 1-1.4 m, 1.4-2 m, 2-2.8 m... A field of many objects in a
// few materials then draws in a few dozen calls and still mostly nearest first.
int Slab(float depth) { return depth <= 1 ? 0 : std::min(1 + static_cast<int>(std::log2(depth) * 2), 63); }

struct Batch {
    std::uint32_t item;      // its first item (material, mesh, texture)
    std::uint32_t count;     // instances
    std::uint32_t instance;  // its first instance in the frame's instance buffer
    float depth;
};

// Records the vertex layout and index buffer in a vertex array, so drawing only has to bind that.
// Attributes 0-2 advance per vertex; the matrix columns and light indices get divisor 1 and
// advance per instance. The pointers of the instance attributes are left to DrawBatches, since
// they differ for each batch. GL copies the data, so `data` may be a temporary.
GpuMesh Upload(const MeshData& data, GLuint instances) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModelAttribute + c);
        glVertexAttribDivisor(kModelAttribute + c, 1);
    }
    glEnableVertexAttribArray(kLightsAttribute);
    glVertexAttribDivisor(kLightsAttribute, 1);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    m.boundsCenter = data.boundsCenter;
    m.boundsRadius = data.boundsRadius;
    return m;
}

void Release(GpuMesh& m) {
    if (!m.vao) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    // Zeroing the handles makes a second Release do nothing.
    m = {};
}

// The six planes of the view volume (inside: a·p + d >= 0), from the combined matrix.
struct Frustum {
    Vector4 planes[6];
    // A point is inside when -w <= x, y, z <= w in clip space; each plane is one of those six
    // tests written as a sum or difference of matrix rows, such as w + x >= 0 for the first.
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (auto& p : planes) {
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            // With unit normals the plane equation gives a true distance, which Sees needs to
            // compare against a radius.
            if (len > 0) p = p * (1.0f / len);
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane. Near a corner of the view a
    // sphere outside can still pass, which costs a draw but never loses a visible surface.
    bool Sees(Vector3 c, float r) const {
        for (const auto& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
        return true;
    }
};

// Texture and features are left out because Gather derives both from the material.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.material == b.material && a.mesh == b.mesh && a.slab == b.slab;
}

}  // namespace

struct GlSurfacePass::Impl {
    // Indexed directly by the feature mask.
    Program programs[gl::kSurfaceVariants];
    GLuint instanceVbo = 0;
    GpuMesh primitives[kPrimitiveTypeCount][kPrimitiveDetails];
    // DrawItem keeps pointers to these values across later insertions; unordered_map does not move
    // its elements when it grows.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    GlTextureCache textures;
    Material defaultMaterial;
    // The frame's lists, kept for their capacity.
    std::vector<DrawItem> items;
    std::vector<Instance> models;     // as gathered
    std::vector<Instance> instances;  // in drawing order
    std::vector<Batch> opaque, blended;

    ~Impl() {
        for (auto& p : programs)
            if (p.id) glDeleteProgram(p.id);
        for (auto& details : primitives)
            for (auto& m : details) Release(m);
        for (auto& [mesh, m] : meshes) Release(m);
        if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    }

    // Mesh assets have one detail; the round primitives drop to a coarser one below these
    // radii on screen (pixels), where the facets stay under a pixel from the true outline.
    const GpuMesh* MeshFor(const MeshRenderer& r, float pixelRadius) {
        // A mesh is uploaded the first time it is asked for, even if it is then culled. One
        // without indices stays in the map and gives null, so the renderer is skipped and the
        // upload is not tried again.
        if (r.mesh) {
            auto it = meshes.find(r.mesh.get());
            if (it == meshes.end())
                it = meshes.emplace(r.mesh.get(), Upload(BuildFromMesh(*r.mesh), instanceVbo)).first;
            return it->second.indexCount ? &it->second : nullptr;
        }
        // A radius of 22 pixels picks detail 1. Shapes without details must use 0, the only level
        // Init uploads for them.
        const int detail = !HasDetails(r.primitive) ? 0 : pixelRadius >= 40 ? 0 : pixelRadius >= 12 ? 1 : 2;
        const GpuMesh& m = primitives[static_cast<int>(r.primitive)][detail];
        return m.indexCount ? &m : nullptr;
    }

    void Gather(Runtime& runtime, const SurfaceView& view, RenderStats& stats) {
        const Frustum frustum(view.viewProjection);
        const std::filesystem::path& contentDir = runtime.application().contentPath();
        items.clear();
        models.clear();
        for (MeshRenderer* r : RenderWorld::Of(runtime).renderers()) {
            if (!r->isActiveAndEnabled()) continue;
            // Every detail of a shape has the same bounds: the finest one answers for all.
            const GpuMesh* finest = MeshFor(*r, 1e9f);
            if (!finest) continue;
            const Transform& t = r->transform();
            const Vector3 scale = t.lossyScale();
            const Matrix4x4 model = Matrix4x4::TRS(t.position(), t.rotation(), scale);
            // The largest axis keeps the sphere around the whole shape under uneven scale, and the
            // absolute value handles mirroring: (1, -3, 2) gives 3.
            const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            const Vector3 centre = model.MultiplyPoint3x4(finest->boundsCenter);
            const float radius = finest->boundsRadius * s;
            if (!frustum.Sees(centre, radius)) {
                ++stats.culled;
                continue;
            }
            const float depth = Vector3::Dot(centre - view.eye, view.forward);
            // Depth can be zero or negative when the bounds reach around the eye; the floor avoids
            // dividing by that and leads to a fine detail. A radius of 0.5 at 20 m with 900 pixels
            // per unit gives 22.5 pixels.
            const float pixelRadius = radius * view.pixelsPerUnit / std::max(depth, 0.01f);
            const GpuMesh* mesh = MeshFor(*r, pixelRadius);
            const Material* material = r->material ? r->material.get() : &defaultMaterial;
            const GLuint texture = textures.For(*material, contentDir, runtime.log());
            unsigned features = material->unlit ? 0U : gl::kLit;
            // Box mapping is set only beside a texture and a positive tile size, which keeps to
            // the variants Init builds and keeps the shader's divisor above zero.
            if (texture) features |= gl::kTextured | (material->tileSize > 0 ? gl::kBoxMapped : 0U);
            // The item takes models.size() as its index, so it must be pushed before the instance
            // is added.
            items.push_back(
                {material, mesh, texture, features, depth, static_cast<std::uint32_t>(models.size()), Slab(depth)});
            Instance& instance = models.emplace_back();
            instance.model = model;
            NearestLights(view, centre, radius, (features & gl::kLit) != 0, instance.lights);
        }
    }

    // Up to kLightsPerSurface lights whose reach touches the bounds, nearest first; -1 fills.
    static void NearestLights(const SurfaceView& view, Vector3 centre, float radius, bool lit,
                              float (&out)[kLightsPerSurface]) {
        // An insertion sort on squared distance to the centre. With 1, 4, 9, 16 held, a light at 5
        // takes the last place, 9 moves back over 16, and the result is 1, 4, 5, 9. On a tie the
        // light listed first stays ahead.
        float best[kLightsPerSurface];
        int found = 0;
        for (int i = 0; lit && i < view.lightCount; ++i) {
            const FrameLight& l = view.lights[i];
            const float reach = l.range + radius;
            const float d = (l.position - centre).sqrMagnitude();
            if (d >= reach * reach) continue;
            int at = found < kLightsPerSurface ? found++ : kLightsPerSurface;
            if (at == kLightsPerSurface && d >= best[kLightsPerSurface - 1]) continue;
            if (at == kLightsPerSurface) at = kLightsPerSurface - 1;
            while (at > 0 && best[at - 1] > d) {
                best[at] = best[at - 1];
                out[at] = out[at - 1];
                --at;
            }
            best[at] = d;
            out[at] = static_cast<float>(i);
        }
        // Unlit surfaces skip the loop above and get -1 in every place.
        for (int k = found; k < kLightsPerSurface; ++k) out[k] = -1;
    }

    // Opaque items into batches of one material, mesh and depth band (nearest instance
    // first), the batches nearest first; blended items farthest first, neighbours that match merged.
    void Sort() {
        const auto blendedFirst =
            std::partition(items.begin(), items.end(), [](const DrawItem& i) { return !i.material->transparent(); });
        // Material and mesh addresses are compared only to bring equal ones together; their order
        // has no meaning. Depth comes last, so each batch starts with its nearest instance.
        std::sort(items.begin(), blendedFirst, [](const DrawItem& a, const DrawItem& b) {
            if (a.slab != b.slab) return a.slab < b.slab;
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.depth < b.depth;
        });
        // Blending depends on order, so only neighbours may merge: materials A, B, A at 9, 7 and 5
        // m stay three batches.
        std::sort(blendedFirst, items.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        opaque.clear();
        blended.clear();
        for (auto it = items.begin(); it != items.end(); ++it) {
            auto& batches = it < blendedFirst ? opaque : blended;
            const auto index = static_cast<std::uint32_t>(it - items.begin());
            if (!batches.empty() && it != blendedFirst && SameBatch(items[batches.back().item], *it))
                ++batches.back().count;
            else
                batches.push_back({index, 1, 0, it->depth});
        }
        // A batch's depth is that of its first, nearest instance. Bands rise with depth, so this
        // reorders batches only within a band.
        std::sort(opaque.begin(), opaque.end(), [](const Batch& a, const Batch& b) { return a.depth < b.depth; });
    }

    // The instance list in drawing order, up in one go; batches then point into it.
    void UploadInstances() {
        instances.clear();
        for (auto* batches : {&opaque, &blended})
            for (Batch& b : *batches) {
                // Batches of 3 and 2 opaque instances and 1 blended one start at 0, 3 and 5. The
                // items of a batch are consecutive, so b.item + i reaches each of them.
                b.instance = static_cast<std::uint32_t>(instances.size());
                for (std::uint32_t i = 0; i < b.count; ++i) instances.push_back(models[items[b.item + i].model]);
            }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // New storage each frame: the driver never waits for last frame's draws to finish.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                     GL_STREAM_DRAW);
    }

    // Binds only what differs from the batch before. The instance buffer must still be bound to
    // GL_ARRAY_BUFFER, as UploadInstances leaves it, because the attribute pointers below take
    // their buffer from that binding; changing the vertex array does not affect it.
    void DrawBatches(const std::vector<Batch>& batches, RenderStats& stats) {
        const Program* program = nullptr;
        const Material* material = nullptr;
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        for (const Batch& b : batches) {
            const DrawItem& item = items[b.item];
            const Program* p = &programs[item.features];
            if (p != program) {
                program = p;
                // Uniform values belong to a program, so after a switch the material has to be set
                // again even if it is the same one.
                material = nullptr;
                glUseProgram(p->id);
            }
            if (item.material != material) {
                material = item.material;
                const Material& m = *material;
                glUniform4f(p->baseColor, m.color.r, m.color.g, m.color.b, m.color.a);
                glUniform3f(p->emission, m.emission.r, m.emission.g, m.emission.b);
                glUniform4f(p->uvTransform, m.textureScale.x, m.textureScale.y, m.tileSize, 0);
                ++stats.materialChanges;
            }
            // Untextured variants have no sampler, so the previous texture can stay bound.
            if (item.texture && item.texture != texture) {
                texture = item.texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            if (item.mesh != mesh) {
                mesh = item.mesh;
                glBindVertexArray(mesh->vao);
            }
            // GL 3.3 has no base instance: the batch's columns are pointed at its place.
            const auto offset = static_cast<std::size_t>(b.instance) * sizeof(Instance);
            // For a batch starting at instance 3, column 2 begins at 3 * sizeof(Instance) + 32
            // bytes.
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(offset + c * 4 * sizeof(float)));
            glVertexAttribPointer(kLightsAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(offset + offsetof(Instance, lights)));
            glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.count));
            ++stats.drawCalls;
            stats.surfaces += static_cast<int>(b.count);
            stats.triangles += mesh->indexCount / 3 * static_cast<int>(b.count);
        }
    }
};

GlSurfacePass::GlSurfacePass() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
GlSurfacePass::~GlSurfacePass() = default;

// Stops at the first variant that fails to build; what was created until then is released by
// Impl's destructor.
bool GlSurfacePass::Init(std::string& error) {
    Impl& d = *impl_;
    for (unsigned f = 0; f < gl::kSurfaceVariants; ++f) {
        // Skips masks 4 and 5, leaving six programs.
        if ((f & gl::kBoxMapped) && !(f & gl::kTextured)) continue;  // never asked for
        Program& p = d.programs[f];
        p.id = gl::BuildProgram(gl::kSurfaceVertex, gl::kSurfaceFragment, error, gl::SurfaceDefines(f));
        if (!p.id) return false;
        p.baseColor = glGetUniformLocation(p.id, "baseColor");
        p.emission = glGetUniformLocation(p.id, "emission");
        p.uvTransform = glGetUniformLocation(p.id, "uvTransform");
        glUniformBlockBinding(p.id, glGetUniformBlockIndex(p.id, "Frame"), 0);
        // glUniform1i acts on the program in use. The sampler stays on unit 0 from here on, the
        // unit Draw makes active.
        glUseProgram(p.id);
        if (const GLint albedo = glGetUniformLocation(p.id, "albedo"); albedo >= 0) glUniform1i(albedo, 0);
    }
    glUseProgram(0);
    // Must exist before the uploads below, which are handed its name.
    glGenBuffers(1, &d.instanceVbo);
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        // Its entries keep an index count of zero, so MeshFor returns null for a renderer with
        // neither mesh nor primitive.
        if (type == PrimitiveType::None) continue;
        for (int detail = 0; detail < kPrimitiveDetails; ++detail)
            if (detail == 0 || HasDetails(type))
                d.primitives[i][detail] = Upload(BuildPrimitive(type, detail), d.instanceVbo);
    }
    d.defaultMaterial.color = Color{0.7f, 0.7f, 0.7f, 1};
    return true;
}

void GlSurfacePass::Draw(Runtime& runtime, const SurfaceView& view, RenderStats& stats) {
    Impl& d = *impl_;
    d.Gather(runtime, view, stats);
    d.Sort();
    d.UploadInstances();
    glActiveTexture(GL_TEXTURE0);
    d.DrawBatches(d.opaque, stats);
    if (!d.blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces leave the depth buffer alone, so they cannot hide one another. Writing
        // is turned on again afterwards because the mask also governs later passes and depth
        // clears.
        glDepthMask(GL_FALSE);
        d.DrawBatches(d.blended, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
