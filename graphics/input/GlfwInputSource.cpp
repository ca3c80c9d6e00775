/*
 * Answers the input queries by forwarding them to GLFW. Window queries look up the current context
 * on each call, so they follow a change of window, while joystick queries need no window.
 */
#include "graphics/input/GlfwInputSource.h"

#include "graphics/input/GamepadLayout.h"

#include <GLFW/glfw3.h>

bool GlfwInputSource::HasWindow() {
    // The size, key and cursor queries pass the context on unchecked, so call them only while this
    // is true.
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
    // GLFW keeps one mouse button callback per window; this replaces the one set before.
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
    // Null is paired with a count of 0, so a loop over the count never touches the pointer.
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

bool GlfwInputSource::GetGamepadLayout(int joystick, GamepadLayout& layout) {
    // The loops below copy index by index without translation, so the layout's sizes and enum
    // order must match GLFW's.
    static_assert(GamepadLayout::ButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);
    static_assert(GamepadLayout::AxisCount == GLFW_GAMEPAD_AXIS_LAST + 1);
    GLFWgamepadstate state;
    // Fails for an absent joystick or one without a mapping, and leaves the layout untouched.
    if (glfwGetGamepadState(joystick, &state) != GLFW_TRUE) {
        return false;
    }
    for (int i = 0; i < GamepadLayout::ButtonCount; ++i) {
        layout.buttons[i] = state.buttons[i] == GLFW_PRESS ? 1 : 0;
    }
    for (int i = 0; i < GamepadLayout::AxisCount; ++i) {
        layout.axes[i] = state.axes[i];
    }
    return true;
}

void GlfwInputSource::SetJoystickCallback(JoystickCallback callback) {
    glfwSetJoystickCallback(callback);
}
