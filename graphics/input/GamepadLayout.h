#pragma once

#include <array>

// A joystick's controls in the standard gamepad layout that GLFW's mapping database gives a known pad:
// the same index means the same control whatever the maker numbered it.
struct GamepadLayout {
    enum Button : int {
        A = 0,
        B = 1,
        X = 2,
        Y = 3,
        LeftBumper = 4,
        RightBumper = 5,
        Back = 6,
        Start = 7,
        Guide = 8,
        LeftThumb = 9,
        RightThumb = 10,
        DpadUp = 11,
        DpadRight = 12,
        DpadDown = 13,
        DpadLeft = 14,
    };
    // Sticks run from -1 to 1; the vertical ones grow downwards, as in the mapping database.
    enum Axis : int {
        LeftX = 0,
        LeftY = 1,
        RightX = 2,
        RightY = 3,
        LeftTrigger = 4,
        RightTrigger = 5,
    };
    static constexpr int ButtonCount = 15;
    static constexpr int AxisCount = 6;

    std::array<unsigned char, ButtonCount> buttons{}; // 1 down, 0 up
    std::array<float, AxisCount> axes{};
};
