#include "graphics/coordinates/Coordinates.h"
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Color.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"
#include "tests/support/TestQuad.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

using rendertest::Pixel;
constexpr Pixel kLit{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// Draws through the matrices of a 160 x 90 window (16:9) into a frame buffer of that size, the way the
// renderer combines them: device = space matrix x object transform.
class CoordinatesDrawTest : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        Shader::setManager(nullptr);
        manager = std::make_unique<ShaderManager>();
        plain.createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
        textured.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
        coordinates.SetScreenToOpenGL(kWidth, kHeight);
        coordinates.SetCameraToOpenGL(kWidth, kHeight);
    }
    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glUseProgram(0);
        glBindVertexArray(0);
    }

    void Clear(Framebuffer& target) {
        target.Bind();
        glViewport(0, 0, target.GetWidth(), target.GetHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The unit quad placed at a position of its space, scaled by half-extents.
    void DrawQuad(const Matrix4x4& space, Vector3 position, Vector3 halfSize,
                  Color color = Color(1, 1, 1, 1)) {
        glUseProgram(plain.GetShaderProgramID());
        plain.SetTransform(space * Matrix4x4::CreateFullTransform(position, {}, halfSize));
        plain.SetColor(color);
        target.Bind();
        quad.Draw();
    }

    void DrawQuadInto(Framebuffer& buffer, Vector3 position, Vector3 halfSize, Color color) {
        glUseProgram(plain.GetShaderProgramID());
        plain.SetTransform(Matrix4x4::CreateFullTransform(position, {}, halfSize));
        plain.SetColor(color);
        buffer.Bind();
        quad.Draw();
    }

    // Draws the source's texture over the whole target in device space; leaves the target bound.
    void CopyInto(Framebuffer& source, const Matrix4x4& uvTransform) {
        Clear(target);
        glUseProgram(textured.GetShaderProgramID());
        textured.SetTransform(Matrix4x4());
        textured.SetTextureTransform(uvTransform);
        textured.SetColor(Color(1, 1, 1, 1));
        glBindTexture(GL_TEXTURE_2D, source.GetTextureNumber());
        target.Bind();
        quad.Draw();
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    std::unique_ptr<ShaderManager> manager;
    Shader plain;
    Shader textured;
    Coordinates coordinates;
    Framebuffer target{kWidth, kHeight};
    TestQuad quad;
};

TEST_F(CoordinatesDrawTest, WorldObjectsAppearWhereTheCameraSeesThem) {
    // Zoom 20 shows 20 x 11.25 world units; the object sits 5 units right of the camera.
    coordinates.SetWorldToCamera({}, {5, 5, 0}, 20);
    Clear(target);
    DrawQuad(coordinates.GetWorldToOpenGL(), {10, 5, 0}, {1, 1, 1});
    EXPECT_EQ(rendertest::ReadPixel(120, 45), kLit) << "5 of 10 half-widths right of the centre";
    EXPECT_EQ(rendertest::ReadPixel(80, 45), (Pixel{0, 0, 0, 255})) << "the camera centre stays empty";
}

TEST_F(CoordinatesDrawTest, QuarterTurnedCameraShowsTheRightBelowTheCentre) {
    coordinates.SetWorldToCamera({0, 0, std::numbers::pi_v<float> / 2}, {5, 5, 0}, 20);
    Clear(target);
    DrawQuad(coordinates.GetWorldToOpenGL(), {10, 5, 0}, {1, 1, 1});
    EXPECT_EQ(rendertest::ReadPixel(80, 5), kLit) << "5 units below the centre: 0.89 of the half height";
    EXPECT_EQ(rendertest::ReadPixel(120, 45), (Pixel{0, 0, 0, 255}));
}

TEST_F(CoordinatesDrawTest, ScreenUnitsAreFixedFractionsOfTheWindow) {
    // 10 / width per unit: 8 units right of the centre is half way to the right edge.
    Clear(target);
    DrawQuad(coordinates.GetScreenToOpenGL(), {8, 0, 0}, {1, 1, 1});
    EXPECT_EQ(rendertest::ReadPixel(120, 45), kLit);
    EXPECT_EQ(rendertest::ReadPixel(113, 45), (Pixel{0, 0, 0, 255}))
        << "one unit is 5 pixels on a 160-pixel window";
    EXPECT_EQ(rendertest::ReadPixel(116, 45), kLit);
}

TEST_F(CoordinatesDrawTest, DeviceCopyOfAFrameBufferNeedsTheVerticalFlip) {
    Framebuffer source(kWidth, kHeight);
    Clear(source);
    // Red on the upper half, blue on the lower half of the source.
    DrawQuadInto(source, {0, 0.5f, 0}, {1, 0.5f, 1}, Color(1, 0, 0, 1));
    DrawQuadInto(source, {0, -0.5f, 0}, {1, 0.5f, 1}, Color(0, 0, 1, 1));
    source.Bind();
    ASSERT_EQ(rendertest::ReadPixel(80, 80), kRed);

    Matrix4x4 flip;
    flip(1, 1) = -1; // with repeat wrapping, v becomes 1 - v
    CopyInto(source, flip);
    EXPECT_EQ(rendertest::ReadPixel(80, 80), kRed) << "upright with the flip";
    EXPECT_EQ(rendertest::ReadPixel(80, 10), kBlue);

    CopyInto(source, Matrix4x4());
    EXPECT_EQ(rendertest::ReadPixel(80, 80), kBlue) << "upside down without it";
}

} // namespace
