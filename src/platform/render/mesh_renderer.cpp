/*
 * Keeps RenderWorld's list in step with the enabled renderers, and registers the component's
 * fields.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/runtime.h"
#include "platform/render/render_world.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderWorld::Of(runtime()).Add(*this); }

void MeshRenderer::OnDisable() {
    // Asks for the service rather than assuming it: without a render world there is no list to
    // leave.
    if (auto* world = runtime().GetService<RenderWorld>()) world->Remove(*this);
}

void MeshRenderer::Register(TypeRegistry& r) {
    r.Component<MeshRenderer>("MeshRenderer")
        .Field("primitive", &MeshRenderer::primitive)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material);
}

}  // namespace engine
