#pragma once
// Static forwards to GLFW for code that does not include GLFW itself (windows are passed as void*; a
// null window is answered with zeros, GLFW_RELEASE or null instead of reaching GLFW),
// and the OpenGL error check the whole graphics library uses.

struct GLFWwindow;

class GLFWWrapper {
public:
    // Callback types, identical to GLFW's own.
    using CharCallback = void (*)(GLFWwindow*, unsigned int codepoint);
    using KeyCallback = void (*)(GLFWwindow*, int key, int scancode, int action, int mods);
    using MouseButtonCallback = void (*)(GLFWwindow*, int button, int action, int mods);
    using ScrollCallback = void (*)(GLFWwindow*, double xOffset, double yOffset);

    // The window whose context is current, or null.
    static void* GetGLFWWindow();
    // True when a context is current on this thread and OpenGL's entry points are loaded. Unlike a bare
    // GLFW query it stays quiet when GLFW is not initialized (before a window opens, after close), so
    // destructors that release OpenGL objects can ask it.
    static bool HasCurrentContext();
    // Writes one line per pending OpenGL error to the standard error stream:
    // "[OPENGL] : <label> :<name>: Readable output :<explanation>". Without a current context there is
    // nothing to check.
    static void glErrorCheck(const char* label);
    // A context keeps at most one flag per error kind; more errors than this in one drain mean no context
    // is current and the driver answers every query with an error, which must not hang the frame.
    static constexpr int kMaxErrorsPerDrain = 16;

    static const char* glfwGetClipboardString(void* window);
    static void glfwSetClipboardString(void* window, const char* text);
    // Cursor position in pixels from the top-left corner of the window's content area.
    static void glfwGetCursorPos(void* window, double* x, double* y);
    static void glfwSetCursorPos(void* window, double x, double y);
    // Both report the drawable size of the window in pixels.
    static void glfwGetFramebufferSize(void* window, int* width, int* height);
    static void glfwGetWindowSize(void* window, int* width, int* height);
    static int glfwGetMouseButton(void* window, int button);
    // GLFW_PRESS or GLFW_RELEASE for a GLFW key code.
    static int glfwGetKey(void* window, int key);
    // There is no native window handle on this platform: always null.
    static void* glfwGetWin32Window(void* window);
    static int glfwGetWindowAttrib(void* window, int attribute);
    static void glfwSetInputMode(void* window, int mode, int value);

    // Each installs the callback and returns the one it replaced.
    static CharCallback glfwSetCharCallback(void* window, CharCallback callback);
    static KeyCallback glfwSetKeyCallback(void* window, KeyCallback callback);
    static MouseButtonCallback glfwSetMouseButtonCallback(void* window, MouseButtonCallback callback);
    static ScrollCallback glfwSetScrollCallback(void* window, ScrollCallback callback);
};

// Seconds since GLFW was initialized.
double GLFWWrapperGetTime();
// Writes the glErrorCheck line for one error code (code 0 included) to the standard error stream.
void printOpenGLError(int code, const char* label);
