/*
 * Checks the matrix a UV transform builds from position, scale and rotation by applying it to
 * sample points. Setters and assignment are each followed by another matrix request, so a matrix
 * kept from before the change would be noticed.
 */
#include "graphics/render/UVTransform.h"

#include <Eigen/Core>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
// The fourth component is 1 so that translation takes effect; with 0 it would drop out.
Eigen::Vector4f Apply(const Matrix4x4& m, float u, float v) {
    return m * Eigen::Vector4f(u, v, 0.0f, 1.0f);
}

TEST(UVTransformTest, MatrixScalesThenRotatesThenTranslates) {
    UVTransform t(Vector2(0.5f, 0.25f), Vector2(2.0f, 4.0f), std::numbers::pi_v<float> / 2.0f);
    // (1, 0) -> scaled (2, 0) -> rotated (0, 2) -> translated (0.5, 2.25)
    const Eigen::Vector4f p = Apply(t.getTransform(), 1.0f, 0.0f);
    EXPECT_NEAR(p.x(), 0.5f, 1e-5f);
    EXPECT_NEAR(p.y(), 2.25f, 1e-5f);
}

TEST(UVTransformTest, ChangesAreSeenByTheNextMatrix) {
    UVTransform t;
    EXPECT_TRUE(t.getTransform().isIdentity());
    t.setPos(Vector2(0.25f, 0.5f));
    t.setScale(Vector2(0.5f, 0.5f));
    // (1, 1) scales to (0.5, 0.5) and moves to (0.75, 1).
    const Eigen::Vector4f p = Apply(t.getTransform(), 1.0f, 1.0f);
    EXPECT_NEAR(p.x(), 0.75f, 1e-6f);
    EXPECT_NEAR(p.y(), 1.0f, 1e-6f);
    t.setRotation(std::numbers::pi_v<float>);
    // (1, 0) scales to (0.5, 0), a half turn makes it (-0.5, 0), and the move gives (-0.25, 0.5).
    const Eigen::Vector4f q = Apply(t.getTransform(), 1.0f, 0.0f);
    EXPECT_NEAR(q.x(), -0.25f, 1e-6f);
    EXPECT_NEAR(q.y(), 0.5f, 1e-6f);
}

TEST(UVTransformTest, AssignmentTakesTheValuesAndRebuildsTheMatrix) {
    UVTransform source(Vector2(0.5f, 0.0f), Vector2(0.5f, 1.0f), 0.0f);
    UVTransform copy;
    (void)copy.getTransform();
    // The matrix was requested once before this assignment, so a stale identity would fail the
    // comparison below.
    copy = source;
    EXPECT_EQ(copy.getPos(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(copy.getScale(), Vector2(0.5f, 1.0f));
    EXPECT_TRUE(copy.getTransform().isApprox(source.getTransform()));

    const UVTransform constructed(source);
    EXPECT_TRUE(constructed.getTransform().isApprox(source.getTransform()));
}
} // namespace
