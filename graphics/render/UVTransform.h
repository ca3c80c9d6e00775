#pragma once

#include "graphics/math/Matrix4x4.h"
#include "graphics/math/Vector2.h"

// A texture-coordinate transform (translate, rotate about z, scale) for picking a cell of a sprite sheet
// or sliding an image. The matrix is rebuilt lazily, only after a value really changed.
class UVTransform {
public:
    UVTransform();
    UVTransform(const Vector2& position, const Vector2& scale, float rotation);
    UVTransform(const UVTransform& other);
    // Takes the other's values; the matrix is rebuilt on the next getTransform.
    UVTransform& operator=(const UVTransform& other);

    void setPos(Vector2 value);
    void setScale(Vector2 value);
    // Radians.
    void setRotation(float value);

    Vector2 getPos() const { return position; }
    Vector2 getScale() const { return scale; }
    float getRotation() const { return rotation; }

    // T(position) * Rz(rotation) * S(scale.x, scale.y, 1).
    const Matrix4x4& getTransform() const;

private:
    mutable Matrix4x4 matrix;
    Vector2 position;
    Vector2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    mutable bool dirty = true;
};
