#pragma once

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/RenderObj.h"

// A full-destination quad for the renderer's frame-buffer passes: identity matrix (with transform type 2
// it covers the whole destination) and draw value 0.
class FrameBufferRenderObj final : public RenderObj {
public:
    FrameBufferRenderObj(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type, Color color);
    ~FrameBufferRenderObj() = default;

    const Matrix4x4& GetTransform() override { return matrix; }
    const Matrix4x4& GetTextureTransform() override { return matrix; }
    const float& getDrawValue() override { return drawValue; }

private:
    float drawValue = 0.0f;
    Matrix4x4 matrix;
};
