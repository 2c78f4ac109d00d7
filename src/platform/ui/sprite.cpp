/*
 * Makes a sprite loadable from scene data by binding its members to the keys shown below.
 */
#include "platform/ui/sprite.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Sprite::Register(TypeRegistry& r) {
    r.Asset<Sprite>("Sprite")
        .ReadOnly("name", &Sprite::name)
        .Field("texture", &Sprite::texture)
        .Field("size", &Sprite::size);
}

}  // namespace engine
