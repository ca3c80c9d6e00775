#include "graphics/render/RenderObj.h"

#include "graphics/math/Vector4.h"
#include "graphics/render/Mesh.h"

RenderObj::RenderObj(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type, Color color)
    : mesh_(mesh), shader_(&shader), texture_(texture), transformType_(type), color_(color) {}

RenderObj::RenderObj(RenderObj& other)
    : RenderInterface(other), mesh_(other.GetMesh()), shader_(&other.GetShader()),
      texture_(other.GetTexture()), transformType_(other.GetTransformType()) {}

void RenderObj::SetMesh(Mesh& mesh) {
    mesh_ = mesh;
}

void RenderObj::SetColor(Vector4& color) {
    color_ = Color(color.x, color.y, color.z, color.w);
}
