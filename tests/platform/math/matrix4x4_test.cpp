/*
 * Checks Matrix4x4 by reaching each result a second way: TRS against quaternion maths and against
 * separate translate, rotate and scale matrices, inverses by multiplying back to identity,
 * projections against frustum points worked out by hand. The transforms in kTransforms feed
 * several tests, and one test picks rows by index. Comparisons mostly carry a tolerance, since
 * different orders of float operations round differently.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math_expect.h"

namespace engine {
namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
    // Stops at the first element that differs. The reported index is row + 4 * column, so element
    // 12 is row 0 of column 3.
    for (int i = 0; i < 16; ++i)
        if (Mathf::Abs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

struct Transform {
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};
// The rows add one difficulty after another: identity, a plain yaw, mixed angles with uneven
// scale, then a mirrored x at 90 degrees of pitch. ProductAppliesRightOperandFirst uses rows 2 and
// 3 by index, so add new rows at the end.
const Transform kTransforms[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
    {{-4, 0.5f, 7}, Quaternion::Euler(30, -50, 10), {2, 0.5f, 3}},
    {{10, -3, 2}, Quaternion::Euler(90, 90, 0), {-1, 1, 1}},
};

TEST(Matrix4x4, StorageIsColumnMajorForColumnVectors) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_TRUE(Near(t.MultiplyPoint({1, 1, 1}), {2, 3, 4}));
    EXPECT_TRUE(Near(t.MultiplyVector({1, 1, 1}), {1, 1, 1}));  // directions ignore translation
    EXPECT_TRUE(Near(t.GetPosition(), {1, 2, 3}));
    // A default-constructed matrix is the identity; the singular case in InverseUndoesTheTransform
    // builds on that.
    EXPECT_TRUE(NearMatrix(Matrix4x4{}, Matrix4x4::identity()));
}

TEST(Matrix4x4, TrsMatchesQuaternionRotation) {
    const Vector3 points[] = {{1, 0, 0}, {0.3f, -2, 5}, {-1, 4, 0.25f}};
    for (const Transform& tr : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(tr.pos, tr.rot, tr.scale);
        for (const Vector3& p : points) {
            // The order is scale, rotate, translate. Scaling after the rotation would stretch
            // along the wrong axes whenever the scale is uneven.
            const Vector3 expected = tr.pos + tr.rot * Vector3::Scale(tr.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f)) << p;
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f)) << p;
            EXPECT_TRUE(Near(m.MultiplyVector(p), tr.rot * Vector3::Scale(tr.scale, p), 1e-4f)) << p;
        }
        const Matrix4x4 composed =
            Matrix4x4::Translate(tr.pos) * Matrix4x4::Rotate(tr.rot) * Matrix4x4::Scale(tr.scale);
        EXPECT_TRUE(NearMatrix(m, composed));
        // A rotation has determinant 1 and a translation does not change it, so only the scales
        // remain: 2 * 0.5 * 3 = 3 for the third row, and -1 for the mirrored one.
        EXPECT_NEAR(m.determinant(), tr.scale.x * tr.scale.y * tr.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS(kTransforms[2].pos, kTransforms[2].rot, kTransforms[2].scale);
    const Matrix4x4 b = Matrix4x4::TRS(kTransforms[3].pos, kTransforms[3].rot, kTransforms[3].scale);
    const Vector3 p{0.5f, 1, -2};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(NearMatrix((a * b).transpose(), b.transpose() * a.transpose(), 1e-4f));
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    Matrix4x4 general;
    // Elements 3, 7, 11 and 15 form the bottom row, here 0.5, 0, 1, 3 instead of 0, 0, 0, 1. An
    // inverse that handles only affine matrices would therefore fail, as it would for the
    // perspective matrix.
    const float values[16] = {2, 1, 0, 0.5f, -1, 3, 1, 0, 0, 2, 4, 1, 1, 0, -2, 3};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];

    std::vector<Matrix4x4> matrices{general, Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.1f, 100)};
    for (const Transform& tr : kTransforms) matrices.push_back(Matrix4x4::TRS(tr.pos, tr.rot, tr.scale));
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
    }

    Matrix4x4 singular;
    singular(2, 2) = 0;  // flattens z
    // With no inverse to return, the result is the zero matrix; a tolerance of 0 demands exact
    // zeros.
    EXPECT_TRUE(NearMatrix(singular.inverse(), Matrix4x4::zero(), 0));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipCube) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 50;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the view height at depth 1: tan(30 degrees) is about 0.577. At zNear = 0.5 the top edge
    // is at y = 0.289 and, with aspect 2, the right edge at x = 0.577.
    const float halfH = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, ndc;
    };
    const Case cases[] = {
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{halfH * aspect * zNear, halfH * zNear, zNear}, {1, 1, -1}},
        {{-halfH * aspect * zFar, halfH * zFar, zFar}, {-1, 1, 1}},
    };
    // MultiplyPoint has to divide by w to reach these values, because w carries the view depth and
    // not 1.
    for (const Case& c : cases) EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-4f)) << c.view;
    EXPECT_FLOAT_EQ((p * Vector4{0, 0, 7, 1}).w, 7);  // clip w is view depth

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    // x = 4 is the right limit, y = -2 the bottom and z = 1 the near plane, hence 1, -1 and -1.
    EXPECT_TRUE(Near(o.MultiplyPoint({4, -2, 1}), {1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 11}), {0, 0, 1}));
}

TEST(Matrix4x4, LookAtPlacesAndAimsTheObject) {
    // The matrix takes local space to world space. The target is 7 units away, yet local z = 1
    // moves only one unit, to {1, 2, 4}: the distance sets the direction and not a scale.
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10});
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 1}), {1, 2, 4}));
    const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up()), Vector3::up()));
    // The inverse is a view matrix: the target ends up straight ahead.
    EXPECT_TRUE(Near(side.inverse().MultiplyPoint({5, 0, 0}), {0, 0, 5}));
}

}  // namespace
}  // namespace engine
