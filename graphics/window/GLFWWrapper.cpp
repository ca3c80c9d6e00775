/*
 * Forwards calls to GLFW after a null check on the window, and turns OpenGL error codes into
 * readable lines. The forwards cast the void* back to GLFWwindow* and hand it on, so they hold no
 * state of their own. The error half looks a code up in a fixed table and writes it through one
 * shared function, whether the code was drained from the context or passed in by the caller.
 */
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <iostream>

namespace {

// The pointers refer to string literals, so copies of this struct may be returned by value and
// kept.
struct GLErrorText {
    GLenum code;
    const char* name;
    const char* explanation;
};

// Kept out of kErrors because the drain stops at this code; only printOpenGLError prints it.
constexpr GLErrorText kNoError{GL_NO_ERROR, "GL_NO_ERROR",
                               "No error has been recorded."
                               "The value of this symbolic constant is guaranteed to be 0."};

constexpr GLErrorText kErrors[] = {
    {GL_INVALID_ENUM, "GL_INVALID_ENUM",
     "An unacceptable value is specified for an enumerated argument."
     "The offending command is ignored and has no other side effect than to set the error flag."},
    {GL_INVALID_VALUE, "GL_INVALID_VALUE",
     "A numeric argument is out of range."
     "The offending command is ignored and has no other side effect than to set the error flag."},
    {GL_INVALID_OPERATION, "GL_INVALID_OPERATION",
     "The specified operation is not allowed in the current state."
     "The offending command is ignored and has no other side effect than to set the error flag."},
    {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY",
     "There is not enough memory left to execute the command."
     "The state of the GL is undefined, except for the state of the error flags, "
     "after this error is recorded."},
    {GL_INVALID_FRAMEBUFFER_OPERATION, "GL_INVALID_FRAMEBUFFER_OPERATION",
     "The command is trying to render to or read from the framebuffer "
     "while the currently bound framebuffer is not framebuffer complete"
     "(i.e.the return value from glCheckFramebufferStatus is not GL_FRAMEBUFFER_COMPLETE)."
     "The offending command is ignored and has no other side effect than to set the error flag."},
};

// The result always has non-null strings, so it can be streamed directly. A code outside the table
// comes back with an empty name and explanation.
GLErrorText FindError(GLenum code) {
    for (const GLErrorText& text : kErrors) {
        if (text.code == code) {
            return text;
        }
    }
    return GLErrorText{code, "", ""};
}

// A null label is replaced because streaming a null char pointer is undefined. std::endl flushes,
// so the line is out even if the program stops soon after.
void WriteErrorLine(const GLErrorText& text, const char* label) {
    std::cerr << "[OPENGL] : " << (label != nullptr ? label : "") << " :" << text.name
              << ": Readable output :" << text.explanation << std::endl;
}

// The cast checks nothing: the pointer must really come from GLFW, or be null.
GLFWwindow* AsWindow(void* window) {
    return static_cast<GLFWwindow*>(window);
}

// Without a window the size is 0 x 0.
void GetDrawableSize(GLFWwindow* window, int* width, int* height) {
    if (window != nullptr) {
        ::glfwGetFramebufferSize(window, width, height);
        return;
    }
    // Either pointer may be null when the caller wants one dimension only.
    if (width != nullptr) {
        *width = 0;
    }
    if (height != nullptr) {
        *height = 0;
    }
}

} // namespace

// GLFW tracks the current context per thread, so another thread gets null here.
void* GLFWWrapper::GetGLFWWindow() {
    return ::glfwGetCurrentContext();
}

bool GLFWWrapper::HasCurrentContext() {
    // Asked while GLFW is not initialized, GLFW reports an error through the callback: silence it.
    const GLFWerrorfun previous = ::glfwSetErrorCallback(nullptr);
    // The answer is stored so that the previous callback is back in place before returning.
    const bool current = ::glfwGetCurrentContext() != nullptr;
    ::glfwSetErrorCallback(previous);
    // GLEW's entry points are function pointers that stay null until glewInit loads them, so a
    // current context alone is not enough to call them.
    return current && glCreateProgram != nullptr && glGenFramebuffers != nullptr;
}

