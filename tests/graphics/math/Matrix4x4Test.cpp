/*
 * Checks the transform factories of Matrix4x4 by applying them to points and by comparing them
 * with the same transform composed through Eigen. A shared table of positions, angles in radians
 * and scales feeds both the full-transform and the rotation comparison. Memory layout and
 * alignment are pinned as well, since raw access through data() depends on them.
 */
#include "graphics/math/Matrix4x4.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The fourth component is 1, so the point is moved by the translation column; with 0 it would be
// turned and scaled only.
Eigen::Vector4f Apply(const Matrix4x4& m, float x, float y, float z) {
    return m * Eigen::Vector4f(x, y, z, 1.0f);
}

// T * Rx * Ry * Rz * S composed step by step with Eigen's affine transforms.
Eigen::Matrix4f ComposedReference(Vector3 p, Vector3 r, Vector3 s) {
    // Eigen's translate, rotate and scale multiply on the right, so the call order below is the
    // product order from left to right, and the last call, the scale, acts on a point first.
    Eigen::Affine3f t = Eigen::Affine3f::Identity();
    t.translate(Eigen::Vector3f(p.x, p.y, p.z));
    t.rotate(Eigen::AngleAxisf(r.x, Eigen::Vector3f::UnitX()));
    t.rotate(Eigen::AngleAxisf(r.y, Eigen::Vector3f::UnitY()));
    t.rotate(Eigen::AngleAxisf(r.z, Eigen::Vector3f::UnitZ()));
    t.scale(Eigen::Vector3f(s.x, s.y, s.z));
    return t.matrix();
}

struct TransformCase {
    Vector3 position, rotation, scale;
};

// Besides plain cases, the rows cover a mirrored axis (-1), a flattened one (0), angles beyond a
// full turn and quarter turns about a single axis.
const TransformCase transformCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{10, 20, 0}, {0, 0, pi / 2}, {2, 2, 1}},
    {{-5, 3, 7}, {0.3f, -0.7f, 1.1f}, {1, 2, 3}},
    {{1e4f, -1e4f, -0.5f}, {pi, 0, -pi / 3}, {-1, 0.5f, 4}},
    {{0, 0, 0}, {2 * pi + 0.1f, 5.0f, -7.0f}, {0, 1, 1}},
    {{1, 1, 1}, {0, pi / 2, 0}, {3, 3, 3}},
    {{1, 1, 1}, {pi / 2, 0, 0}, {1, 1, 1}},
};

TEST(Matrix4x4, DefaultIsIdentity) {
    EXPECT_TRUE(Matrix4x4().isIdentity());
}

TEST(Matrix4x4, IsAnAlignedColumnMajorFloatMatrix) {
    static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
    static_assert(alignof(Matrix4x4) >= 16);
    const auto m = Matrix4x4::CreateFullTransform({7, 8, 9}, {}, {1, 1, 1});
    // Column-major: the translation is the fourth column, elements 12 to 14 in memory.
    EXPECT_EQ(m.data()[12], 7.0f);
    EXPECT_EQ(m.data()[13], 8.0f);
    EXPECT_EQ(m.data()[14], 9.0f);
    EXPECT_EQ(m.data()[15], 1.0f);
}

TEST(Matrix4x4, FullTransformTranslatesAfterRotatingAndScaling) {
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved to (10, 22,
    // 0). Another order would give a different point.
    const auto m = Matrix4x4::CreateFullTransform({10, 20, 0}, {0, 0, pi / 2}, {2, 2, 1});
    const auto p = Apply(m, 1, 0, 0);
    EXPECT_NEAR(p.x(), 10.0f, 1e-5f);
    EXPECT_NEAR(p.y(), 22.0f, 1e-5f);
    EXPECT_NEAR(p.z(), 0.0f, 1e-5f);
    EXPECT_EQ(m.row(3), Eigen::RowVector4f(0, 0, 0, 1));
}

TEST(Matrix4x4, FullTransformEqualsTheComposedProductInOrderTRxRyRzS) {
    for (const TransformCase& c : transformCases) {
        const Matrix4x4 m = Matrix4x4::CreateFullTransform(c.position, c.rotation, c.scale);
        const Eigen::Matrix4f expected = ComposedReference(c.position, c.rotation, c.scale);
        // The tolerance is relative to the size of the whole matrix, so the row with translations
        // of 1e4 allows a larger absolute error than the others.
        EXPECT_TRUE(m.isApprox(expected, 1e-5f))
            << "rotation " << c.rotation.x << ", " << c.rotation.y << ", " << c.rotation.z << "\n"
            << m << "\nexpected\n"
            << expected;
        EXPECT_EQ(m.row(3), Eigen::RowVector4f(0, 0, 0, 1));
    }
}

TEST(Matrix4x4, TheAxisRotationsApplyZFirstThenYThenX) {
    // A point on x, turned a quarter about z (to y) and then a quarter about x (to z).
    const auto m = Matrix4x4::CreateFullTransform({}, {pi / 2, 0, pi / 2}, {1, 1, 1});
    // Turning about x first would leave the point on the x axis, and the z turn would then end at
    // (0, 1, 0) instead of (0, 0, 1).
    const auto p = Apply(m, 1, 0, 0);
    EXPECT_NEAR(p.x(), 0.0f, 1e-6f);
    EXPECT_NEAR(p.y(), 0.0f, 1e-6f);
    EXPECT_NEAR(p.z(), 1.0f, 1e-6f);
}

TEST(Matrix4x4, RotationMatchesTheRotationPartOfTheFullTransform) {
    for (const TransformCase& c : transformCases) {
        const auto full = Matrix4x4::CreateFullTransform({}, c.rotation, {1, 1, 1});
        const auto rotation = Matrix4x4::CreateRotation(c.rotation);
        EXPECT_TRUE(rotation.isApprox(full, 1e-5f)) << rotation << "\n" << full;
        EXPECT_EQ(rotation.col(3), Eigen::Vector4f(0, 0, 0, 1));
    }
}

TEST(Matrix4x4, ScaleIsDiagonal) {
    const auto m = Matrix4x4::CreateScale({2, 3, 4});
    EXPECT_EQ(Apply(m, 1, 1, 1), Eigen::Vector4f(2, 3, 4, 1));
    const Eigen::Matrix4f diagonal = Eigen::Vector4f(2, 3, 4, 1).asDiagonal();
    EXPECT_EQ(m, diagonal);
}

} // namespace
