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
    void SetMesh(Mesh* mesh) { mesh_ = mesh; }
    Mesh& GetMesh() override;
    // Points this object at the given program.
    void SetShader(Shader& shader) override { shader_ = &shader; }
    Shader& GetShader() override;
    void SetTexture(Texture* texture) override { texture_ = texture; }
    Texture* GetTexture() override { return texture_; }
    void SetTransform(const Matrix4x4& transform) { transform_ = transform; }
    const Matrix4x4& GetTransform() override { return transform_; }
    const Matrix4x4& GetTextureTransform() override { return textureTransform_; }
    const float& getDrawValue() override { return drawValue_; }
    void SetTransformType(eTransformType type) override { transformType_ = type; }
    eTransformType GetTransformType() override { return transformType_; }
    Color GetColor() override { return color_; }
    void SetColor(Color color) override { color_ = color; }

private:
    static constexpr float drawValue_ = kDrawValue;

    Mesh* mesh_;
    Shader* shader_;
    Texture* texture_;
    Matrix4x4 transform_;
    Matrix4x4 textureTransform_;
    eTransformType transformType_;
    Color color_;
};
static_assert(alignof(DebugRenderObject) >= 16, "DebugRenderObject holds fixed-size matrices");
