#include "platform/render/texture_pattern.h"

#include <algorithm>
#include <cmath>

#include "platform/render/material.h"

namespace engine {

namespace {

// A fixed integer hash: the same seed gives the same stone on every machine.
float Hash(int x, int y, int seed) {
    auto n = static_cast<std::uint32_t>(x) * 374761393U + static_cast<std::uint32_t>(y) * 668265263U +
             static_cast<std::uint32_t>(seed) * 2246822519U;
    n = (n ^ (n >> 13U)) * 1274126177U;
    n ^= n >> 16U;
    return static_cast<float>(n & 0xffffffU) / static_cast<float>(0xffffff);
}

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of `period` cells per repeat, so it wraps at the edges.
float Noise(float u, float v, int period, int seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period), y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    const float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed), c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Three octaves, 0..1.
float Fbm(float u, float v, int period, int seed) {
    return (Noise(u, v, period, seed) * 4 + Noise(u, v, period * 2, seed + 1) * 2 + Noise(u, v, period * 4, seed + 2)) /
           7;
}

// Each function gives the shade at (u, v) in [0, 1): 0 white, 1 the pattern colour.
float Checker(float u, float v) { return (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2 ? 1.0f : 0.0f; }

float Bricks(float u, float v, int seed) {
    constexpr int kRows = 4, kPerRow = 2;
    constexpr float kMortar = 0.06f;  // of a brick's height
    const float y = v * kRows;
    const int row = static_cast<int>(y);
    const float x = u * kPerRow + (row % 2 ? 0.5f : 0.0f);
    const int column = static_cast<int>(std::floor(x));
    const float fy = y - static_cast<float>(row), fx = x - static_cast<float>(column);
    // Mortar as wide across as up, though bricks are twice as long as high.
    const float edge = std::min({fy, 1 - fy, (fx < 0.5f ? fx : 1 - fx) * (static_cast<float>(kRows) / kPerRow)});
    if (edge < kMortar / 2) return 1;
    const float brick = Hash(Wrap(column, kPerRow), row, seed) * 0.35f;
    return std::clamp(brick + (Fbm(u, v, 8, seed) - 0.5f) * 0.35f, 0.0f, 0.9f);
}

float Planks(float u, float v, int seed) {
    constexpr int kPlanks = 4;
    const float y = v * kPlanks;
    const int plank = static_cast<int>(y);
    const float fy = y - static_cast<float>(plank);
    if (fy < 0.04f || fy > 0.96f) return 1;
    // Grain runs along the plank (u); it wavers with the noise and each plank has its own.
    const float wobble = Fbm(u, v, 4, seed + plank) * 6;
    const float grain = 0.5f + 0.5f * std::sin((fy * 9 + wobble) * 3.14159265f);
    const float shade = Hash(plank, 0, seed) * 0.3f;
    return std::clamp(shade + grain * grain * 0.45f, 0.0f, 0.9f);
}

float Shade(TexturePattern pattern, float u, float v, int seed) {
    switch (pattern) {
        case TexturePattern::None: return 0;
        case TexturePattern::Checker: return Checker(u, v);
        case TexturePattern::Noise: return Fbm(u, v, 4, seed);
        case TexturePattern::Bricks: return Bricks(u, v, seed);
        case TexturePattern::Planks: return Planks(u, v, seed);
    }
    return 0;
}

std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); }

}  // namespace

TextureImage MakePatternTexture(const Material& m, int size) {
    TextureImage image;
    if (m.pattern == TexturePattern::None || size <= 0) return image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const Color& dark = m.patternColor;
    std::size_t i = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const float s = Shade(m.pattern, u, v, m.patternSeed);
            image.rgba[i++] = Byte(1 + (dark.r - 1) * s);
            image.rgba[i++] = Byte(1 + (dark.g - 1) * s);
            image.rgba[i++] = Byte(1 + (dark.b - 1) * s);
            image.rgba[i++] = 255;
        }
    return image;
}

}  // namespace engine
