/*
 * Exercises the linked shader programs by vertex and fragment index pair, checking their uniforms
 * directly and their output by drawing a quad and reading single pixels back. The drawing tests
 * create a frame buffer, bind their textures, make the program current, set its uniforms, clear
 * the target with BeginPass, draw with DrawWith and compare pixels within the tolerance of
 * PixelNear. The current program, the bound textures and the bound frame buffer are global OpenGL
 * state, so the order of these steps matters. Expected colours are worked out by hand from the
 * input bytes.
 */
#include "graphics/render/Color.h"
#include "tests/graphics/shaders/ShaderTestSupport.h"
#include "tests/support/PixelReader.h"
#include "tests/support/TestQuad.h"
#include "tests/support/TestTexture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Active uniforms of a linked program: name to GLSL type.
std::map<std::string, GLenum> ActiveUniforms(unsigned program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    std::map<std::string, GLenum> uniforms;
    for (GLint i = 0; i < count; ++i) {
        // A name of 64 characters or more would be cut to fit, terminator included, and then match
        // no expected key.
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        // Uniforms the linker removed as unused are not listed. An array appears once under its
        // first element, such as weight[0]; its length arrives in size, which is not kept.
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        uniforms[name] = type;
    }
    return uniforms;
}

// Frame buffers bind their own texture while they are created: tests bind theirs afterwards.
class ShaderTest : public ShaderFixture {
protected:
    // Draws the full quad with the program into the target; identity transforms unless given.
    void DrawWith(Shader& shader, Framebuffer& target, const Matrix4x4& transform = Matrix4x4(),
                  const Matrix4x4& uvTransform = Matrix4x4()) {
        // glUniform calls act on the current program, so it is made current before the transforms
        // are set.
        glUseProgram(shader.GetShaderProgramID());
        shader.SetTransform(transform);
        shader.SetTextureTransform(uvTransform);
        // The target is not cleared here. BeginPass does that beforehand, so a second DrawWith
        // paints over the first.
        target.Bind();
        glViewport(0, 0, target.GetWidth(), target.GetHeight());
        quad.Draw();
    }

    TestQuad quad;
};

// The maps are compared as a whole: a missing uniform, an extra one or a changed type fails the
// case.
TEST_F(ShaderTest, ProgramsExposeTheirUniformsWithTheirTypes) {
    struct Case {
        int vertex;
        int fragment;
        std::map<std::string, GLenum> uniforms; // every active uniform, exactly
    };
    const std::vector<Case> cases = {
        {0, 0, {{"transform", GL_FLOAT_MAT4}, {"color", GL_FLOAT_VEC4}}},
        {1,
         1,
         {{"transform", GL_FLOAT_MAT4},
          {"uvTransform", GL_FLOAT_MAT4},
          {"color", GL_FLOAT_VEC4},
          {"atexture", GL_SAMPLER_2D}}},
        {1,
         2,
         {{"transform", GL_FLOAT_MAT4},
          {"uvTransform", GL_FLOAT_MAT4},
          {"atexture", GL_SAMPLER_2D},
          {"iCPosition", GL_FLOAT_VEC2},
          {"iCRadius", GL_FLOAT},
          {"iIntensity", GL_FLOAT},
          {"CColor", GL_FLOAT_VEC3},
          {"Width", GL_INT},
          {"Height", GL_INT}}},
        {1, 4, {{"transform", GL_FLOAT_MAT4}, {"uvTransform", GL_FLOAT_MAT4}, {"atexture", GL_SAMPLER_2D}}},
        {1,
         5,
         {{"transform", GL_FLOAT_MAT4},
          {"uvTransform", GL_FLOAT_MAT4},
          {"atexture", GL_SAMPLER_2D},
          {"Switch", GL_INT},
          {"weight[0]", GL_FLOAT}}},
        {1,
         6,
         {{"transform", GL_FLOAT_MAT4},
          {"uvTransform", GL_FLOAT_MAT4},
          {"atexture", GL_SAMPLER_2D},
          {"backbuffer", GL_SAMPLER_2D}}},
    };
    for (const Case& c : cases) {
        Shader shader;
        shader.createShaderProgram(c.vertex, c.fragment);
        EXPECT_EQ(ActiveUniforms(shader.GetShaderProgramID()), c.uniforms)
            << "program (" << c.vertex << ", " << c.fragment << ")";
    }
}

