#pragma once
// A light at a point (a torch, a brazier): it lights what lies within `range` metres,
// fading to nothing at the edge, and flickers by up to `flicker` of its intensity (0:
// steady) like a flame. Each surface takes the few lights nearest to it.
//
//   {"type": "PointLight", "color": [1, 0.6, 0.3], "intensity": 1.6, "range": 7, "flicker": 0.25}

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

class TypeRegistry;

class PointLight final : public Component {
public:
    Color color{1.0f, 0.62f, 0.32f, 1};
    float intensity = 1.5f;
    float range = 7;
    float flicker = 0;

    // The intensity at this game time: the flicker is a sum of unrelated slow waves,
    // different for every light.
    float IntensityAt(double seconds) const;

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
