#include "graphics/render/UVTransform.h"

#include <Eigen/Geometry>

UVTransform::UVTransform() = default;

UVTransform::UVTransform(const Vector2& position, const Vector2& scale, float rotation)
    : position_(position), scale_(scale), rotation_(rotation) {}

UVTransform::UVTransform(const UVTransform& other) = default;

UVTransform& UVTransform::operator=(const UVTransform& other) {
    position_ = other.position_;
    scale_ = other.scale_;
    rotation_ = other.rotation_;
    matrix_ = Matrix4x4();
    dirty_ = true;
    return *this;
}

void UVTransform::setPos(Vector2 position) {
    if (position != position_) {
        position_ = position;
        dirty_ = true;
    }
}

void UVTransform::setScale(Vector2 scale) {
    if (scale != scale_) {
        scale_ = scale;
        dirty_ = true;
    }
}

void UVTransform::setRotation(float rotation) {
    if (rotation != rotation_) {
        rotation_ = rotation;
        dirty_ = true;
    }
}

const Matrix4x4& UVTransform::getTransform() const {
    if (dirty_) {
        Eigen::Affine3f t = Eigen::Affine3f::Identity();
        t.translate(Eigen::Vector3f(position_.x, position_.y, 0.0f));
        t.rotate(Eigen::AngleAxisf(rotation_, Eigen::Vector3f::UnitZ()));
        t.scale(Eigen::Vector3f(scale_.x, scale_.y, 1.0f));
        matrix_ = t.matrix();
        dirty_ = false;
    }
    return matrix_;
}
