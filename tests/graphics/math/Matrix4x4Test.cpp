#include "math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

Eigen::Vector4f Apply(const Matrix4x4& m, float x, float y, float z) { return m * Eigen::Vector4f(x, y, z, 1.0f); }

TEST(Matrix4x4, DefaultIsIdentity) { EXPECT_TRUE(Matrix4x4().isIdentity()); }

TEST(Matrix4x4, FullTransformTranslatesAfterRotatingAndScaling) {
    const auto m = Matrix4x4::CreateFullTransform({10, 20, 0}, {0, 0, std::numbers::pi_v<float> / 2}, {2, 2, 1});
    const auto p = Apply(m, 1, 0, 0);
    EXPECT_NEAR(p.x(), 10.0f, 1e-5f);
    EXPECT_NEAR(p.y(), 22.0f, 1e-5f);
    EXPECT_NEAR(p.z(), 0.0f, 1e-5f);
    EXPECT_EQ(m.row(3), Eigen::RowVector4f(0, 0, 0, 1));
}

TEST(Matrix4x4, RotationMatchesTheRotationPartOfTheFullTransform) {
    const Vector3 angles{0.3f, -0.7f, 1.1f};
    const auto full = Matrix4x4::CreateFullTransform({}, angles, {1, 1, 1});
    EXPECT_TRUE(Matrix4x4::CreateRotation(angles).isApprox(full, 1e-5f));
}

TEST(Matrix4x4, ScaleIsDiagonal) {
    const auto m = Matrix4x4::CreateScale({2, 3, 4});
    EXPECT_EQ(Apply(m, 1, 1, 1), Eigen::Vector4f(2, 3, 4, 1));
}

} // namespace
