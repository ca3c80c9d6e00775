/*
 * Checks the error texts for OpenGL and GLFW and the wrapper functions around GLFW calls. The
 * first tests need no window: they call the printing functions directly or pass a null window. The
 * tests on GLTestContext use a real window and context, comparing the wrapper's answers with known
 * sizes or with GLFW itself. Printed text is captured from standard error for OpenGL and from
 * standard output for GLFW.
 */
#include "graphics/window/GLFWWrapper.h"

#include "graphics/window/WindowManager.h"
#include "tests/support/GLTestContext.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Returns exactly what printOpenGLError wrote, line end included. GoogleTest allows one capture
// per stream at a time, so a caller must not be capturing standard error already.
std::string CaptureErrorLine(int code, const char* label) {
    ::testing::internal::CaptureStderr();
    printOpenGLError(code, label);
    return ::testing::internal::GetCapturedStderr();
}

TEST(OpenGLErrorText, EachCodeHasItsNameAndExplanation) {
    struct Case {
        int code;
        std::string line;
    };
    // Neighbouring literals join without a space, so the expected text runs on as "recorded.The
    // value". A code without an entry still prints a line, with name and explanation left empty.
    const std::vector<Case> cases = {
        {0, "[OPENGL] : L :GL_NO_ERROR: Readable output :"
            "No error has been recorded."
            "The value of this symbolic constant is guaranteed to be 0.\n"},
        {1280, "[OPENGL] : L :GL_INVALID_ENUM: Readable output :"
               "An unacceptable value is specified for an enumerated argument."
               "The offending command is ignored and has no other side effect than to set the error flag.\n"},
        {1281, "[OPENGL] : L :GL_INVALID_VALUE: Readable output :"
               "A numeric argument is out of range."
               "The offending command is ignored and has no other side effect than to set the error flag.\n"},
        {1282, "[OPENGL] : L :GL_INVALID_OPERATION: Readable output :"
               "The specified operation is not allowed in the current state."
               "The offending command is ignored and has no other side effect than to set the error flag.\n"},
        {1285, "[OPENGL] : L :GL_OUT_OF_MEMORY: Readable output :"
               "There is not enough memory left to execute the command."
               "The state of the GL is undefined, except for the state of the error flags, "
               "after this error is recorded.\n"},
        {1286, "[OPENGL] : L :GL_INVALID_FRAMEBUFFER_OPERATION: Readable output :"
               "The command is trying to render to or read from the framebuffer "
               "while the currently bound framebuffer is not framebuffer complete"
               "(i.e.the return value from glCheckFramebufferStatus is not GL_FRAMEBUFFER_COMPLETE)."
               "The offending command is ignored and has no other side effect than to set the error flag.\n"},
        {1283, "[OPENGL] : L :: Readable output :\n"}, // outside the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptureErrorLine(c.code, "L"), c.line) << "code " << c.code;
    }
}

TEST(GlfwErrorCallback, WritesTheDescriptionAndCodeToStandardOutput) {
    ::testing::internal::CaptureStdout();
    GlfwErrorCallback(65544, "X11: no display");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "GLFW ERROR: 'X11: no display' number : 65544\n");
}

TEST(GLFWWrapper, NullWindowIsAnsweredWithoutReachingGLFW) {
    // Starting from 7 shows that the zeros are really written and not just left over.
    int width = 7;
    int height = 7;
    GLFWWrapper::glfwGetFramebufferSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Without a window the state queries answer as if nothing were pressed or focused, and the
    // calls that return pointers give null.
    EXPECT_EQ(GLFWWrapper::glfwGetKey(nullptr, GLFW_KEY_SPACE), GLFW_RELEASE);
    EXPECT_EQ(GLFWWrapper::glfwGetMouseButton(nullptr, 0), GLFW_RELEASE);
    EXPECT_EQ(GLFWWrapper::glfwGetWindowAttrib(nullptr, GLFW_FOCUSED), 0);
    EXPECT_EQ(GLFWWrapper::glfwGetClipboardString(nullptr), nullptr);
    EXPECT_EQ(GLFWWrapper::glfwSetKeyCallback(nullptr, nullptr), nullptr);
    EXPECT_EQ(GLFWWrapper::glfwGetWin32Window(nullptr), nullptr);
}

using GLFWWrapperGL = GLTestContext;

TEST_F(GLFWWrapperGL, ErrorCheckWritesOneLabelledLinePerError) {
    // 0xFFFF is no valid capability, so the call does nothing but set the error flag.
    glEnable(0xFFFF); // GL_INVALID_ENUM
    ::testing::internal::CaptureStderr();
    GLFWWrapper::glErrorCheck("after enable");
    // The first check has already read and thereby cleared the flag, so this label must not appear
    // in the output.
    GLFWWrapper::glErrorCheck("nothing pending");
    const std::string written = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 can match at the very start alone, which makes it a prefix test.
    EXPECT_EQ(written.rfind("[OPENGL] : after enable :GL_INVALID_ENUM: Readable output :An unacceptable", 0),
              0u)
        << written;
    EXPECT_EQ(written.find("nothing pending"), std::string::npos);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
}

TEST_F(GLFWWrapperGL, ForwardsToTheCurrentWindow) {
    EXPECT_EQ(GLFWWrapper::GetGLFWWindow(), window);
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    GLFWWrapper::glfwGetFramebufferSize(window, &drawableWidth, &drawableHeight);
    GLFWWrapper::glfwGetWindowSize(window, &windowWidth, &windowHeight);
    // The frame buffer and window sizes agree when the display scale is 1; on a scaled display
    // GLFW may report more pixels than window units.
    EXPECT_EQ(drawableWidth, 1280);
    EXPECT_EQ(drawableHeight, 720);
    EXPECT_EQ(windowWidth, drawableWidth);
    EXPECT_EQ(windowHeight, drawableHeight);

    // Written through the wrapper but read back from GLFW directly, so the setting must really
    // have reached the window.
    GLFWWrapper::glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    EXPECT_EQ(glfwGetInputMode(window, GLFW_STICKY_KEYS), GLFW_TRUE);
    EXPECT_EQ(GLFWWrapper::glfwGetKey(window, GLFW_KEY_SPACE), GLFW_RELEASE);

    // Moving GLFW's clock one second ahead must show in the wrapper's time, which proves that both
    // use the same clock. The comparison is at-least because time keeps running between the calls.
    const double before = GLFWWrapperGetTime();
    glfwSetTime(before + 1.0);
    EXPECT_GE(GLFWWrapperGetTime(), before + 1.0);
}

} // namespace
