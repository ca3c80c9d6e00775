/*
 * Checks the built-in shaders against a live OpenGL context: that each compiles under its expected
 * name, that the pairs link, and that the sources share one set of uniforms. The remaining tests
 * cover the tie between Shader and ShaderManager. The first manager registers itself for all
 * shaders, createShaderProgram needs it to build anything, and it records each program until its
 * Shader is destroyed. The fixture owns that manager, and some tests reset it early to see what is
 * left.
 */
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/shaders/ShaderSources.h"
#include "tests/graphics/shaders/ShaderTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The reported length includes the closing zero and is 0 when there is no log. At least one
// character is kept, so the text is an empty C string in that case.
std::string ShaderLog(unsigned shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(unsigned program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

void ExpectCompiled(const ShaderInfo& info, unsigned expectedType) {
    GLint status = GL_FALSE;
    // The status starts as GL_FALSE, so a query that fails and writes nothing counts as a failed
    // compile.
    glGetShaderiv(info.shaderValue, GL_COMPILE_STATUS, &status);
    EXPECT_EQ(status, GL_TRUE) << info.shaderName << " failed to compile:\n" << ShaderLog(info.shaderValue);
    EXPECT_EQ(info.shaderType, expectedType) << info.shaderName;
}

using ShaderManagerTest = ShaderFixture;

TEST_F(ShaderManagerTest, EveryBuiltInShaderCompilesUnderItsName) {
    const std::vector<std::string> vertexNames = {"Color_Vertex_Shader", "Texture_Vertex_Shader"};
    // Order matters, as entry i is compared with shader i. The last two entries share a name, so
    // the blur and blend shaders can be told apart only by index.
    const std::vector<std::string> fragmentNames = {
        "Color_Fragment_Shader",        "Texture_Fragment_Shader",   "Light_Fragment_Shader",
        "Light_Sprite_Fragment_Shader", "Fragment_Light_Map_Shader", "Fragment_Blur_Map_Shader",
        "Fragment_Blur_Map_Shader"};
    // The loops below use fixed counts, so a wrong number of shaders stops the test before an
    // index runs out of range.
    ASSERT_EQ(manager->GetVertexShaderCount(), 2);
    ASSERT_EQ(manager->GetFragmentShaderCount(), 7);
    for (int i = 0; i < 2; ++i) {
        const ShaderInfo info = manager->getVertexShader(i);
        EXPECT_EQ(info.shaderName, vertexNames[static_cast<std::size_t>(i)]);
        ExpectCompiled(info, GL_VERTEX_SHADER);
    }
    for (int i = 0; i < 7; ++i) {
        const ShaderInfo info = manager->getFragmentShader(i);
        EXPECT_EQ(info.shaderName, fragmentNames[static_cast<std::size_t>(i)]);
        ExpectCompiled(info, GL_FRAGMENT_SHADER);
    }
}

TEST_F(ShaderManagerTest, EveryProgramPairLinks) {
    // The pairs the system links, plus the centre glow, which is kept compiled for its own use.
    const std::vector<std::pair<int, int>> pairs = {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
    for (const auto& [vertex, fragment] : pairs) {
        Shader shader;
        shader.createShaderProgram(vertex, fragment);
        // An ID of 0 means that no program was made, and asking OpenGL for its link status would
        // only raise an error.
        ASSERT_NE(shader.GetShaderProgramID(), 0u);
        GLint status = GL_FALSE;
        glGetProgramiv(shader.GetShaderProgramID(), GL_LINK_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE) << "program (" << vertex << ", " << fragment << ") failed to link:\n"
                                   << ProgramLog(shader.GetShaderProgramID());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "(" << vertex << ", " << fragment << ")";
    }
}

TEST_F(ShaderManagerTest, EverySourceDeclaresTheSharedUniforms) {
    const std::vector<const char*> sources = {
        vertexSource,          vertexTextureSource,  fragmentSource,
        fragmentTextureSource, fragmentLightSource,  fragmentLightSpriteSource,
        fragmentLightMap,      fragmentBlurLightMap, fragmentBlendBlurSource};
    const std::vector<std::string> declarations = {
        "uniform vec2 iCPosition;",  "uniform float iCRadius;", "uniform bool iActive;",
        "uniform float iIntensity;", "uniform int Width;",      "uniform int Height;",
        "uniform vec3 CColor;",      "uniform int Switch;",     "uniform sampler2D backbuffer;"};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string source = sources[i];
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the source begins with its version line.
        EXPECT_EQ(source.rfind("#version 330 core", 0), 0u) << "source " << i;
        for (const std::string& declaration : declarations) {
            // A plain text search, so a declaration has to match to the space, even in a shader
            // that makes no use of the uniform.
            EXPECT_NE(source.find(declaration), std::string::npos)
                << "source " << i << " lacks " << declaration;
        }
    }
}

TEST_F(ShaderManagerTest, FirstManagerRegistersAndUnregistersItself) {
    EXPECT_EQ(Shader::getManger(), manager.get());
    {
        // Lives only within this block, so both its construction and its destruction are checked
        // against the registered manager.
        ShaderManager second;
        EXPECT_EQ(Shader::getManger(), manager.get()) << "a second manager must not take over";
    }
    EXPECT_EQ(Shader::getManger(), manager.get()) << "destroying an unregistered manager must not unregister";
    manager.reset();
    EXPECT_EQ(Shader::getManger(), nullptr);
}

TEST_F(ShaderManagerTest, ProgramsAreRecordedWhileTheyLive) {
    // Held by pointer so that it can be destroyed while the second program lives on.
    auto first = std::make_unique<Shader>();
    Shader second;
    first->createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
    second.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
    // The programs are listed in the order in which they were created.
    EXPECT_EQ(manager->GetShaderPrograms(), (std::vector<Shader*>{first.get(), &second}));
    first.reset();
    EXPECT_EQ(manager->GetShaderPrograms(), (std::vector<Shader*>{&second}));
}

TEST_F(ShaderManagerTest, ProgramWithoutManagerStaysEmpty) {
    manager.reset();
    Shader shader;
    shader.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
    // Creating a program without a manager leaves the ID at 0 and the location at -1, a value that
    // glUniform calls ignore.
    EXPECT_EQ(shader.GetShaderProgramID(), 0u);
    EXPECT_EQ(shader.GetSwitchLocation(), -1);
}

TEST_F(ShaderManagerTest, DestroyingTheManagerDeletesItsShaders) {
    // The IDs are copied out first, because the manager that hands them out is gone when they are
    // checked.
    const unsigned vertex = manager->getVertexShader(1).shaderValue;
    const unsigned fragment = manager->getFragmentShader(6).shaderValue;
    // Without this check an ID that was never a shader would pass the test below as deleted.
    ASSERT_EQ(glIsShader(vertex), GL_TRUE);
    manager.reset();
    EXPECT_EQ(glIsShader(vertex), GL_FALSE);
    EXPECT_EQ(glIsShader(fragment), GL_FALSE);
}

} // namespace
