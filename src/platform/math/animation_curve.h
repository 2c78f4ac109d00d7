#pragma once

#include <initializer_list>
#include <vector>

#include "platform/math/keyframe.h"

namespace engine {

// Piecewise cubic Hermite curve over keys sorted by time. Outside the keyed
// range the curve holds the first / last value.
struct AnimationCurve {
    // Kept sorted by time with no two keys at the same time; edit through the
    // member functions to keep it that way.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    // Keys may come in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> initial);

    // Flat curve from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // Straight line: both tangents are the slope of the segment.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends, so motion eases in and out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Adds a key with flat (0) tangents. Returns its index, or -1 when a key
    // already sits at that time (the curve is then unchanged).
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    // Replaces key `index` with `key`, re-sorting as needed. Returns the key's
    // new index, or -1 (curve unchanged) when index is out of range or another
    // key already sits at key.time.
    int MoveKey(int index, Keyframe key);
    // Out-of-range indices are ignored.
    void RemoveKey(int index);

    int length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }

    // Allocation-free; safe to call every frame.
    float Evaluate(float time) const;
};

}  // namespace engine
