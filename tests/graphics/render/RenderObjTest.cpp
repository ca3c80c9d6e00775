/*
 * Pins down what a render object holds by reference and what it holds by value. Mesh and shader
 * are compared by address, which tells sharing from copying, while colours and transforms are
 * compared by value. The fixture's context is there because meshes create OpenGL buffers.
 */
#include "graphics/math/Vector4.h"
#include "graphics/render/Colors.h"
#include "graphics/render/FrameBufferRenderObj.h"
#include "graphics/render/Mesh.h"
#include "graphics/shaders/Shader.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

namespace {
class RenderObjTest : public GLTestContext {};

TEST_F(RenderObjTest, CopyConstructionSharesEverythingButTheColour) {
    Mesh mesh;
    Shader shader;
    FrameBufferRenderObj original(mesh, shader, nullptr, TRANSFORM_SCREEN, Colors::White());
    FrameBufferRenderObj copy(original);
    EXPECT_EQ(&copy.GetMesh(), &mesh);
    EXPECT_EQ(&copy.GetShader(), &shader);
    EXPECT_EQ(copy.GetTransformType(), TRANSFORM_SCREEN);
    // The original is white, yet the copy starts at transparent black, so code that copies an
    // object has to set the colour itself.
    EXPECT_EQ(copy.GetColor(), Color(0, 0, 0, 0));
    EXPECT_EQ(copy.getDrawValue(), 0.0f);
    EXPECT_TRUE(copy.GetTransform().isIdentity());
}

TEST_F(RenderObjTest, VectorColourMapsXyzwToRgba) {
    Mesh mesh;
    Shader shader;
    FrameBufferRenderObj object(mesh, shader, nullptr, TRANSFORM_DEVICE, Colors::White());
    // Four different components, so any swapped pair would show.
    Vector4 v(0.1f, 0.2f, 0.3f, 0.4f);
    object.SetColor(v);
    EXPECT_EQ(object.GetColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(RenderObjTest, SetMeshChangesTheSharedMeshForEveryUser) {
    Mesh shared;
    const Mesh triangle(0.0f);
    Shader shader;
    FrameBufferRenderObj first(shared, shader, nullptr, TRANSFORM_WORLD, Colors::White());
    FrameBufferRenderObj second(shared, shader, nullptr, TRANSFORM_WORLD, Colors::White());
    // SetMesh assigns into the mesh the object refers to instead of pointing it elsewhere. That is
    // why the second object, never touched here, also reports 3 indices.
    first.SetMesh(const_cast<Mesh&>(triangle));
    EXPECT_EQ(&first.GetMesh(), &shared);
    EXPECT_EQ(second.GetMesh().GetIndiceCount(), 3);
    EXPECT_NE(shared.GetVAO_ID(), triangle.GetVAO_ID()); // a copy, not the triangle's own buffers
}
} // namespace
