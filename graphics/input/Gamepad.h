#pragma once

#include "graphics/input/GamepadLayout.h"

#include <vector>

// One joystick tracked through the active input source, with a dead zone for analog reads and a trigger
// threshold for treating an axis as a button. The last gamepad constructed receives connection events
// (Gamepad::single); further joysticks queue in Gamepad::availablePorts and take over, last queued first,
// when the attached one is unplugged.
//
// Index queries outside the axis or button count answer as if no joystick were attached: a device may
// offer fewer axes or buttons than the bindings use.
//
// A joystick that GLFW's mapping database knows is also sampled in the standard gamepad layout
// (HasLayout, Layout), so that a common pad needs no configuration; the raw indices stay for the others.
class Gamepad {
public:
    Gamepad(float deadzone, float trigThreshold);
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Samples the attached joystick: the current values become the previous ones. False with no joystick.
    bool Update();

    void UpdateDeadzone(float deadzone) { deadZone = deadzone; }
    void UpdateTrigThreshold(float threshold) { trigThreshold = threshold; }
    float Deadzone() const { return deadZone; }
    float TrigThreshold() const { return trigThreshold; }

    // Current value beyond the dead zone, unscaled; 0 inside it.
    float axis(int i) const;
    // Current value as the joystick reports it, dead zone ignored; 0 for an axis it does not have.
    float axisRaw(int i) const;
    // Current value when it differs from the previous one, otherwise -2.
    float axisChanged(int i) const;
    // The axis crossed the threshold outwards (towards minus when negative) in the last update.
    bool axisTrig(int i, bool negative) const;
    // The axis crossed the threshold back inwards in the last update.
    bool axisRel(int i, bool negative) const;

    bool button(int i) const;
    bool buttonTrig(int i) const;
    bool buttonRel(int i) const;
    // 0 with no joystick, -1 when unchanged, otherwise the current value (1 down, 0 up).
    int buttonChanged(int i) const;

    // The attached joystick was read in the standard layout at the last update.
    bool HasLayout() const { return isActive() && mapped; }
    // The standard-layout values of the last update and of the one before; all zero without a layout.
    const GamepadLayout& Layout() const { return currentLayout; }
    const GamepadLayout& PreviousLayout() const { return previousLayout; }

    int axisCount() const { return axesCount; }
    int buttonCount() const { return buttonsCount; }
    // -1 when no joystick is attached.
    int JoyID() const { return joystickId; }
    explicit operator bool() const { return isActive(); }

    // The instance that receives connection events; null when it was destroyed.
    static Gamepad* single;
    // Further connected joysticks, in order of arrival.
    static std::vector<int> availablePorts;

private:
    bool isActive() const { return joystickId != -1; }
    bool hasAxis(int i) const { return isActive() && i >= 0 && i < axesCount; }
    bool hasButton(int i) const { return isActive() && i >= 0 && i < buttonsCount; }
    static void callback(int joystick, int event);
    void OnConnected(int joystick);
    void OnDisconnected(int joystick);
    // Re-reads the attached joystick's layout and zeroes every value; detaches it when it cannot be read.
    void UpdatePointers();
    void Detach(const char* problem);
    void UpdateLayout();

    int joystickId = -1;
    const float* glfwAxes = nullptr; // the source's array of the last query, valid until the next one
    std::vector<float> currentAxes;  // one entry per axis
    std::vector<float> previousAxes; // values of the update before
    int axesCount = 0;
    const unsigned char* glfwButtons = nullptr; // as glfwAxes
    int buttonsCount = 0;
    std::vector<unsigned char> currentButtons; // 1 down, 0 up
    std::vector<unsigned char> previousButtons;
    bool mapped = false;          // the last update read the joystick in the standard layout
    GamepadLayout currentLayout;  // zero while not mapped
    GamepadLayout previousLayout; // the layout of the update before, zero after a hand-over
    float deadZone;
    float trigThreshold;
};
