#pragma once
// The runtime's one source of randomness: seed it and a run repeats exactly.

#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    void Seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    float value();                      // [0, 1], both ends included
    float Range(float min, float max);  // [min, max], both ends included
    int Range(int min, int max);        // [min, max): max excluded; min when max <= min
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // A colour with hue, saturation and value drawn from the given ranges (0..1).
    Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                   float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1);

    std::uint32_t NextUInt();

private:
    std::uint64_t seed_;
    std::uint32_t state_[4];
};

}  // namespace engine
