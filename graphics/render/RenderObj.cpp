/*
 * Keeps the mesh as a reference fixed at construction, while the shader and texture are pointers
 * that can be re-pointed later.
 */
#include "graphics/render/RenderObj.h"

#include "graphics/math/Vector4.h"
#include "graphics/render/Mesh.h"

RenderObj::RenderObj(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type, Color color)
    : mesh(mesh), shader(&shader), texture(texture), transformType(type), color(color) {}

RenderObj::RenderObj(RenderObj& other)
    : RenderInterface(other), mesh(other.GetMesh()), shader(&other.GetShader()), texture(other.GetTexture()),
      transformType(other.GetTransformType()) {}

void RenderObj::SetMesh(Mesh& source) {
    // A reference cannot be re-seated, so this runs Mesh's assignment on the shared object.
    mesh = source;
}

void RenderObj::SetColor(Vector4& rgba) {
    color = Color(rgba.x, rgba.y, rgba.z, rgba.w);
}