TEST_F(ShaderTest, ProgramIsCurrentWithFillModeAndBackbufferOnUnitOne) {
    Shader blend;
    // Set before the program is created, so the GL_FILL expected below shows that creation resets
    // the fill mode.
    blend.SetRenderType(GL_LINE);
    blend.createShaderProgram(1, 6);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<unsigned>(current), blend.GetShaderProgramID());
    EXPECT_EQ(blend.GetRenderType(), GL_FILL);
    // Starts at -1 because a failed query leaves the variable untouched. Samplers begin at unit 0
    // after linking and the test sets none, so a 1 must come from createShaderProgram.
    GLint unit = -1;
    glGetUniformiv(blend.GetShaderProgramID(), glGetUniformLocation(blend.GetShaderProgramID(), "backbuffer"),
                   &unit);
    EXPECT_EQ(unit, 1);
}

TEST_F(ShaderTest, SettersUploadOnlyToUniformsTheProgramHas) {
    Shader plain;
    plain.createShaderProgram(0, 0);
    Matrix4x4 uv;
    // Program (0, 0) has just transform and color, so none of these four setters finds its
    // uniform. They must leave the error flag clear.
    plain.SetTextureTransform(uv);
    plain.SetLightInfo(0.5f, 0.5f, 0.2f, 1.0f, 1);
    plain.SetLightColor(1, 0, 0);
    plain.SetResolution(10, 10);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Shader light;
    light.createShaderProgram(1, 2);
    // The arguments all differ, so a mix-up that reaches one of the values read back below gives a
    // wrong number.
    light.SetLightInfo(0.25f, 0.75f, 0.5f, 2.0f, 1);
    light.SetLightColor(0.1f, 0.2f, 0.3f);
    light.SetResolution(320, 180);
    const unsigned program = light.GetShaderProgramID();
    float position[2] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "iCPosition"), position);
    float intensity = 0;
    glGetUniformfv(program, glGetUniformLocation(program, "iIntensity"), &intensity);
    float color[3] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "CColor"), color);
    GLint width = 0;
    glGetUniformiv(program, glGetUniformLocation(program, "Width"), &width);
    EXPECT_FLOAT_EQ(position[0], 0.25f);
    EXPECT_FLOAT_EQ(position[1], 0.75f);
    EXPECT_FLOAT_EQ(intensity, 2.0f);
    EXPECT_FLOAT_EQ(color[2], 0.3f);
    EXPECT_EQ(width, 320);
}

TEST_F(ShaderTest, ColorProgramFillsTheTransformedQuad) {
    Shader shader;
    shader.createShaderProgram(0, 0);
    Framebuffer target(8, 8);
    BeginPass(target);
    glUseProgram(shader.GetShaderProgramID());
    shader.SetColor(Color(1, 0.5f, 0, 1));
    DrawWith(shader, target, Matrix4x4::CreateScale({0.5f, 0.5f, 1}));
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(4, 4), {255, 128, 0, 255}));
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(0, 0), {0, 0, 0, 0})) << "outside the half-size quad";
}

