/*
 * Builds, edits and samples a keyframed curve. AddKey, MoveKey and Evaluate find their place by
 * binary search, so they rely on the keys being sorted by time. The constructor sorts, and both
 * editing calls insert at the lower bound to keep that order.
 */
#include "platform/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> initial) : keys(initial) {
    // Keys sharing a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get slope 0. From (0, 1) to (2, 5) the slope is 2.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

int AnimationCurve::AddKey(Keyframe key) {
    const auto it = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (it != keys.end() && it->time == key.time) return -1;
    const auto index = it - keys.begin();  // before insert: it may reallocate
    keys.insert(it, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) return -1;
    // Checked before the erase, so a refused move changes nothing. The key's own time is skipped,
    // which lets it change value in place.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys[static_cast<std::size_t>(i)].time == key.time) return -1;
    keys.erase(keys.begin() + index);
    // Searched after the erase, so the index no longer counts the old key: with times 0, 1, 2,
    // moving key 0 to 1.5 returns 1.
    const auto it = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    const auto newIndex = it - keys.begin();
    keys.insert(it, key);
    return static_cast<int>(newIndex);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys.erase(keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // First key strictly after `time`; it exists because time < back().time.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;

    // An infinite slope would turn the blend below into infinity or NaN, so the segment holds its
    // left value until the next key.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and two tangents. The tangents are slopes per time unit
    // while s runs 0..1, hence the factor dt below.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
