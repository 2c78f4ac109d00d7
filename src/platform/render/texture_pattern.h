#pragma once
// The textures a material makes from numbers (checker, noise, bricks, planks): square
// RGBA images whose edges wrap, so a repeat has no seam. Made once per material, on the
// CPU; the renderer uploads them like an image file.

#include <cstdint>
#include <vector>

namespace engine {

class Material;

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

inline constexpr int kPatternTextureSize = 128;

// Empty (0 x 0) when the material has no pattern.
TextureImage MakePatternTexture(const Material& material, int size = kPatternTextureSize);

}  // namespace engine
