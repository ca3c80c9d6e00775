#pragma once
// The game's single window: a GLFW window on the primary monitor with an OpenGL 3.3 core context whose
// entry points GLEW loads, the switch between full screen and a window, the window-sized frame buffer
// the renderer draws into and the window's Coordinates. Every call comes from the thread that created
// the window.

#include "graphics/coordinates/Coordinates.h"

class Framebuffer;
struct GLFWwindow;

class WindowManager {
public:
    WindowManager();
    // Frees the frame buffer object; OpenGL and GLFW are released by close().
    ~WindowManager();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Opens the window (the primary monitor's mode when fullscreen and a mode is known), makes its
    // context current and loads OpenGL. Each failure writes one line to the standard error stream and
    // returns false; a second call after a success returns false and changes nothing.
    bool init(const char* title, int width, int height, bool fullscreen, int samples);
    // Full screen at the primary monitor's mode, or a width x height window placed a quarter of the
    // monitor in from its top-left corner. Resizes the frame buffer and updates the coordinates.
    void SwitchMode(bool fullscreen, int width, int height);
    // Reports every pending OpenGL error ("openGL error #<code>" on the standard error stream), then
    // processes window events.
    void PollEvents();
    void SwapBuffers();
    // True after close(), when the window system asked the window to close, or when there is no window
    // (init not called or failed), so a loop driven by it ends.
    bool IsClosing() const;
    // Releases the frame buffer's OpenGL objects and GLFW. Later calls do nothing.
    void close();
    // Applies a size change recorded by the window-size callback, SwitchMode or init to the coordinates
    // and the frame buffer. The width and height fields keep their values.
    void updateCoord();

    Coordinates& GetCoord() { return coordinates; }
    Framebuffer* GetFrameBuffer() { return frameBuffer; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    float GetAspectRatio() const { return aspectRatio; }
    GLFWwindow* GetWindow() { return window; }
    bool IsInitialized() const { return initialized; }

    // Clears the library-wide pending-resize record. For test fixtures only.
    static void ResetForTesting();
    // Whether the window system can be reached at all (a display exists); prints nothing. Leaves the
    // window library initialized when it can, which a later init reuses.
    static bool DisplayAvailable();

private:
    void StoreSize(int newWidth, int newHeight);

    int width = 0;  // pixels
    int height = 0; // pixels
    int samples = 0;
    float aspectRatio = 0.0f; // width / height
    Coordinates coordinates;
    GLFWwindow* window = nullptr;       // none before init and after a failed init or close
    Framebuffer* frameBuffer = nullptr; // window-sized, owned; created by init
    bool closed = false;
    bool initialized = false;
};

// GLFW's error callback: "GLFW ERROR: '<description>' number : <code>" on the standard output stream.
void GlfwErrorCallback(int code, const char* description);
// The window-size callback: records the pending size and sets the OpenGL viewport to it.
void GlfwwindowResize(GLFWwindow* window, int width, int height);
