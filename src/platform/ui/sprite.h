#pragma once
// A picture for UI images: a region of a texture, named so scene data can point at it.
//
//   {"assets": [{"type": "Sprite", "name": "HealthBar", "texture": "hud", "size": [256, 32]}]}

#include <string>

#include "platform/math/vector2.h"
#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

class Sprite final : public Asset {
public:
    std::string texture;  // the texture the picture is cut from
    Vector2 size;         // in pixels

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
