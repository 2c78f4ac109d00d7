#pragma once
// How a surface looks: its colour, an optional texture, the light it gives off, and
// whether the scene's light reaches it at all (unlit: glowing runes, sky planes).
//
//   {"assets": [{"type": "Material", "name": "Stone", "color": [0.45, 0.42, 0.4]}]}

#include <string>

#include "platform/math/color.h"
#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

class Material final : public Asset {
public:
    Color color = Color::white();
    std::string texture;  // an image file under the content folder; empty: none
    Color emission = Color{0, 0, 0, 1};
    bool unlit = false;

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
