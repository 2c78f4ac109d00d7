#pragma once
// The area a spawner places things in: the player's respawn and the soldiers' spawner.

namespace Halberd {

enum class SpawnShape { Rectangle = 0, Circle = 1 };

}  // namespace Halberd
