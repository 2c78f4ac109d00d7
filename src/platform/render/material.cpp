#include "platform/render/material.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Material::Register(TypeRegistry& r) {
    r.Asset<Material>("Material")
        .ReadOnly("name", &Material::name)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("emission", &Material::emission)
        .Field("unlit", &Material::unlit);
}

}  // namespace engine
