#include "graphics/render/DebugRenderObject.h"

#include <cassert>

DebugRenderObject::DebugRenderObject(Mesh* mesh, Shader* shader, Texture* texture, const Matrix4x4& transform,
                                     const Matrix4x4& textureTransform, eTransformType type, Color color)
    : mesh_(mesh), shader_(shader), texture_(texture), transform_(transform),
      textureTransform_(textureTransform), transformType_(type), color_(color) {}

Mesh& DebugRenderObject::GetMesh() {
    assert(mesh_ != nullptr && "DebugRenderObject drawn without a mesh");
    return *mesh_;
}

Shader& DebugRenderObject::GetShader() {
    assert(shader_ != nullptr && "DebugRenderObject drawn without a shader");
    return *shader_;
}
