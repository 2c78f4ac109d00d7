#pragma once
// How a weapon's reload is timed: one fixed time (shorter with bullets left), or a
// fixed part plus a time per missing bullet.

#include <cstdint>

namespace Halberd {

enum class ReloadType : std::int32_t { Default = 0, Sequential = 1 };

}  // namespace Halberd
