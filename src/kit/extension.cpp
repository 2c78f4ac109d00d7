/*
 * Picks random points around a centre in the x-z plane, keeping the centre's y, and formats names
 * and percentages. The overloads without a Random argument use the current runtime's and throw
 * std::logic_error when none is running.
 */
#include "kit/extension.h"

#include <stdexcept>

#include "platform/core/random.h"
#include "platform/core/runtime.h"

namespace Halberd::Utility {

namespace {

engine::Random& RunningRandom() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) throw std::logic_error("no engine runtime is running");
    return runtime->random();
}

}  // namespace

engine::Vector3 Extension::RandomPositionInCircle(engine::Random& random, engine::Vector3 center, float radius) {
    const engine::Vector2 disc = random.insideUnitCircle();
    return {center.x + disc.x * radius, center.y, center.z + disc.y * radius};
}

// Extents are full widths: centre x 10 with `weight` 4 draws x from 8 to 12. x is drawn before z;
// swapping them would change what a seeded run produces.
engine::Vector3 Extension::RandomPositionInRectangle(engine::Random& random, engine::Vector3 center, float lenght,
                                                     float weight) {
    const float x = random.Range(center.x - weight / 2, center.x + weight / 2);
    const float z = random.Range(center.z - lenght / 2, center.z + lenght / 2);
    return {x, center.y, z};
}

engine::Vector3 Extension::RandomPositionInCircle(engine::Vector3 center, float radius) {
    return RandomPositionInCircle(RunningRandom(), center, radius);
}

engine::Vector3 Extension::RandomPositionInRectangle(engine::Vector3 center, float lenght, float weight) {
    return RandomPositionInRectangle(RunningRandom(), center, lenght, weight);
}

// Puts a space before each ASCII capital not already preceded by one: "BigGun" becomes "Big Gun",
// and "HPBar" becomes "H P Bar".
std::string Extension::AddSpaces(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    out.reserve(text.size() * 2);
    out.push_back(text[0]);
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z' && text[i - 1] != ' ') out.push_back(' ');
        out.push_back(c);
    }
    return out;
}

// Not clamped: 25 of 200 gives 12.5, 300 of 200 gives 150. `maxValue` must not be zero.
float Extension::GetPersent(float value, float maxValue) { return 100.0f / maxValue * value; }

}  // namespace Halberd::Utility
