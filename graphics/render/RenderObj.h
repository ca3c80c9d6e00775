#pragma once

#include "graphics/render/Color.h"
#include "graphics/render/RenderInterface.h"
#include "graphics/render/TransformType.h"

struct Vector4;

// Base of the ordinary drawables (sprites, text, frame-buffer quads). The mesh and the shader are shared
// objects owned elsewhere; the texture is borrowed and may be null. Subclasses supply the matrices and the
// draw value.
class RenderObj : public RenderInterface {
public:
    RenderObj(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type, Color color);
    // Shares the other's mesh, shader, texture and transform type; the colour starts at (0, 0, 0, 0).
    RenderObj(RenderObj& other);

    // Copies the given mesh's geometry into the shared mesh this object refers to: every drawable that
    // shares it sees the change. The object is not re-pointed.
    void SetMesh(Mesh& source) override;
    Mesh& GetMesh() override { return mesh; }
    // Points this object at the given program. (Programs own their OpenGL name and cannot be copied.)
    void SetShader(Shader& value) override { shader = &value; }
    Shader& GetShader() override { return *shader; }
    void SetTexture(Texture* value) override { texture = value; }
    Texture* GetTexture() override { return texture; }
    void SetTransformType(eTransformType type) override { transformType = type; }
    eTransformType GetTransformType() override { return transformType; }
    Color GetColor() override { return color; }
    void SetColor(Color value) override { color = value; }
    // (x, y, z, w) as (red, green, blue, alpha).
    virtual void SetColor(Vector4& rgba);

protected:
    ~RenderObj() = default;

private:
    Mesh& mesh;
    Shader* shader; // never null
    Texture* texture;
    eTransformType transformType;
    Color color;
};
