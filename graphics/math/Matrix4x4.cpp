/*
 * Builds 4 x 4 transforms for column vectors, starting from the identity of the default
 * constructor, so each function writes only the entries it changes. The full transform is expanded
 * by hand while the lone rotation goes through Eigen quaternions; both must keep the same axis
 * order, or equal angles would give different results.
 */
#include "graphics/math/Matrix4x4.h"

#include <Eigen/Geometry>
#include <cmath>

namespace {

struct SinCos {
    float s;
    float c;
};

// Most angles in a 2D scene are 0; skip the trigonometry for them.
SinCos SinCosOf(float angle) {
    if (angle == 0.0f) {
        return {0.0f, 1.0f};
    }
    return {std::sin(angle), std::cos(angle)};
}

} // namespace

Matrix4x4 Matrix4x4::CreateFullTransform(Vector3 position, Vector3 rotation, Vector3 scale) {
    // Rx * Ry * Rz written out, each column then scaled by its scale factor.
    const auto [sx, cx] = SinCosOf(rotation.x);
    const auto [sy, cy] = SinCosOf(rotation.y);
    const auto [sz, cz] = SinCosOf(rotation.z);
    Matrix4x4 m;
    // With rotation (0, 0, pi/2) and scale (2, 1, 1) this column becomes about (0, 2, 0): local x
    // points along y at twice the length.
    m(0, 0) = cy * cz * scale.x;
    m(1, 0) = (sx * sy * cz + cx * sz) * scale.x;
    m(2, 0) = (sx * sz - cx * sy * cz) * scale.x;
    m(0, 1) = -cy * sz * scale.y;
    m(1, 1) = (cx * cz - sx * sy * sz) * scale.y;
    m(2, 1) = (cx * sy * sz + sx * cz) * scale.y;
    m(0, 2) = sy * scale.z;
    m(1, 2) = -sx * cy * scale.z;
    m(2, 2) = cx * cy * scale.z;
    // Translation sits in the last column, unscaled; the bottom row keeps 0, 0, 0, 1.
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Matrix4x4 Matrix4x4::CreateRotation(Vector3 rotation) {
    const Eigen::Quaternionf q = Eigen::Quaternionf(Eigen::AngleAxisf(rotation.x, Eigen::Vector3f::UnitX())) *
                                 Eigen::Quaternionf(Eigen::AngleAxisf(rotation.y, Eigen::Vector3f::UnitY())) *
                                 Eigen::Quaternionf(Eigen::AngleAxisf(rotation.z, Eigen::Vector3f::UnitZ()));
    Matrix4x4 m;
    m.topLeftCorner<3, 3>() = q.toRotationMatrix();
    return m;
}

Matrix4x4 Matrix4x4::CreateScale(Vector3 scale) {
    Matrix4x4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    return m;
}
