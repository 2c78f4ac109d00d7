/*
 * Registers the material asset with the type registry, tying each field and pattern to the name
 * that content uses for it.
 */
#include "platform/render/material.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Material::Register(TypeRegistry& r) {
    // These strings are what content writes for `pattern`, so renaming one breaks files that use
    // it, and a new enum value needs an entry here before content can name it.
    r.Enum<TexturePattern>("TexturePattern", {{"None", TexturePattern::None},
                                              {"Checker", TexturePattern::Checker},
                                              {"Noise", TexturePattern::Noise},
                                              {"Bricks", TexturePattern::Bricks},
                                              {"Planks", TexturePattern::Planks}});
    r.Asset<Material>("Material")
        .ReadOnly("name", &Material::name)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("pattern", &Material::pattern)
        .Field("patternColor", &Material::patternColor)
        .Field("patternSeed", &Material::patternSeed)
        .Field("textureScale", &Material::textureScale)
        .Field("tileSize", &Material::tileSize)
        .Field("emission", &Material::emission)
        .Field("unlit", &Material::unlit);
}

}  // namespace engine
