/*
 * Opens the window with its OpenGL context, keeps its size in step with the coordinates and the
 * frame buffer, and shuts both libraries down. Sizes arrive in two ways: init and SwitchMode store
 * them at once through StoreSize, while the window-size callback only records them in a file-wide
 * record until updateCoord applies them. The order in init matters, since hints precede the
 * window, the context precedes GLEW, and GLEW precedes the frame buffer. Shutdown runs the other
 * way, releasing OpenGL objects while the context still exists.
 */
#include "graphics/window/WindowManager.h"

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <iostream>

namespace {

// Written by the window-size callback, SwitchMode and init; consumed by updateCoord. One for the
// library, as GLFW's callback carries no manager.
struct PendingResize {
    // Raised by the window-size callback only, and cleared by updateCoord.
    bool pending = false;
    int width = 0;
    int height = 0;
};

PendingResize pendingResize;

// Leaves the pending flag alone. When StoreSize calls this while a resize is waiting, the newer
// size replaces the waiting one, so updateCoord cannot bring back a stale size.
void SetPendingSize(int width, int height) {
    pendingResize.width = width;
    pendingResize.height = height;
}

// Needs a current context. The loop is bounded because a driver without one may answer with an
// error forever.
void ReportPendingGLErrors() {
    for (int i = 0; i < GLFWWrapper::kMaxErrorsPerDrain; ++i) {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) {
            return;
        }
        // The code is printed in decimal: GL_INVALID_VALUE, 0x0501, shows as 1281.
        std::cerr << "openGL error #" << code << std::endl;
    }
}

// Null when there is no monitor or its mode is unknown. GLFW owns the returned mode, so it must
// not be freed.
const GLFWvidmode* PrimaryMode() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    return monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
}

} // namespace

void GlfwErrorCallback(int code, const char* description) {
    std::cout << "GLFW ERROR: '" << (description != nullptr ? description : "") << "' number : " << code
              << std::endl;
}

// Runs inside GLFW calls such as glfwPollEvents. Several resizes before the next updateCoord
// collapse into the last one; only the viewport follows each at once.
void GlfwwindowResize(GLFWwindow*, int width, int height) {
    pendingResize.pending = true;
    SetPendingSize(width, height);
    glViewport(0, 0, width, height);
}

WindowManager::WindowManager() = default;

WindowManager::~WindowManager() {
    // After close() the frame buffer holds no OpenGL objects; before it, the context is still alive.
    delete frameBuffer;
}

bool WindowManager::init(const char* title, int requestedWidth, int requestedHeight, bool fullscreen,
                         int requestedSamples) {
    // Stays true after close(), so a manager that was opened once cannot be opened again. A failed
    // init leaves it false and may be retried.
    if (initialized) {
        return false;
    }
    // GLFW allows this before glfwInit, so the reason for a failed glfwInit is reported too.
    glfwSetErrorCallback(GlfwErrorCallback);
    if (glfwInit() == GLFW_FALSE) {
        std::cerr << "failed to init glfw" << std::endl;
        return false;
    }
    const GLFWvidmode* mode = PrimaryMode();
    const bool useMode = fullscreen && mode != nullptr;
    samples = requestedSamples;
    // Must come before glfwCreateWindow, which takes its size from the fields set here.
    StoreSize(useMode ? mode->width : requestedWidth, useMode ? mode->height : requestedHeight);

    // Hints affect only windows created after them.
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    window = glfwCreateWindow(width, height, title != nullptr ? title : "", monitor, nullptr);
    if (window == nullptr) {
        std::cerr << "Window failed to create with glfw" << std::endl;
        glfwTerminate();
        return false;
    }
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSetWindowSizeCallback(window, GlfwwindowResize);
    glfwMakeContextCurrent(window);

    // Makes GLEW load entry points even when its extension query does not list them, as can happen
    // in a core context.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::cerr << "failed to init glew" << std::endl;
        glfwDestroyWindow(window);
        // Cleared so that IsClosing reports true and no later call uses the destroyed window.
        window = nullptr;
        glfwTerminate();
        return false;
    }
    glGetError(); // GLEW's extension probing leaves an error behind in a core context

    initialized = true;
    frameBuffer = new Framebuffer(width, height);
    return true;
}

