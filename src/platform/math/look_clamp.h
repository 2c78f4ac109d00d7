#pragma once
// The look scripts hold a camera's pitch (or a body's yaw) between two angles by clamping
// its target rotation about one axis: scale the rotation to w = 1, read the angle from
// the half-tangent left in that axis's component, clamp it, and write it back. Both mouse
// looks of the game share this one form, so they cannot drift apart.

#include "platform/math/quaternion.h"

namespace engine {

struct LookClamp {
    // `q` with its angle about `axis` (0 x, 1 y, 2 z) held within minimum..maximum degrees.
    // A half turn (w = 0) is read as w a hair above 0, so the result stays finite and sits
    // at a limit instead of spreading NaN through the rig.
    static Quaternion Around(Quaternion q, int axis, float minimum, float maximum);
};

}  // namespace engine
