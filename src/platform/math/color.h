/*
 * Defines a float colour value with its constants, blending and arithmetic. The operators and
 * LerpUnclamped treat alpha like the other channels and do not clamp, so results can leave 0..1.
 * Compound assignments go through the binary operators, and inequality through equality, so a
 * change to one carries over to the other.
 */
#pragma once

#include <stdexcept>

#include "platform/math/mathf.h"

namespace engine {

// Linear RGBA, nominally 0..1 per channel; HDR values may exceed 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-made colour equals black() and not clear().
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warmer yellow than pure (1, 1, 0), which reads greenish on screen.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    // The colour channels are zero too, so a Lerp from here to white passes through
    // half-transparent grey (0.5, 0.5, 0.5, 0.5), not half-transparent white.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Indices 0 to 3 follow the r, g, b, a order. Any other index throws, and in a constant
    // expression that throw becomes a compile error.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw std::out_of_range("Color index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw std::out_of_range("Color index");
        }
    }

    // Perceived brightness (Rec. 601 luma weights); alpha is ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out. A result above 1 marks an HDR colour.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // A t outside 0..1 extrapolates: a channel going from 0.2 to 0.6 reaches 0.8 at t = 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // h, s, v in 0..1 (h wraps). With hdr false the result is clamped to 0..1;
    // otherwise v > 1 yields channels above 1. Alpha is 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Alpha is ignored. Greys report h = 0 and s = 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Multiplies channel by channel, as for a tint: white leaves the other colour unchanged.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled as well, so halving white gives a half-transparent grey; restore a afterwards to
// change brightness alone.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
constexpr Color& operator+=(Color& x, Color y) { return x = x + y; }
constexpr Color& operator-=(Color& x, Color y) { return x = x - y; }
constexpr Color& operator*=(Color& x, Color y) { return x = x * y; }
constexpr Color& operator*=(Color& c, float s) { return c = c * s; }
constexpr Color& operator/=(Color& c, float s) { return c = c / s; }

// Approximate, like the vector types.
constexpr bool operator==(Color x, Color y) {
    const Color d = x - y;
    // Compares squared distance, so colours match when less than about 0.00001 apart over all four
    // channels together. Such equality is not transitive, and a colour holding NaN does not even
    // equal itself.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace engine