// If full screen is asked for but no monitor mode is known, the windowed branch runs with the
// requested size.
void WindowManager::SwitchMode(bool fullscreen, int requestedWidth, int requestedHeight) {
    if (window == nullptr) {
        std::cerr << "WindowManager: cannot switch the window mode, there is no window" << std::endl;
        return;
    }
    const GLFWvidmode* mode = PrimaryMode();
    if (fullscreen && mode != nullptr) {
        StoreSize(mode->width, mode->height);
        glfwSetWindowMonitor(window, glfwGetPrimaryMonitor(), 0, 0, width, height, GLFW_DONT_CARE);
    } else {
        StoreSize(requestedWidth, requestedHeight);
        // On a 1920 x 1080 monitor the window lands at (480, 270); without a known mode it goes to
        // (0, 0).
        const int x = mode != nullptr ? mode->width / 4 : 0;
        const int y = mode != nullptr ? mode->height / 4 : 0;
        glfwSetWindowMonitor(window, nullptr, x, y, width, height, GLFW_DONT_CARE);
    }
    coordinates.UpdateTransform();
    if (frameBuffer != nullptr) {
        // Resized here directly, as StoreSize does not raise the pending flag that updateCoord
        // waits for.
        frameBuffer->Resize(width, height);
    }
}

void WindowManager::PollEvents() {
    if (window == nullptr) {
        return;
    }
    // Comes before the events, so errors from earlier drawing are reported before callbacks make
    // OpenGL calls of their own.
    ReportPendingGLErrors();
    glfwPollEvents();
}

void WindowManager::SwapBuffers() {
    if (window != nullptr) {
        glfwSwapBuffers(window);
    }
}

bool WindowManager::IsClosing() const {
    // The order matters: GLFW is asked only when the window exists and has not been closed.
    return closed || window == nullptr || glfwWindowShouldClose(window) == GLFW_TRUE;
}

void WindowManager::close() {
    if (closed) {
        return;
    }
    closed = true;
    if (frameBuffer != nullptr) {
        // Must run before glfwTerminate, which destroys the context. The Framebuffer object itself
        // stays allocated until the destructor, so GetFrameBuffer still returns it.
        frameBuffer->Destory();
    }
    window = nullptr; // glfwTerminate destroys it
    glfwTerminate();
}

void WindowManager::updateCoord() {
    if (!pendingResize.pending) {
        return;
    }
    pendingResize.pending = false;
    coordinates.SetScreenToOpenGL(pendingResize.width, pendingResize.height);
    coordinates.SetCameraToOpenGL(static_cast<float>(pendingResize.width),
                                  static_cast<float>(pendingResize.height));
    // After close() the frame buffer pointer is still set but the context is gone, hence the check
    // on closed.
    if (frameBuffer != nullptr && !closed) {
        frameBuffer->Resize(pendingResize.width, pendingResize.height);
    }
}

void WindowManager::ResetForTesting() {
    pendingResize = PendingResize{};
}

// Records a new window size everywhere it is kept: the fields, the pending size, the aspect ratio and
// the screen and camera scales of the coordinates.
void WindowManager::StoreSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    SetPendingSize(width, height);
    // A height of 0 gives 0 instead of a division by zero; 1280 x 720 gives about 1.78.
    aspectRatio = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    coordinates.SetScreenToOpenGL(width, height);
    coordinates.SetCameraToOpenGL(static_cast<float>(width), static_cast<float>(height));
}

bool WindowManager::DisplayAvailable() {
    // Without an error callback, GLFW keeps its reason to itself; the caller says it once, plainly.
    GLFWerrorfun previous = glfwSetErrorCallback(nullptr);
    // Returns true at once when GLFW is already initialized, so asking while a window is open does
    // not disturb it.
    const bool available = glfwInit() == GLFW_TRUE;
    glfwSetErrorCallback(previous);
    return available;
}
