#pragma once

#include "graphics/math/Vector3.h"

#include <Eigen/Core>

// A column-major 4 x 4 float matrix, identity by default. It is an Eigen matrix so callers get
// Eigen's arithmetic; classes holding one must be allocated on 16-byte boundaries.
class Matrix4x4 : public Eigen::Matrix4f {
public:
    Matrix4x4() : Eigen::Matrix4f(Eigen::Matrix4f::Identity()) {}

    template <typename Derived> Matrix4x4(const Eigen::MatrixBase<Derived>& other) : Eigen::Matrix4f(other) {}

    template <typename Derived> Matrix4x4& operator=(const Eigen::MatrixBase<Derived>& other) {
        Eigen::Matrix4f::operator=(other);
        return *this;
    }

    // T(position) * Rx * Ry * Rz * S(scale); angles in radians.
    static Matrix4x4 CreateFullTransform(Vector3 position, Vector3 rotation, Vector3 scale);
    // The rotation part of CreateFullTransform alone, built from the axis quaternions x * y * z.
    static Matrix4x4 CreateRotation(Vector3 rotation);
    static Matrix4x4 CreateScale(Vector3 scale);
};
