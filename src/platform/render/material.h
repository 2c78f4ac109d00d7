#pragma once
// How a surface looks: its colour, an optional texture, the light it gives off, and
// whether the scene's light reaches it at all (unlit: glowing runes, sky planes).
//
//   {"assets": [{"type": "Material", "name": "Stone", "color": [0.45, 0.42, 0.4]}]}
//
// The texture multiplies the colour. It is a PNG under the content folder (`texture`),
// or one made from a few numbers (`pattern`), so content without image files still
// reads as stone, wood or bone:
//
//   {"type": "Material", "name": "CryptWall", "color": [0.6, 0.55, 0.5],
//    "pattern": "Bricks", "patternColor": [0.55, 0.5, 0.48], "tileSize": 2}
//
// `tileSize` (metres per repeat) lays the texture over the object's scaled box, so a
// long wall repeats it along its length; 0 keeps the mesh's own UVs, `textureScale`
// times.

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

// Textures made from numbers. Every one is white where the pattern is lightest and
// `patternColor` where it is darkest (mortar, the dark squares, grain, cracks).
enum class TexturePattern { None, Checker, Noise, Bricks, Planks };

class Material final : public Asset {
public:
    Color color = Color::white();
    std::string texture;                            // a PNG under the content folder; empty: none (or the pattern)
    TexturePattern pattern = TexturePattern::None;  // used when there is no texture file
    Color patternColor{0.5f, 0.5f, 0.5f, 1};
    int patternSeed = 1;         // another seed, another stone
    Vector2 textureScale{1, 1};  // repeats per unit of the mesh's UVs
    float tileSize = 0;          // metres per repeat over the object's box; 0: mesh UVs
    Color emission = Color{0, 0, 0, 1};
    bool unlit = false;

    bool textured() const { return !texture.empty() || pattern != TexturePattern::None; }
    // Below full opacity: drawn blended, after the opaque surfaces, farthest first.
    bool transparent() const { return color.a < 1; }

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
