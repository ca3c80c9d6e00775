#pragma once

#include "graphics/input/InputSource.h"

// Raw input read from GLFW: keys, cursor and drawable size of the window whose context is current,
// and GLFW's joysticks. Short key taps stay visible for one query (GLFW's sticky keys).
class GlfwInputSource final : public InputSource {
public:
    bool HasWindow() override;
    void GetDrawableSize(int& width, int& height) override;
    bool IsKeyDown(int key) override;
    void GetCursorPos(double& x, double& y) override;
    void AttachToWindow(MouseButtonCallback callback) override;

    bool IsJoystickPresent(int joystick) override;
    const float* GetJoystickAxes(int joystick, int& count) override;
    const unsigned char* GetJoystickButtons(int joystick, int& count) override;
    bool GetGamepadLayout(int joystick, GamepadLayout& layout) override;
    void SetJoystickCallback(JoystickCallback callback) override;
};
