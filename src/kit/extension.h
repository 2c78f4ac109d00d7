#pragma once
// Small shared helpers: random spawn positions, display names, percentages.

#include <string>
#include <string_view>

#include "platform/math/vector3.h"

namespace engine {
class Random;
}

namespace Halberd::Utility {

class Extension {
public:
    Extension() = delete;

    // Draw from the running runtime's random source so a seeded run repeats.
    static engine::Vector3 RandomPositionInCircle(engine::Vector3 center, float radius);
    // `weight` is the extent along x, `lenght` along z.
    static engine::Vector3 RandomPositionInRectangle(engine::Vector3 center, float lenght, float weight);
    static engine::Vector3 RandomPositionInCircle(engine::Random& random, engine::Vector3 center, float radius);
    static engine::Vector3 RandomPositionInRectangle(engine::Random& random, engine::Vector3 center, float lenght,
                                                     float weight);

    static std::string AddSpaces(std::string_view text);
    static float GetPersent(float value, float maxValue);
};

}  // namespace Halberd::Utility
