#pragma once
// Recoil builds quaternions component by component, which leaves them off unit length
// (and a bad setting can make them NaN). What is assigned to a transform or an aim
// target goes through here: normalised, or the fallback when there is no rotation in it.

#include <cmath>

#include "platform/math/quaternion.h"

namespace Halberd {

inline engine::Quaternion SafeRotation(const engine::Quaternion& q, const engine::Quaternion& fallback) {
    const float sqr = engine::Quaternion::Dot(q, q);
    if (!std::isfinite(sqr) || sqr < 1e-12f) return fallback;
    return q.normalized();
}

}  // namespace Halberd
