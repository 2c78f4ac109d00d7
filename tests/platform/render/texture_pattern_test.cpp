// The textures materials make from numbers: their layout, their tones and their seams.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/material.h"
#include "platform/render/texture_pattern.h"

namespace engine::test {
namespace {

int Red(const TextureImage& t, int x, int y) { return t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)]; }

// The mean difference of the red channel between two columns.
double ColumnGap(const TextureImage& t, int a, int b) {
    double sum = 0;
    for (int y = 0; y < t.height; ++y) sum += std::abs(Red(t, a, y) - Red(t, b, y));
    return sum / t.height;
}

Material Patterned(TexturePattern pattern, int seed = 1) {
    Material m;
    m.pattern = pattern;
    m.patternColor = {0.2f, 0.4f, 0.6f, 1};
    m.patternSeed = seed;
    return m;
}

TEST(TexturePattern, ACheckerIsTwoByTwoSquaresOfWhiteAndThePatternColour) {
    const TextureImage t = MakePatternTexture(Patterned(TexturePattern::Checker), 8);
    ASSERT_EQ(t.width, 8);
    ASSERT_EQ(t.rgba.size(), 8u * 8u * 4u);
    EXPECT_EQ(Red(t, 0, 0), 255);
    EXPECT_EQ(Red(t, 3, 3), 255);
    EXPECT_EQ(Red(t, 4, 0), 51);          // 0.2
    EXPECT_EQ(t.rgba[(4 * 4) + 2], 153);  // blue 0.6, at (4, 0)
    EXPECT_EQ(Red(t, 4, 4), 255);
    EXPECT_TRUE(MakePatternTexture(Material{}).rgba.empty());
}

TEST(TexturePattern, EveryPatternStaysBetweenItsTonesRepeatsWithoutSeamsAndFollowsItsSeed) {
    for (TexturePattern p : {TexturePattern::Noise, TexturePattern::Bricks, TexturePattern::Planks}) {
        const TextureImage t = MakePatternTexture(Patterned(p));
        ASSERT_EQ(t.width, kPatternTextureSize);
        int lightest = 0, darkest = 255;
        for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
            EXPECT_GE(t.rgba[i], 50);       // never darker than the pattern colour
            EXPECT_EQ(t.rgba[i + 3], 255);  // opaque
            lightest = std::max<int>(lightest, t.rgba[i]);
            darkest = std::min<int>(darkest, t.rgba[i]);
        }
        EXPECT_GT(lightest - darkest, 60) << static_cast<int>(p);  // it shows
        const int last = t.width - 1;
        // The wrap from the last column to the first is no rougher than inside the image.
        EXPECT_LE(ColumnGap(t, last, 0), 2 * ColumnGap(t, 63, 64) + 4) << static_cast<int>(p);
        EXPECT_NE(t.rgba, MakePatternTexture(Patterned(p, 2)).rgba) << static_cast<int>(p);
        EXPECT_EQ(t.rgba, MakePatternTexture(Patterned(p)).rgba);
    }
}

}  // namespace
}  // namespace engine::test
