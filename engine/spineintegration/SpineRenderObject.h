#pragma once
// One attachment of a skeleton as a drawable: a mesh of its own (vertices in skeleton space, x y u v),
// the owner's world matrix as its transform. Pooled per skeleton and refilled every frame.

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/RenderInterface.h"
#include "graphics/render/TransformType.h"

#include <cstddef>
#include <vector>

class SpineRenderObject final : public RenderInterface {
public:
    // The pools' constructor: the mesh starts as the default quad until the first BindMesh.
    SpineRenderObject(Matrix4x4& transform, Matrix4x4& textureTransform, Shader& shader, Texture* texture,
                      eTransformType type, Color color);
    // Filled with the given geometry at once; white.
    SpineRenderObject(std::vector<float>& vertices, std::vector<unsigned int>& indices, Matrix4x4& transform,
                      Matrix4x4& textureTransform, Shader& shader, Texture* texture, eTransformType type);
    SpineRenderObject(SpineRenderObject& other);
    SpineRenderObject& operator=(const SpineRenderObject&) = delete;
    ~SpineRenderObject() = default;

    // Holds fixed-size matrices: always 16-byte aligned.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Replaces the mesh's geometry: four floats per vertex, three indices per triangle.
    void BindMesh(const std::vector<float>& vertices, const std::vector<unsigned int>& indices);
    void setTransforms(const Matrix4x4& transform, const Matrix4x4& textureTransform);
    void SetDrawIndex(int index) { drawIndex = index; }
    int GetDrawIndex() const { return drawIndex; }

    void SetMesh(Mesh& other) override { mesh = other; }
    Mesh& GetMesh() override { return mesh; }
    void SetShader(Shader& other) override { shader = &other; }
    Shader& GetShader() override { return *shader; }
    void SetTexture(Texture* other) override { texture = other; }
    Texture* GetTexture() override { return texture; }
    const Matrix4x4& GetTransform() override { return transform; }
    const Matrix4x4& GetTextureTransform() override { return textureTransform; }
    // draw index x 0.001 on top of the transform's z translation: later slots sort after earlier ones.
    const float& getDrawValue() override;
    void SetTransformType(eTransformType type) override { transformType = type; }
    eTransformType GetTransformType() override { return transformType; }
    Color GetColor() override { return color; }
    void SetColor(Color value) override { color = value; }

private:
    Mesh mesh;
    Shader* shader; // never null
    Texture* texture;
    Matrix4x4 transform;
    Matrix4x4 textureTransform;
    eTransformType transformType;
    Color color;
    int drawIndex = 0;
    float drawValue = 0.0f;
};
