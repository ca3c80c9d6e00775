/*
 * Turns a position, scale and rotation into a matrix on demand. Setters raise the dirty flag only
 * when a value differs, and getTransform rebuilds the cached matrix and clears the flag.
 */
#include "graphics/render/UVTransform.h"

#include <Eigen/Geometry>

UVTransform::UVTransform() = default;

UVTransform::UVTransform(const Vector2& position, const Vector2& scale, float rotation)
    : position(position), scale(scale), rotation(rotation) {}

// Unlike assignment, this also copies the cached matrix and its flag.
UVTransform::UVTransform(const UVTransform& other) = default;

UVTransform& UVTransform::operator=(const UVTransform& other) {
    position = other.position;
    scale = other.scale;
    rotation = other.rotation;
    matrix = Matrix4x4();
    dirty = true;
    return *this;
}

void UVTransform::setPos(Vector2 value) {
    if (value != position) {
        position = value;
        dirty = true;
    }
}

void UVTransform::setScale(Vector2 value) {
    if (value != scale) {
        scale = value;
        dirty = true;
    }
}

void UVTransform::setRotation(float value) {
    if (value != rotation) {
        rotation = value;
        dirty = true;
    }
}

const Matrix4x4& UVTransform::getTransform() const {
    if (dirty) {
        Eigen::Affine3f t = Eigen::Affine3f::Identity();
        // Eigen multiplies each step on the right, so a point is scaled first, then rotated, then
        // moved: with scale 0.25, position 0.5 and no rotation, u = 1 becomes 0.75.
        t.translate(Eigen::Vector3f(position.x, position.y, 0.0f));
        t.rotate(Eigen::AngleAxisf(rotation, Eigen::Vector3f::UnitZ()));
        t.scale(Eigen::Vector3f(scale.x, scale.y, 1.0f));
        matrix = t.matrix();
        dirty = false;
    }
    return matrix;
}
