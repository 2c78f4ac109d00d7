/*
 * Computes how strongly each child of a blend tree contributes for given parameter values. One
 * child takes everything; 1D interpolates between the nearest thresholds; 2D scores each child
 * against all the others, then normalises.
 */
#include "platform/anim/blend_tree.h"

#include <algorithm>

#include "platform/math/mathf.h"

namespace engine {

void BlendTree::Weigh(float x, float y, float* weights) const {
    const std::size_t n = children.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) weights[i] = 0;
    if (n == 1) {
        weights[0] = 1;
        return;
    }
    if (type == BlendTreeType::Simple1D) {
        // The children need not be listed in threshold order: find the neighbours.
        std::size_t below = n, above = n;
        // Strict comparisons keep the first listed of equal thresholds, so an exact hit gives
        // below == above.
        for (std::size_t i = 0; i < n; ++i) {
            const float t = children[i].threshold;
            if (t <= x && (below == n || t > children[below].threshold)) below = i;
            if (t >= x && (above == n || t < children[above].threshold)) above = i;
        }
        if (below == n) {
            weights[above] = 1;
        } else if (above == n || below == above) {
            weights[below] = 1;
        } else {
            // Thresholds 2 and 6 with x = 3 give f = 0.25: weights 0.75 and 0.25.
            const float a = children[below].threshold, b = children[above].threshold;
            const float f = b > a ? (x - a) / (b - a) : 0.0f;
            weights[below] = 1 - f;
            weights[above] += f;
        }
        return;
    }
    // Gradient bands: each child's influence falls to 0 at every other child's position.
    const Vector2 p{x, y};
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pi = children[i].position;
        float w = 1;
        // With children at (0,0), (1,0) and (0,1), the point (0.5,0.5) scores 0.5 for each; the
        // total 1.5 makes each weight a third.
        for (std::size_t j = 0; j < n && w > 0; ++j) {
            if (j == i) continue;
            const Vector2 d = children[j].position - pi;
            const float len2 = Vector2::Dot(d, d);
            // Children at the same spot have no direction between them; skipping avoids dividing
            // by zero.
            if (len2 <= 1e-12f) continue;
            w = std::min(w, Mathf::Clamp01(1 - Vector2::Dot(p - pi, d) / len2));
        }
        weights[i] = w;
        total += w;
    }
    if (total > 0) {
        for (std::size_t i = 0; i < n; ++i) weights[i] /= total;
    } else {
        // Nothing to normalise by, so the first child plays alone and the sum stays 1.
        weights[0] = 1;
    }
}

}  // namespace engine
