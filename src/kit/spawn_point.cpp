/*
 * Picks a spawn position by passing the chosen shape's own dimensions to a random-point helper;
 * radius matters only for Circle, lenght and weight only for Rectangle.
 */
#include "kit/spawn_point.h"

#include "kit/extension.h"

namespace Halberd {

engine::Vector3 SpawnPoint::Pick(engine::Random& random, SpawnShape shape, engine::Vector3 center, float radius,
                                 float lenght, float weight) {
    if (shape == SpawnShape::Circle) return Utility::Extension::RandomPositionInCircle(random, center, radius);
    if (shape == SpawnShape::Rectangle)
        return Utility::Extension::RandomPositionInRectangle(random, center, lenght, weight);
    return center;
}

}  // namespace Halberd
