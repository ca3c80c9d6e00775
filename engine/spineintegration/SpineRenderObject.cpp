/*
 * Holds what the renderer needs to draw one skeleton attachment: mesh, shader, texture, two
 * transforms and a colour. An object can be made without a mesh and filled later through BindMesh
 * and setTransforms, which lets a pool reuse it.
 */
#include "engine/spineintegration/SpineRenderObject.h"

#include "graphics/window/GLFWWrapper.h"

#include <new>

namespace {
// Shared by operator new and operator delete, whose alignments have to match.
constexpr std::align_val_t kAlignment{16};
} // namespace

SpineRenderObject::SpineRenderObject(Matrix4x4& transform, Matrix4x4& textureTransform, Shader& shader,
                                     Texture* texture, eTransformType type, Color color)
    : shader(&shader), texture(texture), transform(transform), textureTransform(textureTransform),
      transformType(type), color(color) {}

SpineRenderObject::SpineRenderObject(std::vector<float>& vertices, std::vector<unsigned int>& indices,
                                     Matrix4x4& transform, Matrix4x4& textureTransform, Shader& shader,
                                     Texture* texture, eTransformType type)
    : shader(&shader), texture(texture), transform(transform), textureTransform(textureTransform),
      transformType(type), color() {
    BindMesh(vertices, indices);
    GLFWWrapper::glErrorCheck("Error in Spine render object while setting mesh");
}

// The copy points at the same shader and texture as the source, so both must outlive it.
SpineRenderObject::SpineRenderObject(SpineRenderObject& other)
    : RenderInterface(other), mesh(other.GetMesh()), shader(&other.GetShader()), texture(other.GetTexture()),
      transform(other.GetTransform()), textureTransform(other.GetTextureTransform()),
      transformType(other.GetTransformType()), color(other.GetColor()) {}

void* SpineRenderObject::operator new(std::size_t size) {
    return ::operator new(size, kAlignment);
}

void SpineRenderObject::operator delete(void* memory) {
    ::operator delete(memory, kAlignment);
}

void SpineRenderObject::BindMesh(const std::vector<float>& vertices,
                                 const std::vector<unsigned int>& indices) {
    // The sizes are element counts, not bytes; for vertices that is the number of floats, not of
    // vertices.
    mesh.bindBuffers(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SpineRenderObject::setTransforms(const Matrix4x4& newTransform, const Matrix4x4& newTextureTransform) {
    transform = newTransform;
    textureTransform = newTextureTransform;
}

const float& SpineRenderObject::getDrawValue() {
    // Small steps separate objects at the same depth: drawIndex 5 with a z translation of 2 gives
    // 2.005. From index 1000 on, the offset reaches a full unit of depth.
    drawValue = static_cast<float>(drawIndex) * 0.001f + transform(2, 3);
    return drawValue;
}
