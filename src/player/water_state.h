#pragma once

namespace Halberd {

enum class WaterState { In = 0, Out = 1 };

}  // namespace Halberd
