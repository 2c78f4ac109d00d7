/*
 * Checks conversions between HSV, RGB and 8-bit colors, along with color arithmetic and
 * interpolation. The HSV table is used in both directions: each row is converted to RGB and the
 * result is converted back. Components may exceed 1 unless a function clamps them, so several
 * tests set the clamped and unclamped results side by side.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/color32.h"

namespace engine {
namespace {

TEST(Color, HsvToRgbTable) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0, 1}},
        {1.0f / 3, 1, 1, {0, 1, 0, 1}},
        {0.5f, 1, 1, {0, 1, 1, 1}},
        {2.0f / 3, 1, 1, {0, 0, 1, 1}},
        {5.0f / 6, 1, 1, {1, 0, 1, 1}},
        {0, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
        {0.7f, 0, 0, {0, 0, 0, 1}},
        {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f, 1}},  // sector 1 halfway: (v(1-s/2), v, v(1-s))
        {0.9f, 0.5f, 1, {1, 0.5f, 0.8f, 1}},         // sector 5, f = 0.4: (v, v(1-s), v(1-s*f))
    };
    for (const Case& c : cases) {
        const Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_EQ(rgb, c.rgb) << "hsv(" << c.h << ", " << c.s << ", " << c.v << ")";

        // -1 is no valid result, so an output that RGBToHSV leaves unset is noticed.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(rgb, h, s, v);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        // Gray and black have no hue: the 0.7 of the black row is lost in RGB and cannot come
        // back.
        if (c.s > 0 && c.v > 0) {
            EXPECT_NEAR(h, c.h, 1e-5f) << "hue of " << rgb;
        }
    }
    // Hue wraps around.
    EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::red());
    // 1.5 wraps to 0.5, which is cyan.
    EXPECT_EQ(Color::HSVToRGB(1.5f, 1, 1), Color::cyan());
}

TEST(Color, HdrFlagControlsClamping) {
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2), (Color{2, 0, 0, 1}));
    // The last argument turns HDR off, and the red of 2 is cut to 1.
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false), Color::red());
    EXPECT_EQ(Color::HSVToRGB(0, 0, 3, false), Color::white());
}

TEST(Color, ArithmeticLerpAndConstants) {
    const Color a{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(a * Color::gray(), (Color{0.1f, 0.2f, 0.3f, 0.8f}));  // gray is opaque
    EXPECT_EQ(2.0f * a - a, a);
    EXPECT_EQ(a / 2.0f + a / 2.0f, a);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4), Color::white());
    // Unclamped, t = 2 goes on past red, and alpha moves along: 0 + 2 * (1 - 0) = 2.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::red(), 2), (Color{2, 0, 0, 2}));
    EXPECT_EQ(Color::yellow(), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(Color::clear().a, 0);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
}

TEST(Color32, ConvertsWithClampingAndRounding) {
    // 0.5 * 255 = 127.5 rounds up to 128. In the next row 2 and -1 are clamped to 255 and 0, and
    // 0.2 * 255 is 51.
    EXPECT_EQ(Color32::FromColor({1, 0, 0.5f, 1}), (Color32{255, 0, 128, 255}));
    EXPECT_EQ(Color32::FromColor({2, -1, 0.2f, 0}), (Color32{255, 0, 51, 0}));
    EXPECT_EQ((Color32{255, 0, 51, 255}).ToColor(), (Color{1, 0, 0.2f, 1}));
}

}  // namespace
}  // namespace engine
