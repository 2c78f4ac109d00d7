/*
 * Makes the render types known to a type registry in one call: the shape names are spelled out
 * here, while the components and the material describe their own fields.
 */
#include "platform/render/register_render_types.h"

#include "platform/render/blob_shadow.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/point_light.h"
#include "platform/render/render_settings.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& r) {
    // Scene data refers to shapes by these strings, so renaming one breaks content that uses it,
    // and a new enum value needs its entry here.
    r.Enum<PrimitiveType>("PrimitiveType", {{"None", PrimitiveType::None},
                                            {"Cube", PrimitiveType::Cube},
                                            {"Sphere", PrimitiveType::Sphere},
                                            {"Capsule", PrimitiveType::Capsule},
                                            {"Cylinder", PrimitiveType::Cylinder},
                                            {"Plane", PrimitiveType::Plane},
                                            {"Quad", PrimitiveType::Quad}});
    Material::Register(r);
    MeshRenderer::Register(r);
    RenderSettings::Register(r);
    PointLight::Register(r);
    BlobShadow::Register(r);
}

}  // namespace engine
