#pragma once
// Where a spawner puts what it spawns: the player's respawn and the soldiers' spawner
// pick their point the same way, around their own position.

#include "kit/spawn_shape.h"
#include "platform/math/vector3.h"

namespace engine {
class Random;
}

namespace Halberd {

struct SpawnPoint {
    // Circle: a random point within `radius` of `center`; Rectangle: within `weight` along
    // x and `lenght` along z; any other shape value: `center` itself. Always at `center`'s
    // height.
    static engine::Vector3 Pick(engine::Random& random, SpawnShape shape, engine::Vector3 center, float radius,
                                float lenght, float weight);
};

}  // namespace Halberd
