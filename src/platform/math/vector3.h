/*
 * Does three-component float arithmetic: componentwise operators, products, interpolation,
 * projection, angles and stepwise movement toward a target. Results come back as new values,
 * except from the compound assignments, Normalize, the mutable indexer and the velocity that
 * SmoothDamp carries between calls. Tolerances differ: normalized gives zero at length 1e-5 or
 * below, Project at a squared length under Mathf::Epsilon, and equality accepts points less than
 * 1e-5 apart. The longer functions are defined after the free operators, which several of them
 * use.
 */
#pragma once

#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace engine {

// Left-handed: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Returns a reference, so v[1] = 2 writes y. An index outside 0..2 throws.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }

    // Needs no square root, so it suits comparing lengths: (3, 4, 0) gives 25 where magnitude
    // gives 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Too-short vectors have no meaningful direction, so they become zero.
    Vector3 normalized() const {
        const float mag = magnitude();
        // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A NaN length fails the comparison and
        // also gives zero.
        return mag > 1e-5f ? Vector3{x / mag, y / mag, z / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; in our left-handed frame Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b flips the sign, which SignedAngle uses to tell the direction of a turn.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // normal is expected to be unit length.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // Adding -2 times the part along the normal flips that part and keeps the rest: (1, -1, 0)
        // off (0, 1, 0) has dot -1, so f = 2 and the result is (1, 1, 0).
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    // onNormal need not be unit length; a zero normal projects to zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return zero();
        // Dividing by the squared length cancels the length of onNormal: (2, 3, 0) onto (0, 2, 0)
        // gives f = 6 / 4 = 1.5 and the result (0, 3, 0).
        const float f = Dot(v, onNormal) / sqr;
        return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
    }
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        // A zero planeNormal projects to zero, so v then comes back unchanged.
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }

    // Subtracts by component because the free operator- is declared after the struct, out of reach
    // of a body written here.
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude(); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in -180..180, positive when the turn from `from` to `to` is a
    // positive rotation about `axis` (clockwise seen from the axis tip, as with
    // Quaternion::AngleAxis in our left-handed frame).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // velocity is both input and output: keep one per followed value and pass the same one to each
    // call.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator+(Vector3 v) { return v; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Approximate on purpose: positions that went through different arithmetic
// should still compare equal.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// The tolerance makes equality non-transitive: points at 0, 0.8e-5 and 1.6e-5 on one axis match
// their neighbours, but the ends differ.
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float dist = delta.magnitude();
    // Returning target itself makes the last step land on it exactly. The zero test matters for a
    // negative maxDistanceDelta, which would otherwise reach the division with dist 0.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDistanceDelta;
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Comparing squares spares the root for short vectors, and a zero vector leaves here before
    // the division. (6, 8, 0) limited to 5 compares 100 with 25 and becomes (3, 4, 0).
    if (sqr <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sqr) * maxLength;
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot keeps precision at tiny and near-180 angles,
    // where acos of the dot product loses most of its bits.
    const float cross = Cross(from, to).magnitude();
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    // Both arguments carry the same factor, the product of the two lengths, so neither input needs
    // normalizing: (2, 0, 0) and (0, 3, 0) give atan2(6, 0), which is 90 degrees.
    return Mathf::Atan2(cross, dot) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                                   float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    // Limiting the gap to maxSpeed * smoothTime limits the speed. The target moves with the
    // shortened gap, so the real one is kept above for the overshoot test.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vector3 temp = (velocity + omega * change) * deltaTime;
    // temp has to be computed from the old velocity before this line replaces it.
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Stop at the target rather than swing past it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // A positive dot means output lies beyond the real target. The velocity is cleared too, or
        // the next call would carry on past it.
        output = originalTarget;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
