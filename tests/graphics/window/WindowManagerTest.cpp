/*
 * Follows a window through opening, switching between full screen and windowed, resizing, closing
 * and a failed start, using real GLFW windows on a display. The fixture owns the WindowManager;
 * its tests open it first through OpenAsTheEngine and then compare the manager's fields, its frame
 * buffer and its coordinate matrices with what GLFW and OpenGL report. A resize travels in two
 * steps: the callback records it, and updateCoord applies it to the frame buffer. The last test
 * works without the fixture because its window must fail to open.
 */
#include "graphics/window/WindowManager.h"

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/window/GLFWWrapper.h"
#include "tests/support/DisplayConnection.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// Each test opens and closes its own window; GLFW is initialized by init and terminated by close.
class WindowManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DisplayConnection::KeepOpen(); }
    // The reset is static, so it clears state shared beyond this window. Running it before and
    // after each test keeps one test's state out of the next.
    void SetUp() override { WindowManager::ResetForTesting(); }
    void TearDown() override {
        // Also runs for tests that closed the window themselves, which relies on a second close
        // doing nothing.
        window.close();
        WindowManager::ResetForTesting();
    }

    // Opens the window as the engine does; a test without a display fails here with a message.
    void OpenAsTheEngine(bool fullscreen = true) {
        // A fatal assertion leaves just this helper, not the calling test, so callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_TRUE(window.init("Lanthory", 1280, 720, fullscreen, 4))
            << "no window: the window tests need a display (the test script starts Xvfb)";
        // The monitor can be queried once init has started GLFW, so this has to follow the
        // opening.
        const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
        ASSERT_NE(mode, nullptr);
        monitorSize = {mode->width, mode->height};
    }

    static std::pair<int, int> WindowPosition(GLFWwindow* handle) {
        std::pair<int, int> position;
        glfwGetWindowPos(handle, &position.first, &position.second);
        return position;
    }

    // Needs an opened window: GetFrameBuffer returns null when init has failed.
    static std::pair<int, int> FrameBufferSize(WindowManager& manager) {
        return {manager.GetFrameBuffer()->GetWidth(), manager.GetFrameBuffer()->GetHeight()};
    }

    WindowManager window;
    std::pair<int, int> monitorSize;
};

TEST_F(WindowManagerTest, OpensFullScreenAtTheMonitorModeWithACoreContext) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    EXPECT_EQ(std::make_pair(window.GetWidth(), window.GetHeight()), monitorSize);
    EXPECT_FLOAT_EQ(window.GetAspectRatio(),
                    static_cast<float>(monitorSize.first) / static_cast<float>(monitorSize.second));
    EXPECT_EQ(glfwGetWindowMonitor(window.GetWindow()), glfwGetPrimaryMonitor());
    EXPECT_EQ(GLFWWrapper::GetGLFWWindow(), window.GetWindow()) << "the context is current";
    EXPECT_EQ(glfwGetInputMode(window.GetWindow(), GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
    EXPECT_EQ(glfwGetWindowAttrib(window.GetWindow(), GLFW_RESIZABLE), GLFW_FALSE);

    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Joins the version into one number, 3.3 to 33 and 4.0 to 40, so a newer context passes too.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "GLEW's start-up error is cleared";

    ASSERT_NE(window.GetFrameBuffer(), nullptr);
    EXPECT_TRUE(window.GetFrameBuffer()->IsValid());
    EXPECT_EQ(FrameBufferSize(window), monitorSize);
    // The coordinate object keeps height over width, the inverse of the window's own ratio: on a
    // 1920x1080 monitor 0.5625 here against 1.778 above.
    EXPECT_FLOAT_EQ(window.GetCoord().GetAspectRatio(),
                    static_cast<float>(monitorSize.second) / static_cast<float>(monitorSize.first));
    // The x scale is 10 over the width in pixels, so a span as wide as the monitor becomes 10.
    EXPECT_FLOAT_EQ(window.GetCoord().GetScreenToOpenGL()(0, 0),
                    10.0f / static_cast<float>(monitorSize.first));
    EXPECT_FALSE(window.IsClosing());
}

TEST_F(WindowManagerTest, OpensAWindowWithTheGivenSize) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine(false));
    EXPECT_EQ(window.GetWidth(), 1280);
    EXPECT_EQ(window.GetHeight(), 720);
    // GLFW returns a null monitor for a window that is not full screen.
    EXPECT_EQ(glfwGetWindowMonitor(window.GetWindow()), nullptr);
    EXPECT_EQ(FrameBufferSize(window), std::make_pair(1280, 720));
    int width = 0;
    int height = 0;
    GLFWWrapper::glfwGetFramebufferSize(window.GetWindow(), &width, &height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1280, 720));
}

