/*
 * Opens one hidden GLFW window per test suite, makes its OpenGL context current and loads GLEW. A
 * failure during suite setup leaves the window null, which SetUp then turns into a failure of each
 * test.
 */
#include "tests/support/GLTestContext.h"

#include "tests/support/DisplayConnection.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

GLFWwindow* GLTestContext::window = nullptr;

void GLTestContext::SetUpTestSuite() {
    // Must come before GLFW starts, so that glfwTerminate does not drop the last display
    // connection.
    DisplayConnection::KeepOpen();
    if (window != nullptr || glfwInit() == GLFW_FALSE) {
        return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(1280, 720, "test", nullptr, nullptr);
    if (window == nullptr) {
        return;
    }
    glfwMakeContextCurrent(window);
    // GLEW needs a current context, and this flag has to be set before glewInit reads it.
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError(); // GLEW's probing can leave an error behind
}

void GLTestContext::TearDownTestSuite() {
    if (window != nullptr) {
        glfwDestroyWindow(window);
        window = nullptr;
    }
    glfwTerminate();
}

void GLTestContext::SetUp() {
    if (window == nullptr) {
        FAIL() << "no OpenGL 3.3 context: drawing tests need a display (the test script starts Xvfb)";
    }
}
