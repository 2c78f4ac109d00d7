/*
 * Provides 2D vector arithmetic, comparison, angle measurement and movement towards a target, all
 * in the header. Lengths derive from sqrMagnitude, and the unclamped blend does the work for the
 * clamped one. The angle functions share a cross and dot product approach, with SignedAngle adding
 * direction to the result of Angle. SmoothDamp is the one operation with state between steps, held
 * by the caller in velocity.
 */
#pragma once

#include <stdexcept>

#include "platform/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            // Throwing stops a bad index from reaching other memory; in a constant expression it
            // becomes a compile error.
            default: throw std::out_of_range("Vector2 index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index");
        }
    }

    // Enough for comparing lengths, and it avoids the square root.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Too-short vectors have no meaningful direction, so they become zero.
    Vector2 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector2{x / mag, y / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t outside 0..1 extrapolates along the line: from 0 to 10, t = 1.5 gives 15. Lerp clamps t
    // first.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Rotated 90 degrees counter-clockwise (with y up).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // normal is expected to be unit length.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        // Doubling the part along normal and removing it flips that part only. Direction (1, -1)
        // on normal (0, 1) gives f = 2 and the result (1, 1).
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }

    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to is counter-clockwise from from, in -180..180.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Pass the same velocity variable on every call for one motion, since each step reads it and
    // writes it back.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator+(Vector2 v) { return v; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
// Approximate on purpose: positions that went through different arithmetic
// should still compare equal.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// The squared limit 1e-10 means a distance of 1e-5. Equality is therefore not transitive, which
// rules it out for hashing or as a strict key.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float dist = delta.magnitude();
    // Returning target itself makes arrival exact. The zero test matters when maxDistanceDelta is
    // negative, which otherwise moves away from target and would divide by zero here.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDistanceDelta;
}

inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // maxLength should not be negative, as squaring loses its sign. A zero vector returns here, so
    // the division below never has a zero length. (3, 4) limited to 2 becomes (1.2, 1.6).
    if (sqr <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sqr) * maxLength;
}

inline float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 of cross and dot keeps precision at tiny and near-180 angles.
    const float cross = from.x * to.y - from.y * to.x;
    // Neither input needs to be unit length, because both lengths scale cross and dot equally and
    // cancel in atan2.
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return Mathf::Atan2(Mathf::Abs(cross), dot) * Mathf::Rad2Deg;
}

inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Angle discards the sign of the cross product, so it is computed again here. From (0, 1) to
    // (1, 0) it is -1, giving -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                                   float deltaTime) {
    // With no time elapsed, velocity stays as it was for the next step.
    if (deltaTime <= 0.0f) return current;
    // This floor must come before omega, which divides by smoothTime.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp. At x = 1 the divisor is 2.715, close to e.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // target is about to be replaced by a clamped one, but the overshoot test needs the real goal.
    const Vector2 originalTarget = target;
    // Shortening the gap limits the speed of the pull: maxSpeed 10 and smoothTime 0.5 treat the
    // target as at most 5 away.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    // One step of a critically damped spring. temp must use the old velocity, so it is computed
    // before velocity is updated.
    const Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // Stop at the target rather than swing past it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover velocity would carry the next step past the target again.
        velocity = zero();
    }
    return output;
}

}  // namespace engine
