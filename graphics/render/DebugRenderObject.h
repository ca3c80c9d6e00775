#pragma once

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"
#include "graphics/render/RenderInterface.h"
#include "graphics/render/TransformType.h"

// A pooled debug shape: it holds copies of its matrices and pointers to a mesh and a shader it does not
// own. Its draw value is fixed at 100, above ordinary scene objects.
// Holds fixed-size matrices: 16-byte aligned wherever it lives, new included.
class alignas(16) DebugRenderObject final : public RenderInterface {
public:
    static constexpr float kDrawValue = 100.0f;

    DebugRenderObject(Mesh* mesh, Shader* shader, Texture* texture, const Matrix4x4& transform,
                      const Matrix4x4& textureTransform, eTransformType type, Color color);
    ~DebugRenderObject() = default;

    // Does nothing: debug shapes are re-pointed with SetMesh(Mesh*).
    void SetMesh(Mesh&) override {}
    void SetMesh(Mesh* value) { mesh = value; }
    Mesh& GetMesh() override;
    // Points this object at the given program.
    void SetShader(Shader& value) override { shader = &value; }
    Shader& GetShader() override;
    void SetTexture(Texture* value) override { texture = value; }
    Texture* GetTexture() override { return texture; }
    void SetTransform(const Matrix4x4& value) { transform = value; }
    const Matrix4x4& GetTransform() override { return transform; }
    const Matrix4x4& GetTextureTransform() override { return textureTransform; }
    const float& getDrawValue() override { return drawValue; }
    void SetTransformType(eTransformType type) override { transformType = type; }
    eTransformType GetTransformType() override { return transformType; }
    Color GetColor() override { return color; }
    void SetColor(Color value) override { color = value; }

private:
    static constexpr float drawValue = kDrawValue;

    Mesh* mesh;
    Shader* shader;
    Texture* texture;
    Matrix4x4 transform;
    Matrix4x4 textureTransform;
    eTransformType transformType;
    Color color;
};
static_assert(alignof(DebugRenderObject) >= 16, "DebugRenderObject holds fixed-size matrices");
