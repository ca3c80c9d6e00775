/*
 * Checks how the shader, manager and frame buffer objects behave when no OpenGL context is
 * current. Each test captures the output streams, runs the objects through their calls and
 * compares the whole text, so one message too many fails as surely as a missing one.
 */
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Color.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/shaders/ShaderManager.h"
#include "graphics/window/GLFWWrapper.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Without any window (GLFW never initialized) nothing may reach OpenGL: each object reports once and
// degrades to an empty one.
class WithoutContext : public ::testing::Test {
protected:
    void SetUp() override {
        Shader::setManager(nullptr);
        // A context left current by another test would make the checks meaningless; a fatal
        // failure here skips the test body.
        ASSERT_FALSE(GLFWWrapper::HasCurrentContext());
    }
    void TearDown() override { Shader::setManager(nullptr); }
};

TEST_F(WithoutContext, ShadersStayEmptyAndSettersAreHarmless) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    {
        // The inner scope destroys the objects while output is still captured, so a message from a
        // destructor would be noticed too.
        ShaderManager manager;
        EXPECT_EQ(manager.GetVertexShaderCount(), 0);
        Shader shader;
        shader.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
        EXPECT_EQ(shader.GetShaderProgramID(), 0u);
        shader.SetColor(Color(1, 1, 1, 1));
        shader.SetTransform(Matrix4x4());
        GLFWWrapper::glErrorCheck("no context");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "")
        << "no GLFW error is raised by the context checks";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ShaderManager: no current OpenGL context; no shader is compiled\n");
}

TEST_F(WithoutContext, FrameBufferReportsAndStaysInvalid) {
    ::testing::internal::CaptureStderr();
    {
        Framebuffer buffer(64, 64);
        EXPECT_FALSE(buffer.IsValid());
        EXPECT_EQ(buffer.GetTextureNumber(), 0u);
        buffer.Bind();
        // Resizing tries to create the buffer again, which is why the same message is expected a
        // second time. Bind and Unbind add nothing.
        buffer.Resize(32, 32);
        buffer.Unbind();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Framebuffer: no current OpenGL context; the frame buffer stays empty\n"
                      "Framebuffer: no current OpenGL context; the frame buffer stays empty\n")
        << "once at creation, once at the resize";
}

} // namespace
