#pragma once

#include "graphics/render/Color.h"
#include "graphics/render/TransformType.h"

#include <cmath>

class Matrix4x4;
class Mesh;
class Shader;
class Texture;

// What the renderer needs to draw one object. Drawables are borrowed by the renderer until the end of the
// frame and are never destroyed through this interface (hence the protected, non-virtual destructor).
// The getters are read while the draw list is drawn, when the renderer trusts the OpenGL state it bound
// itself: they must not bind or change OpenGL objects.
class RenderInterface {
public:
    virtual void SetMesh(Mesh& mesh) = 0;
    virtual Mesh& GetMesh() = 0;
    virtual void SetShader(Shader& shader) = 0;
    virtual Shader& GetShader() = 0;
    // May be null: the object is then drawn with whatever texture unit 0 holds.
    virtual void SetTexture(Texture* texture) = 0;
    virtual Texture* GetTexture() = 0;
    // The object's matrix in the space of its transform type.
    virtual const Matrix4x4& GetTransform() = 0;
    // Applied to the mesh's texture coordinates.
    virtual const Matrix4x4& GetTextureTransform() = 0;
    // Depth key: lower values are drawn first and end up behind.
    virtual const float& getDrawValue() = 0;
    virtual void SetTransformType(eTransformType type) = 0;
    virtual eTransformType GetTransformType() = 0;
    virtual Color GetColor() = 0;
    virtual void SetColor(Color color) = 0;

    // Compares draw values.
    bool operator<(RenderInterface& other);

protected:
    RenderInterface() = default;
    RenderInterface(const RenderInterface&) = default;
    RenderInterface& operator=(const RenderInterface&) = default;
    ~RenderInterface() = default;
};

// Strict weak ordering by ascending draw value; a NaN draw value sorts last instead of breaking the sort.
// The draw list sorts on values read once with this same ordering.
// Inline: the draw list's sort calls it for every comparison.
inline bool DrawValueBefore(float left, float right) {
    if (std::isnan(left) || std::isnan(right)) {
        return !std::isnan(left) && std::isnan(right);
    }
    return left < right;
}
// DrawValueBefore on the draw values, for sorting pointers.
bool compareFunction(RenderInterface* const& a, RenderInterface* const& b);
