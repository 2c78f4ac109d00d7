#pragma once
// What a `Marking` says a scene object is to the rig.

namespace Halberd {

enum class MarkItem { Grab = 0, Ladder = 1, Water = 2, EnterWater = 3 };

}  // namespace Halberd
