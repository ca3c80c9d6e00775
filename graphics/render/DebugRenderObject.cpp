/*
 * Stores its pointers unchecked and asserts on mesh and shader only when a reference is requested,
 * so either may start null if it is set before that. Builds with NDEBUG drop these checks.
 */
#include "graphics/render/DebugRenderObject.h"

#include <cassert>

DebugRenderObject::DebugRenderObject(Mesh* mesh, Shader* shader, Texture* texture, const Matrix4x4& transform,
                                     const Matrix4x4& textureTransform, eTransformType type, Color color)
    : mesh(mesh), shader(shader), texture(texture), transform(transform), textureTransform(textureTransform),
      transformType(type), color(color) {}

Mesh& DebugRenderObject::GetMesh() {
    assert(mesh != nullptr && "DebugRenderObject drawn without a mesh");
    return *mesh;
}

Shader& DebugRenderObject::GetShader() {
    assert(shader != nullptr && "DebugRenderObject drawn without a shader");
    return *shader;
}