TEST_F(WindowManagerTest, SecondInitChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    GLFWwindow* first = window.GetWindow();
    Framebuffer* buffer = window.GetFrameBuffer();
    // False here means that nothing was opened by this call, although the first window is still
    // there. The arguments all differ from the first ones, so applying any size or mode would show
    // below.
    EXPECT_FALSE(window.init("Other", 640, 480, false, 0));
    EXPECT_EQ(window.GetWindow(), first);
    EXPECT_EQ(window.GetFrameBuffer(), buffer);
    EXPECT_EQ(std::make_pair(window.GetWidth(), window.GetHeight()), monitorSize);
}

TEST_F(WindowManagerTest, SwitchModeMovesBetweenWindowAndFullScreen) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    window.SwitchMode(false, 1280, 720);
    // Lets GLFW process the window system's events for the change before position and size are
    // read.
    glfwPollEvents();
    EXPECT_EQ(glfwGetWindowMonitor(window.GetWindow()), nullptr);
    // The window's corner goes to a quarter of the monitor size, in whole pixels: (480, 270) on
    // 1920x1080.
    EXPECT_EQ(WindowPosition(window.GetWindow()),
              std::make_pair(monitorSize.first / 4, monitorSize.second / 4));
    EXPECT_EQ(std::make_pair(window.GetWidth(), window.GetHeight()), std::make_pair(1280, 720));
    EXPECT_EQ(FrameBufferSize(window), std::make_pair(1280, 720));
    EXPECT_FLOAT_EQ(window.GetCoord().GetScreenToOpenGL()(0, 0), 10.0f / 1280.0f);
    EXPECT_FLOAT_EQ(window.GetAspectRatio(), 1280.0f / 720.0f);

    // The size passed here has no effect in full screen; the monitor's own mode is expected below.
    window.SwitchMode(true, 1280, 720);
    glfwPollEvents();
    EXPECT_EQ(glfwGetWindowMonitor(window.GetWindow()), glfwGetPrimaryMonitor());
    EXPECT_EQ(std::make_pair(window.GetWidth(), window.GetHeight()), monitorSize);
    EXPECT_EQ(FrameBufferSize(window), monitorSize);
    EXPECT_TRUE(window.GetFrameBuffer()->IsValid());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowManagerTest, SwitchModeKeepsTheCameraZoom) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    // A camera width of 20 gives an x scale of 2 / 20. The height follows from the new window
    // shape, 20 * 720 / 1280 = 11.25, so the switch must rebuild the y scale while keeping the 20.
    window.GetCoord().SetWorldToCamera({}, {}, 20);
    window.SwitchMode(false, 1280, 720);
    EXPECT_FLOAT_EQ(window.GetCoord().GetCameraToOpenGL()(0, 0), 2.0f / 20.0f);
    EXPECT_FLOAT_EQ(window.GetCoord().GetCameraToOpenGL()(1, 1), 2.0f / 11.25f);
}

TEST_F(WindowManagerTest, PollEventsReportsPendingOpenGLErrors) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    glEnable(0xFFFF); // GL_INVALID_ENUM
    ::testing::internal::CaptureStderr();
    window.PollEvents();
    // The first call reads and clears the error, so this one must stay silent.
    window.PollEvents();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "openGL error #1280\n") << "reported once, then gone";
}

