#include "Matrix4x4.h"

#include <Eigen/Geometry>

Matrix4x4 Matrix4x4::CreateFullTransform(Vector3 position, Vector3 rotation, Vector3 scale) {
    Eigen::Affine3f t = Eigen::Affine3f::Identity();
    t.translate(Eigen::Vector3f(position.x, position.y, position.z));
    t.rotate(Eigen::AngleAxisf(rotation.x, Eigen::Vector3f::UnitX()));
    t.rotate(Eigen::AngleAxisf(rotation.y, Eigen::Vector3f::UnitY()));
    t.rotate(Eigen::AngleAxisf(rotation.z, Eigen::Vector3f::UnitZ()));
    t.scale(Eigen::Vector3f(scale.x, scale.y, scale.z));
    return Matrix4x4(t.matrix());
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
