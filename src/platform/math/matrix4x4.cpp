/*
 * Computes determinants and inverses, and builds transform and projection matrices. determinant()
 * and inverse() both start from the same double-precision 2x2 minors and return floats. The
 * builders overwrite selected cells of an identity matrix, apart from Perspective, which begins at
 * zero. LookAt hands its work to TRS, and TRS builds on Rotate.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>

namespace engine {
namespace {

// 2x2 minors of the top two and bottom two rows; the determinant and the
// adjugate both fall out of these (Laplace expansion along row pairs).
struct Minors {
    // s holds rows 0-1 and c rows 2-3. Both use the column-pair order 01, 02, 03, 12, 13, 23, so
    // s[i] and c[5 - i] cover complementary columns.
    double s[6];
    double c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    // Widening before multiplying keeps each product of two floats exact, so rounding begins only
    // at the subtraction.
    auto e = [&a](int r, int c) { return static_cast<double>(a(r, c)); };
    Minors mi{};
    mi.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    mi.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    mi.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    mi.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    mi.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    mi.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    mi.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    mi.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    mi.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    mi.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    mi.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    mi.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return mi;
}

double Determinant(const Minors& mi) {
    const double* s = mi.s;
    const double* c = mi.c;
    // The signs follow the pair order in Minors and must change with it. For Scale(2, 3, 4) only
    // s[0] * c[5] = 6 * 4 = 24 remains.
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(Determinant(ComputeMinors(*this))); }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors mi = ComputeMinors(*this);
    const double det = Determinant(mi);
    // Only an exact zero counts as singular: a uniform scale of 0.001 has a determinant near 1e-9
    // and must still invert. The finite test catches NaN or infinite elements.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    const double inv = 1.0 / det;
    const double* s = mi.s;
    const double* c = mi.c;
    auto e = [this](int r, int col) { return static_cast<double>((*this)(r, col)); };

    Matrix4x4 r;
    auto set = [&r, inv](int row, int col, double v) { r(row, col) = static_cast<float>(v * inv); };
    set(0, 0, e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]);
    set(0, 1, -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]);
    set(0, 2, e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]);
    set(0, 3, -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]);
    set(1, 0, -e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]);
    set(1, 1, e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]);
    set(1, 2, -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]);
    set(1, 3, e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]);
    set(2, 0, e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]);
    set(2, 1, -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]);
    set(2, 2, e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]);
    set(2, 3, -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]);
    set(3, 0, -e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]);
    set(3, 1, e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]);
    set(3, 2, -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]);
    set(3, 3, e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]);
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // q must be unit length, as nothing here normalises it. For 90 degrees about z, zz and wz are
    // both 1, so column 0 becomes (0, 1, 0) and +X turns to +Y.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 r = Rotate(rot);
    // Scaling the columns equals multiplying by Scale on the right, without a full matrix product.
    // Column 3 is left out, so the position is never scaled.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    // Starting from zero leaves (3, 3) at 0, which clip w needs to equal the view depth.
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    // With near 1 and far 3 the row is 2 * depth - 3: depth 1 gives -1 / 1 = -1, depth 3 gives 3 /
    // 3 = 1.
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // Opposite bounds must differ, since their difference is the divisor. With left 0 and right
    // 800, x = 800 maps to 2 - 1 = 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // to - from needs no normalising because LookRotation does it; if the points coincide, the
    // rotation is identity.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

}  // namespace engine
