#pragma once

#include "graphics/input/GlfwInputSource.h"

#include <set>

// The keyboard of a scripted run: the window is the real one, but keys are down only when the script says so,
// and no joystick is ever present, so nothing outside the script can steer the run. Installed for its
// lifetime.
class ScriptedInput final : public InputSource {
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void SetKey(int key, bool down);

    bool HasWindow() override { return window.HasWindow(); }
    void GetDrawableSize(int& width, int& height) override { window.GetDrawableSize(width, height); }
    bool IsKeyDown(int key) override { return keysDown.count(key) != 0; }
    // The cursor rests at the window's centre.
    void GetCursorPos(double& x, double& y) override;
    // Mouse buttons are not scripted: nothing is hooked.
    void AttachToWindow(MouseButtonCallback) override {}
    bool IsJoystickPresent(int) override { return false; }
    const float* GetJoystickAxes(int, int& count) override;
    const unsigned char* GetJoystickButtons(int, int& count) override;
    void SetJoystickCallback(JoystickCallback) override {}

private:
    GlfwInputSource window;
    std::set<int> keysDown;
};
