/*
 * Lets a test feed the renderer chosen matrices and a chosen draw value through the RenderObj
 * interface, with nothing computed in between.
 */
#pragma once

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/RenderObj.h"

namespace rendertest {
// A drawable whose matrices and draw value the test sets directly.
class TestDrawable final : public RenderObj {
public:
    TestDrawable(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type, Color color,
                 float drawValue = 0.0f)
        : RenderObj(mesh, shader, texture, type, color), drawValue_(drawValue) {}

    // Returns a reference to the public member, so a matrix the test changes later is seen on the
    // next call.
    const Matrix4x4& GetTransform() override { return transform; }
    const Matrix4x4& GetTextureTransform() override { return textureTransform; }
    const float& getDrawValue() override { return drawValue_; }

    Matrix4x4 transform;
    Matrix4x4 textureTransform;

private:
    float drawValue_;
};
} // namespace rendertest
