#pragma once

struct GLFWwindow;
struct GamepadLayout;

// Where the mapper and the gamepad read raw device state. The default reads GLFW (the window whose
// context is current, and GLFW's joysticks); tests install a scripted source instead.
class InputSource {
public:
    using MouseButtonCallback = void (*)(GLFWwindow* window, int button, int action, int mods);
    using JoystickCallback = void (*)(int joystick, int event);

    virtual ~InputSource() = default;

    // Window side. Every call except HasWindow requires HasWindow() to be true.
    virtual bool HasWindow() = 0;
    virtual void GetDrawableSize(int& width, int& height) = 0;
    // True when the key (GLFW key code) is down, or was pressed and released since the last query.
    virtual bool IsKeyDown(int key) = 0;
    // Pixels from the window's top-left corner.
    virtual void GetCursorPos(double& x, double& y) = 0;
    // Hooks the current window: its mouse-button events go to the callback.
    virtual void AttachToWindow(MouseButtonCallback callback) = 0;

    // Joystick side. The arrays belong to the source and stay valid until its next query of that joystick;
    // a missing joystick or a failed query gives null and a count of 0.
    virtual bool IsJoystickPresent(int joystick) = 0;
    virtual const float* GetJoystickAxes(int joystick, int& count) = 0;
    virtual const unsigned char* GetJoystickButtons(int joystick, int& count) = 0;
    // The joystick in the standard gamepad layout when the mapping database knows it; false (and the layout
    // untouched) for an unknown or missing joystick. Sources without such a database know no pad.
    virtual bool GetGamepadLayout(int joystick, GamepadLayout& layout);
    // Connection events: the event is GLFW_CONNECTED or GLFW_DISCONNECTED.
    virtual void SetJoystickCallback(JoystickCallback callback) = 0;

    // The source in use: the one installed last, or GLFW's.
    static InputSource& Active();
    // Installs a source the caller keeps alive while it is installed; null restores GLFW's.
    static void Install(InputSource* source);
};
