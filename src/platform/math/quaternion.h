#pragma once

#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace engine {

// Rotation as a unit quaternion, components stored x, y, z, w.
//
// Euler angles are degrees applied Z first, then X, then Y: rotating v by
// Euler(x, y, z) equals Ry(y) * Rx(x) * Rz(z) * v. Positive angles follow the
// left-handed rule: +Y turns forward towards right, +X turns forward towards
// down, +Z turns right towards up.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Quaternion index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Quaternion index");
        }
    }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // The Euler angles that rebuild this rotation, each in [0, 360). x comes
    // back in [0, 90] or [270, 360). At x = +-90 the y and z axes line up, so the
    // whole turn is reported in y and z is 0.
    Vector3 eulerAngles() const;

    // axis need not be unit length; a zero axis gives identity.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // angleDeg in [0, 360]; identity reports axis (1, 0, 0).
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Rotation that turns forward (+Z) onto `forward` and up (+Y) as close to
    // `up` as possible. A zero forward gives identity; when forward and up are
    // parallel the result is the shortest turn from +Z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking the direction of `from` onto that of `to`.
    // Opposite vectors turn 180 degrees about some axis perpendicular to from.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees (0..180) of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr Quaternion Inverse(Quaternion q) {
        const float sqr = Dot(q, q);
        if (sqr == 0.0f) return identity();
        return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
    }

    // Both interpolate along the shorter arc. Slerp clamps t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Inline: the animation solver and every rotation setter normalise all the time.
    static Quaternion Normalize(Quaternion q) {
        const float mag = Mathf::Sqrt(Dot(q, q));
        if (mag < 1e-6f) return identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
};

// (a * b) applies b first, then a: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v; q is assumed to be unit length.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + w*t + u x t with t = 2 (u x v): q v q* without building q v.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Approximate, and q and -q (the same rotation) compare equal.
constexpr bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

// Inline, like Normalize: the animation solver calls these for every bone it turns.
inline Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Any perpendicular axis works; cross with whichever world axis is least
        // aligned with `a` to keep it well conditioned.
        Vector3 axis = Vector3::Cross(a, Mathf::Abs(a.x) < 0.9f ? Vector3::right() : Vector3::up());
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Half-angle trick: (a x b, 1 + a.b) normalised is the rotation by the
    // angle between a and b.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double cosTheta = Dot(a, b);
    double sign = 1.0;
    if (cosTheta < 0.0) {
        cosTheta = -cosTheta;
        sign = -1.0;
    }
    double wa, wb;
    if (cosTheta > 0.9995) {
        // Nearly identical: sin(theta) vanishes, fall back to a normalised lerp.
        wa = 1.0 - t;
        wb = t * sign;
    } else {
        const double theta = std::acos(cosTheta);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta * sign;
    }
    return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

inline Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
