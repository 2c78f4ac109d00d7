/*
 * Does the same kind of arithmetic on four floats, with w as an ordinary fourth component: it
 * counts in lengths, dot products, angles and comparisons, and nothing here divides the others by
 * it. Conversions to and from Vector3 add or drop w. Results are new values, except from the
 * compound assignments, Normalize and the mutable indexer. MoveTowards and ClampMagnitude are
 * defined after the free operators they use.
 */
#pragma once

#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 up() { return {0.0f, 1.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 down() { return {0.0f, -1.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 left() { return {-1.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 right() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

    // Returns a reference, so v[3] = 1 writes w. An index outside 0..3 throws.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index");
        }
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float mag = magnitude();
        // w is part of the length, so (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8). Lengths of 1e-5 or
        // less, and NaN, give zero.
        return mag > 1e-5f ? Vector4{x / mag, y / mag, z / mag, w / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // t is not limited, so values outside 0..1 extrapolate: from 2 to 5, t = -1 gives -1.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    static float Distance(Vector4 a, Vector4 b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.magnitude();
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 ClampMagnitude(Vector4 v, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector4 from, Vector4 to);
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator+(Vector4 v) { return v; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Equal means less than 1e-5 apart over all four components, so a difference in w alone can make
// two vectors unequal. A NaN component makes the result false.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

constexpr Vector4 ToVector4(Vector3 v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }
// Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6).
constexpr Vector3 ToVector3(Vector4 v) { return {v.x, v.y, v.z}; }

inline Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float dist = delta.magnitude();
    // The last step returns target itself, free of rounding. The zero test keeps a negative
    // maxDistanceDelta from dividing by a zero distance.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDistanceDelta;
}

inline Vector4 Vector4::ClampMagnitude(Vector4 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // A zero vector leaves here, so the division below has a nonzero length. (1, 1, 1, 1) limited
    // to 1 compares 4 with 1 and is halved to 0.5 in each component.
    if (sqr <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sqr) * maxLength;
}

inline float Vector4::Angle(Vector4 from, Vector4 to) {
    // The three-component cross product does not carry over to four, so the angle comes from the
    // arccosine of the dot product. One root of the product stands in for two separate roots.
    const float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors slightly past 1, where an arccosine is
    // undefined, so it is clamped first.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace engine
