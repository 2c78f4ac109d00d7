#pragma once
// The area a spawner places things in.

namespace Halberd {

enum class SpawnShape { Rectangle = 0, Circle = 1 };

}  // namespace Halberd