TEST_F(ShaderTest, TextureProgramTintsAndFollowsTheTextureTransform) {
    Shader shader;
    shader.createShaderProgram(1, 1);
    Framebuffer target(2, 1);
    // One red and one green texel on a target two pixels wide: the pixel centres sample u 0.25 and
    // 0.75, the middle of each texel.
    TestTexture texture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    // Creating the target binds its own texture, so this must come after it or the program would
    // sample the wrong one.
    texture.Bind();
    BeginPass(target);
    glUseProgram(shader.GetShaderProgramID());
    shader.SetColor(Color(1, 1, 1, 0.5f));
    DrawWith(shader, target);
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(0, 0), {255, 0, 0, 128}));
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(1, 0), {0, 255, 0, 128}));

    Matrix4x4 shiftHalf;
    // Row 0, column 3 is the x translation. Pixel 0 then samples u 0.25 + 0.5 = 0.75, the green
    // texel.
    shiftHalf(0, 3) = 0.5f;
    DrawWith(shader, target, Matrix4x4(), shiftHalf);
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(0, 0), {0, 255, 0, 128})) << "u shifted by half a texture";
}

// Shares the point light program and a 16:9 target between the light tests, which differ in the
// texel's alpha or bring a target of their own.
class PointLightTest : public ShaderTest {
protected:
    void SetUp() override {
        // The base SetUp creates the manager that programs come from, so it has to run before
        // createShaderProgram.
        ShaderTest::SetUp();
        shader.createShaderProgram(1, 2);
    }
    // One light at the centre over a uniform grey, on a 16:9 target.
    void DrawCentreLight(std::uint8_t alpha) {
        TestTexture grey(1, 1, {100, 100, 100, alpha});
        grey.Bind();
        // Opaque blue differs from both the grey texel and its lit result, so an undrawn or
        // discarded pixel can be told apart.
        BeginPass(target, 0, 0, 1, 1);
        glUseProgram(shader.GetShaderProgramID());
        // Centre (0.5, 0.5), radius 0.25 and intensity 1. The radius is measured in target
        // heights: 180 pixels on 720 rows.
        shader.SetLightInfo(0.5f, 0.5f, 0.25f, 1.0f, 1);
        shader.SetLightColor(1, 0, 0);
        shader.SetResolution(target.GetWidth(), target.GetHeight());
        DrawWith(shader, target);
    }

    // Both members are built before SetUp runs, so a context must be current by then: a
    // Framebuffer created without one stays empty. They are destroyed after TearDown, which means
    // the shader outlives the manager.
    Shader shader;
    Framebuffer target{1280, 720};
};

TEST_F(PointLightTest, DoublesRedAtTheCentreAndFadesToNothingAtTheRadius) {
    DrawCentreLight(255);
    struct Case {
        int x, y;
        std::array<int, 4> expected;
        const char* what;
    };
    // Red is 100 * (1 + (1 - d / 0.25)^2), with d the distance in heights. 72 pixels are 72 / 720
    // = 0.1, so 1 - 0.4 = 0.6, squared 0.36, gives 136. From 180 pixels on nothing is added. The
    // centre gives 199 and not 200 because the middle of pixel (640, 360) lies half a pixel off
    // the light.
    const std::vector<Case> cases = {
        {640, 360, {199, 100, 100, 255}, "centre"},
        {640, 540, {100, 100, 100, 255}, "0.25 heights above"},
        {820, 360, {100, 100, 100, 255}, "0.25 heights to the right"},
        {640, 72, {100, 100, 100, 255}, "far below"},
        {640, 432, {136, 100, 100, 255}, "0.1 heights above: 1 + (1 - 0.4)^2"},
        {712, 360, {136, 100, 100, 255}, "0.1 heights to the right: the light is circular"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(PixelNear(rendertest::ReadPixel(c.x, c.y), c.expected)) << c.what;
    }
}

// With equal sides, 0.1 heights is 40 pixels in both directions. A ratio fixed at 16:9 would put
// the right-hand pixel at 0.178 heights and give about 108 where 136 is expected, so the ratio
// must follow SetResolution.
TEST_F(PointLightTest, StaysCircularOnOtherAspectRatios) {
    Framebuffer square(400, 400);
    TestTexture grey(1, 1, {100, 100, 100, 255});
    grey.Bind();
    BeginPass(square);
    glUseProgram(shader.GetShaderProgramID());
    shader.SetLightInfo(0.5f, 0.5f, 0.25f, 1.0f, 1);
    shader.SetLightColor(1, 0, 0);
    shader.SetResolution(400, 400);
    DrawWith(shader, square);
    const auto above = rendertest::ReadPixel(200, 240);
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(240, 200), {above[0], above[1], above[2], above[3]}))
        << "0.1 heights to the right matches 0.1 heights above";
    EXPECT_TRUE(PixelNear(above, {136, 100, 100, 255}));
}

