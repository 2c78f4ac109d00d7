#include "kit/spawn_point.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"

namespace {

using Halberd::SpawnPoint;
using Halberd::SpawnShape;

// Both spawners pick through this: points stay in their shape around the centre, at its
// height, and an unknown shape value spawns at the centre itself.
TEST(SpawnPoint, StaysInItsShapeAtTheCentresHeight) {
    engine::Random random(7);
    const engine::Vector3 center{10, 2, -4};
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 c = SpawnPoint::Pick(random, SpawnShape::Circle, center, 1.5f, 0, 0);
        EXPECT_LE(std::hypot(c.x - center.x, c.z - center.z), 1.5f + 1e-5f);
        EXPECT_EQ(c.y, center.y);
        const engine::Vector3 r = SpawnPoint::Pick(random, SpawnShape::Rectangle, center, 0, 2, 6);
        EXPECT_LE(std::abs(r.x - center.x), 3.0f);  // weight along x
        EXPECT_LE(std::abs(r.z - center.z), 1.0f);  // lenght along z
        EXPECT_EQ(r.y, center.y);
    }
    const engine::Vector3 other = SpawnPoint::Pick(random, static_cast<SpawnShape>(5), center, 1, 1, 1);
    EXPECT_EQ(other.x, center.x);
    EXPECT_EQ(other.z, center.z);
}

}  // namespace
