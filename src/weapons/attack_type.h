#pragma once
// How a weapon's shot is delivered. Stored as a 32-bit signed int in weapon data.

#include <cstdint>

namespace Halberd {

enum class AttackType : std::int32_t { RayCast = 0, Physics = 1, Throw = 2 };

}  // namespace Halberd