TEST_F(PointLightTest, DiscardsTransparentTexels) {
    // With alpha 0 the fragment must be dropped, not written: a written one would replace the
    // opaque blue with a reddish pixel of alpha 0.
    DrawCentreLight(0);
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(640, 360), {0, 0, 255, 255}))
        << "the target keeps its clear colour";
}

TEST_F(ShaderTest, CentreGlowBrightensGreenAndFadesOut) {
    Shader shader;
    shader.createShaderProgram(1, 3);
    Framebuffer target(1280, 720);
    BeginPass(target, 0, 0, 1, 1);
    glUseProgram(shader.GetShaderProgramID());
    shader.SetColor(Color(0, 0, 0, 0)); // transparent: the glow brings its own grey
    shader.SetResolution(1280, 720);
    DrawWith(shader, target);
    struct Case {
        int y;
        std::array<int, 4> expected;
        const char* what;
    };
    // The clear colour is opaque blue, so blue at y 540 marks a discarded fragment, while the
    // zeros at y 620 were drawn from the colour uniform. The centre grey is 0.1 * 255, about 26,
    // and its green twice that; 72 rows up, green is 25.5 * 1.44 = 37 and alpha 76.5 * 0.89 = 68.
    const std::vector<Case> cases = {
        {360, {26, 51, 26, 77}, "centre: green doubled, alpha 0.3"},
        {432, {26, 37, 26, 68}, "0.1 heights up: green x 1.44, alpha x 0.89"},
        {540, {0, 0, 255, 255}, "0.25 heights up: too faint, discarded"},
        {620, {0, 0, 0, 0}, "beyond the glow: the colour itself"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(PixelNear(rendertest::ReadPixel(640, c.y), c.expected)) << c.what;
    }
}

TEST_F(ShaderTest, LightMapKeepsOnlyNearlySaturatedOpaquePixels) {
    struct Case {
        std::array<std::uint8_t, 4> input;
        std::array<int, 4> expected;
    };
    // Channels that pass are raised to 255, not copied: an input of 252 left as it is would miss
    // 255 by 3, more than PixelNear allows. Alpha also ends at 255 or 0, as the input of 230
    // shows.
    const std::vector<Case> cases = {
        {{255, 255, 255, 255}, {255, 255, 255, 255}},
        {{252, 0, 0, 255}, {255, 0, 0, 255}}, // red above 0.98
        {{249, 0, 0, 255}, {0, 0, 0, 0}},     // red 0.976 is not enough
        {{0, 245, 0, 255}, {0, 255, 0, 255}}, // green above 0.95
        {{0, 0, 245, 230}, {0, 0, 255, 255}}, // alpha 0.902 still counts
        {{255, 255, 255, 228}, {0, 0, 0, 0}}, // alpha 0.894 never glows
        {{128, 128, 128, 255}, {0, 0, 0, 0}},
    };
    // The inputs are laid side by side as one row of texels. The target has the same width, so
    // pixel i shows the result of case i.
    std::vector<std::uint8_t> texels;
    for (const Case& c : cases) {
        texels.insert(texels.end(), c.input.begin(), c.input.end());
    }
    const int count = static_cast<int>(cases.size());
    Framebuffer target(count, 1);
    TestTexture texture(count, 1, texels);
    texture.Bind();
    Shader shader;
    shader.createShaderProgram(1, 4);
    BeginPass(target);
    DrawWith(shader, target);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(PixelNear(rendertest::ReadPixel(i, 0), cases[static_cast<std::size_t>(i)].expected))
            << "case " << i;
    }
}