// The label tells where errors were found, not where they arose: flags left by earlier calls are
// reported here too.
void GLFWWrapper::glErrorCheck(const char* label) {
    if (!HasCurrentContext()) {
        return;
    }
    for (int i = 0; i < GLFWWrapper::kMaxErrorsPerDrain; ++i) {
        // Each query returns one flag and clears it, so two pending errors take three calls, the
        // last returning GL_NO_ERROR.
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) {
            return;
        }
        WriteErrorLine(FindError(code), label);
    }
}

// The leading :: is essential in these members. Without it the name finds the member itself, which
// accepts a GLFWwindow* as void* and would call itself endlessly. GLFW owns the returned string.
const char* GLFWWrapper::glfwGetClipboardString(void* window) {
    return window != nullptr ? ::glfwGetClipboardString(AsWindow(window)) : nullptr;
}

void GLFWWrapper::glfwSetClipboardString(void* window, const char* text) {
    if (window != nullptr && text != nullptr) {
        ::glfwSetClipboardString(AsWindow(window), text);
    }
}

// With a null window x and y keep their old values, so callers should initialize them.
void GLFWWrapper::glfwGetCursorPos(void* window, double* x, double* y) {
    if (window != nullptr) {
        ::glfwGetCursorPos(AsWindow(window), x, y);
    }
}

void GLFWWrapper::glfwSetCursorPos(void* window, double x, double y) {
    if (window != nullptr) {
        ::glfwSetCursorPos(AsWindow(window), x, y);
    }
}

void GLFWWrapper::glfwGetFramebufferSize(void* window, int* width, int* height) {
    GetDrawableSize(AsWindow(window), width, height);
}

// Differs from GLFW's function of this name, which counts screen coordinates: at a display scale
// of 2, an 800 x 600 window may give 1600 x 1200 here.
void GLFWWrapper::glfwGetWindowSize(void* window, int* width, int* height) {
    GetDrawableSize(AsWindow(window), width, height);
}

int GLFWWrapper::glfwGetMouseButton(void* window, int button) {
    return window != nullptr ? ::glfwGetMouseButton(AsWindow(window), button) : GLFW_RELEASE;
}

int GLFWWrapper::glfwGetKey(void* window, int key) {
    return window != nullptr ? ::glfwGetKey(AsWindow(window), key) : GLFW_RELEASE;
}

void* GLFWWrapper::glfwGetWin32Window(void*) {
    return nullptr;
}

// The 0 for a null window equals GLFW_FALSE for yes-or-no attributes.
int GLFWWrapper::glfwGetWindowAttrib(void* window, int attribute) {
    return window != nullptr ? ::glfwGetWindowAttrib(AsWindow(window), attribute) : 0;
}

void GLFWWrapper::glfwSetInputMode(void* window, int mode, int value) {
    if (window != nullptr) {
        ::glfwSetInputMode(AsWindow(window), mode, value);
    }
}

// Null may mean no window or no earlier callback. GLFW holds one callback of each kind per window,
// so a caller that adds to an existing one must call the returned function itself.
GLFWWrapper::CharCallback GLFWWrapper::glfwSetCharCallback(void* window, CharCallback callback) {
    return window != nullptr ? ::glfwSetCharCallback(AsWindow(window), callback) : nullptr;
}

GLFWWrapper::KeyCallback GLFWWrapper::glfwSetKeyCallback(void* window, KeyCallback callback) {
    return window != nullptr ? ::glfwSetKeyCallback(AsWindow(window), callback) : nullptr;
}

GLFWWrapper::MouseButtonCallback GLFWWrapper::glfwSetMouseButtonCallback(void* window,
                                                                         MouseButtonCallback callback) {
    return window != nullptr ? ::glfwSetMouseButtonCallback(AsWindow(window), callback) : nullptr;
}

GLFWWrapper::ScrollCallback GLFWWrapper::glfwSetScrollCallback(void* window, ScrollCallback callback) {
    return window != nullptr ? ::glfwSetScrollCallback(AsWindow(window), callback) : nullptr;
}

double GLFWWrapperGetTime() {
    return glfwGetTime();
}

// Asks OpenGL nothing, so it works without a context and leaves pending flags in place. For
// example, 1282 is 0x0502 and prints as GL_INVALID_OPERATION.
void printOpenGLError(int code, const char* label) {
    const GLenum error = static_cast<GLenum>(code);
    WriteErrorLine(error == GL_NO_ERROR ? kNoError : FindError(error), label);
}
