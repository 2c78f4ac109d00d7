/*
 * Converts between RGB and HSV, with hue held as a fraction of a full turn. Both directions divide
 * the hue circle into six sectors, told apart by which channels are largest and smallest.
 */
#include "platform/math/color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c{v, v, v, 1.0f};
    if (s != 0.0f) {
        const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        const int sector = Mathf::FloorToInt(h6);
        const float f = h6 - static_cast<float>(sector);
        // p is the smallest channel, q falls across a sector and t rises. Hue 0.25 with s = v = 1
        // gives sector 1, f = 0.5 and the colour (0.5, 1, 0).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // Repeat can return exactly 1 for inputs just below a whole number.
        switch (sector % 6) {
            case 0: c = {v, t, p, 1.0f}; break;
            case 1: c = {q, v, p, 1.0f}; break;
            case 2: c = {p, v, t, 1.0f}; break;
            case 3: c = {p, q, v, 1.0f}; break;
            case 4: c = {t, p, v, 1.0f}; break;
            default: c = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float maxC = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    const float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (maxC == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, which wraps to 5.5.
        if (sector < 0.0f) sector += 6.0f;
    } else if (maxC == rgb.g) {
        sector = (rgb.b - rgb.r) / delta + 2.0f;
    } else {
        sector = (rgb.r - rgb.g) / delta + 4.0f;
    }
    h = sector / 6.0f;
    // A tiny negative sector plus 6 can round to exactly 6, so hue 1 folds back to 0.
    if (h >= 1.0f) h -= 1.0f;
}

}  // namespace engine