// A single white texel in a black row makes each output pixel show the weight of one tap. 58 / 255
// is about 0.227 for the centre, and the four weights to each side fall to 4 / 255, about 0.016.
// Together they give 58 + 2 * (50 + 31 + 14 + 4) = 256, which is one within rounding. The expected
// alpha is 0 although the white texel has 255.
TEST_F(ShaderTest, BlurSpreadsOneTexelWithTheGaussianWeights) {
    std::vector<std::uint8_t> texels(9 * 4, 0);
    for (int c = 0; c < 4; ++c) {
        // Texel 4, the middle of nine, occupies bytes 16 to 19. The farthest taps, four texels
        // away, just reach pixels 0 and 8.
        texels[4 * 4 + c] = 255;
    }
    Framebuffer target(9, 1);
    TestTexture texture(9, 1, texels);
    texture.Bind();
    Shader shader;
    shader.createShaderProgram(1, 5);

    glUseProgram(shader.GetShaderProgramID());
    // 1 selects the horizontal pass and 0 the vertical one. The value goes to the current program,
    // and DrawWith leaves it alone.
    glUniform1i(shader.GetSwitchLocation(), 1);
    BeginPass(target);
    DrawWith(shader, target);
    const int horizontal[9] = {4, 14, 31, 50, 58, 50, 31, 14, 4};
    for (int x = 0; x < 9; ++x) {
        EXPECT_TRUE(PixelNear(rendertest::ReadPixel(x, 0), {horizontal[x], horizontal[x], horizontal[x], 0}))
            << "x " << x;
    }

    // Vertically a one-row texture clamps every tap onto the same row: the weights sum to one.
    glUniform1i(shader.GetSwitchLocation(), 0);
    BeginPass(target);
    DrawWith(shader, target);
    // Nothing may move sideways in this pass: x 3, which got 50 before, stays at 0.
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(4, 0), {255, 255, 255, 0}));
    EXPECT_TRUE(PixelNear(rendertest::ReadPixel(3, 0), {0, 0, 0, 0}));
}

TEST_F(ShaderTest, BlendAddsTheGlowUnlessAChannelIsSaturated) {
    struct Case {
        std::array<std::uint8_t, 4> glow;
        std::array<int, 4> expected;
    };
    const std::array<std::uint8_t, 4> scene = {80, 80, 80, 255};
    // A glow channel of 255 drops the whole glow, not just that channel: {10, 10, 255} leaves red
    // and green at 80 instead of 90. 254 is still below 1, so it is added, and 254 + 80 is clamped
    // to 255.
    const std::vector<Case> cases = {
        {{50, 25, 0, 0}, {130, 105, 80, 255}},      {{0, 0, 0, 0}, {80, 80, 80, 255}},
        {{255, 0, 0, 0}, {80, 80, 80, 255}},   // red exactly 1: the scene unchanged
        {{10, 10, 255, 0}, {80, 80, 80, 255}}, // blue exactly 1
        {{254, 254, 254, 0}, {255, 255, 255, 255}},
    };
    std::vector<std::uint8_t> glowTexels;
    std::vector<std::uint8_t> sceneTexels;
    for (const Case& c : cases) {
        glowTexels.insert(glowTexels.end(), c.glow.begin(), c.glow.end());
        sceneTexels.insert(sceneTexels.end(), scene.begin(), scene.end());
    }
    const int count = static_cast<int>(cases.size());
    Framebuffer target(count, 1);
    TestTexture glow(count, 1, glowTexels);
    TestTexture lit(count, 1, sceneTexels);
    // The glow goes to unit 0, where samplers start, and the scene to unit 1, where
    // createShaderProgram points backbuffer.
    glow.Bind(0);
    lit.Bind(1);
    Shader shader;
    shader.createShaderProgram(1, 6);
    BeginPass(target);
    DrawWith(shader, target);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(PixelNear(rendertest::ReadPixel(i, 0), cases[static_cast<std::size_t>(i)].expected))
            << "case " << i;
    }
}

} // namespace
