#include "graphics/render/DebugRenderObject.h"

#include <cassert>

namespace {
constexpr std::align_val_t kAlignment{16};
}

DebugRenderObject::DebugRenderObject(Mesh* mesh, Shader* shader, Texture* texture, const Matrix4x4& transform,
                                     const Matrix4x4& textureTransform, eTransformType type, Color color)
    : mesh_(mesh), shader_(shader), texture_(texture), transform_(transform),
      textureTransform_(textureTransform), transformType_(type), color_(color) {}

void* DebugRenderObject::operator new(std::size_t size) {
    return ::operator new(size, kAlignment);
}

void DebugRenderObject::operator delete(void* memory) {
    ::operator delete(memory, kAlignment);
}

Mesh& DebugRenderObject::GetMesh() {
    assert(mesh_ != nullptr && "DebugRenderObject drawn without a mesh");
    return *mesh_;
}

Shader& DebugRenderObject::GetShader() {
    assert(shader_ != nullptr && "DebugRenderObject drawn without a shader");
    return *shader_;
}
