#include "graphics/input/GlfwInputSource.h"

#include <GLFW/glfw3.h>

bool GlfwInputSource::HasWindow() {
    return glfwGetCurrentContext() != nullptr;
}

void GlfwInputSource::GetDrawableSize(int& width, int& height) {
    glfwGetFramebufferSize(glfwGetCurrentContext(), &width, &height);
}

bool GlfwInputSource::IsKeyDown(int key) {
    return glfwGetKey(glfwGetCurrentContext(), key) == GLFW_PRESS;
}

void GlfwInputSource::GetCursorPos(double& x, double& y) {
    glfwGetCursorPos(glfwGetCurrentContext(), &x, &y);
}

void GlfwInputSource::AttachToWindow(MouseButtonCallback callback) {
    GLFWwindow* window = glfwGetCurrentContext();
    if (window == nullptr) {
        return;
    }
    glfwSetMouseButtonCallback(window, callback);
    // A key pressed and released between two frames would otherwise never be seen down.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
}

bool GlfwInputSource::IsJoystickPresent(int joystick) {
    return glfwJoystickPresent(joystick) == GLFW_TRUE;
}

const float* GlfwInputSource::GetJoystickAxes(int joystick, int& count) {
    count = 0;
    const float* axes = glfwGetJoystickAxes(joystick, &count);
    if (axes == nullptr) {
        count = 0;
    }
    return axes;
}

const unsigned char* GlfwInputSource::GetJoystickButtons(int joystick, int& count) {
    count = 0;
    const unsigned char* buttons = glfwGetJoystickButtons(joystick, &count);
    if (buttons == nullptr) {
        count = 0;
    }
    return buttons;
}

void GlfwInputSource::SetJoystickCallback(JoystickCallback callback) {
    glfwSetJoystickCallback(callback);
}