TEST_F(WindowManagerTest, ResizeCallbackIsAppliedByUpdateCoord) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    // Called directly, as GLFW would on a resize. The viewport changes at once, while the frame
    // buffer waits for updateCoord.
    GlfwwindowResize(window.GetWindow(), 800, 600);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    EXPECT_EQ(FrameBufferSize(window), monitorSize) << "nothing changes before updateCoord";

    window.updateCoord();
    EXPECT_EQ(FrameBufferSize(window), std::make_pair(800, 600));
    // 600 / 800, again height over width.
    EXPECT_FLOAT_EQ(window.GetCoord().GetAspectRatio(), 0.75f);
    EXPECT_EQ(std::make_pair(window.GetWidth(), window.GetHeight()), monitorSize)
        << "the fields keep their size";

    // Gives the buffer a size the manager did not ask for. If the old request were still pending,
    // the next updateCoord would bring back 800x600.
    window.GetFrameBuffer()->Resize(16, 16);
    window.updateCoord();
    EXPECT_EQ(FrameBufferSize(window), std::make_pair(16, 16)) << "a consumed resize is not applied twice";
}

TEST_F(WindowManagerTest, CloseIsFinalAndHarmlessTwice) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    EXPECT_FALSE(window.IsClosing());
    window.close();
    EXPECT_TRUE(window.IsClosing()) << "closing without a request from the window system";
    // The frame buffer object is still reachable after close, but it no longer holds a valid
    // buffer.
    EXPECT_FALSE(window.GetFrameBuffer()->IsValid());
    window.close();
    // Calls made after closing must return without a window to work on, as a loop may still finish
    // its last round.
    window.PollEvents();
    window.SwapBuffers();
    window.SwitchMode(false, 1280, 720);
    EXPECT_TRUE(window.IsClosing());
}

TEST_F(WindowManagerTest, WindowSystemCloseRequestIsSeen) {
    ASSERT_NO_FATAL_FAILURE(OpenAsTheEngine());
    // Sets the flag that a click on the close button would set. The window stays open until
    // TearDown closes it.
    glfwSetWindowShouldClose(window.GetWindow(), GLFW_TRUE);
    EXPECT_TRUE(window.IsClosing());
}

// Needs GLFW to be terminated beforehand: glfwInit succeeds at once when the library is already
// running, and the bad display would go unnoticed.
TEST(WindowManagerFailure, NoDisplayIsReportedAndEverythingStaysSafe) {
    const char* display = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the pointer from getenv. The pointer is later just
    // compared with null, to tell an unset variable from an empty one.
    const std::string saved = display != nullptr ? display : "";
    setenv("DISPLAY", ":9999", 1);
    WindowManager window;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const bool opened = window.init("Lanthory", 1280, 720, true, 4);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Restored before the checks so that later tests find their display again; a variable that was
    // unset is removed, not left empty.
    if (display != nullptr) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }

    EXPECT_FALSE(opened);
    EXPECT_EQ(errors, "failed to init glfw\n");
    // The description comes from GLFW and can vary, so just the start and the part before the
    // number are compared.
    EXPECT_EQ(output.rfind("GLFW ERROR: '", 0), 0u) << output;
    EXPECT_NE(output.find("' number : "), std::string::npos) << output;
    EXPECT_FALSE(window.IsInitialized());
    EXPECT_EQ(window.GetFrameBuffer(), nullptr);
    EXPECT_TRUE(window.IsClosing()) << "a loop driven by a window that never opened ends";

    ::testing::internal::CaptureStderr();
    // Of these five calls SwitchMode alone reports the missing window; the exact comparison also
    // shows that the others print nothing.
    window.PollEvents();
    window.SwapBuffers();
    window.SwitchMode(false, 1280, 720);
    window.updateCoord();
    window.close();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "WindowManager: cannot switch the window mode, there is no window\n");
}

} // namespace
