#include "platform/math/look_clamp.h"

#include "platform/math/mathf.h"

namespace engine {
namespace {

// Twice the degrees of a radian, and half the radians of a degree, as the rigs were tuned with.
constexpr float kTwiceRad2Deg = 114.59156f;
constexpr float kHalfDeg2Rad = 0.0087266462f;
constexpr float kSmallestW = 1e-6f;

}  // namespace

Quaternion LookClamp::Around(Quaternion q, int axis, float minimum, float maximum) {
    if (Mathf::Abs(q.w) < kSmallestW) q.w = q.w < 0 ? -kSmallestW : kSmallestW;
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angle = kTwiceRad2Deg * Mathf::Atan(q[axis]);
    angle = Mathf::Clamp(angle, minimum, maximum);
    q[axis] = Mathf::Tan(kHalfDeg2Rad * angle);
    return q;
}

}  // namespace engine
