#pragma once

#include "platform/math/vector3.h"

namespace engine {

// Half-line from origin; direction is unit length when built with Make.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    static Ray Make(Vector3 origin, Vector3 direction) { return {origin, direction.normalized()}; }

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
