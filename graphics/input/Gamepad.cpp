/*
 * Tracks one joystick at a time by keeping the samples of the last two updates side by side.
 * Update shifts current to previous and reads new values, and the edge queries compare the two, so
 * they hold their answer until the next Update. Connection events reach the newest instance
 * through a static callback and change which joystick is attached; the static queue supplies
 * replacements. Every change of joystick goes through UpdatePointers, which resizes and zeroes the
 * buffers.
 */
#include "graphics/input/Gamepad.h"

#include "common/log/ReportBadData.h"
#include "graphics/input/InputSource.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <iostream>

Gamepad* Gamepad::single = nullptr;
std::vector<int> Gamepad::availablePorts;

namespace {

// Joystick ids probed at construction.
constexpr int ProbedJoysticks = 15;

} // namespace

Gamepad::Gamepad(float deadzone, float threshold) : deadZone(deadzone), trigThreshold(threshold) {
    single = this;
    InputSource& source = InputSource::Active();
    source.SetJoystickCallback(&Gamepad::callback);
    // The queue is static and outlives an instance, so ids left by an earlier gamepad are dropped
    // before probing.
    availablePorts.clear();
    for (int id = 0; id < ProbedJoysticks; ++id) {
        if (!source.IsJoystickPresent(id)) {
            continue;
        }
        // The lowest present id is attached and the rest queue in ascending order: with 0, 2 and 3
        // present, 0 is attached and the queue is {2, 3}.
        if (joystickId == -1) {
            joystickId = id;
        } else {
            availablePorts.push_back(id);
        }
    }
    // Runs after the queue is filled, because an unreadable first joystick is replaced from it.
    UpdatePointers();
}

Gamepad::~Gamepad() {
    // A newer gamepad may have taken over the events; only the current receiver clears the
    // pointer, which callback tests.
    if (single == this) {
        single = nullptr;
    }
}

bool Gamepad::Update() {
    if (!isActive()) {
        return false;
    }
    InputSource& source = InputSource::Active();
    int axes = 0;
    int buttons = 0;
    glfwAxes = source.GetJoystickAxes(joystickId, axes);
    glfwButtons = source.GetJoystickButtons(joystickId, buttons);
    // A layout that changed without a connection event keeps the values it still has.
    axesCount = axes;
    buttonsCount = buttons;
    currentAxes.resize(axes, 0.0f);
    previousAxes.resize(axes, 0.0f);
    currentButtons.resize(buttons, 0);
    previousButtons.resize(buttons, 0);
    for (int i = 0; i < axes; ++i) {
        // The old value must be saved before it is overwritten, or no edge would ever be seen.
        previousAxes[i] = currentAxes[i];
        currentAxes[i] = glfwAxes[i];
    }
    for (int i = 0; i < buttons; ++i) {
        previousButtons[i] = currentButtons[i];
        currentButtons[i] = glfwButtons[i] == GLFW_PRESS ? 1 : 0;
    }
    UpdateLayout();
    return true;
}

void Gamepad::UpdateLayout() {
    GamepadLayout next;
    if (!InputSource::Active().GetGamepadLayout(joystickId, next)) {
        mapped = false;
        currentLayout = GamepadLayout{};
        previousLayout = GamepadLayout{};
        return;
    }
    // A pad that just became readable starts from rest, so a button held through the change reads pressed.
    previousLayout = mapped ? currentLayout : GamepadLayout{};
    currentLayout = next;
    mapped = true;
}

float Gamepad::axis(int i) const {
    if (!hasAxis(i)) {
        return 0.0f;
    }
    const float value = currentAxes[i];
    // A value exactly on the dead zone's edge still reads 0.
    return value > deadZone || value < -deadZone ? value : 0.0f;
}

float Gamepad::axisRaw(int i) const {
    return hasAxis(i) ? currentAxes[i] : 0.0f;
}

float Gamepad::axisChanged(int i) const {
    if (!hasAxis(i) || currentAxes[i] == previousAxes[i]) {
        // Axis values run from -1 to 1, so -2 cannot be mistaken for a reading.
        return -2.0f;
    }
    return currentAxes[i];
}

bool Gamepad::axisTrig(int i, bool negative) const {
    if (!hasAxis(i)) {
        return false;
    }
    const float now = currentAxes[i];
    const float before = previousAxes[i];
    if (negative) {
        return now <= -trigThreshold && before > -trigThreshold;
    }
    // Reaching the threshold counts: with 0.5, going from 0.3 to 0.5 triggers, and staying at 0.5
    // does not trigger again.
    return now >= trigThreshold && before < trigThreshold;
}

bool Gamepad::axisRel(int i, bool negative) const {
    if (!hasAxis(i)) {
        return false;
    }
    const float now = currentAxes[i];
    const float before = previousAxes[i];
    if (negative) {
        return now > -trigThreshold && before <= -trigThreshold;
    }
    // Mirrors axisTrig, so an axis resting exactly on the threshold is not released; with 0.5,
    // going from 0.5 to 0.49 is.
    return now < trigThreshold && before >= trigThreshold;
}

bool Gamepad::button(int i) const {
    return hasButton(i) && currentButtons[i] != 0;
}

bool Gamepad::buttonTrig(int i) const {
    return hasButton(i) && currentButtons[i] != 0 && previousButtons[i] == 0;
}

bool Gamepad::buttonRel(int i) const {
    return hasButton(i) && currentButtons[i] == 0 && previousButtons[i] != 0;
}

int Gamepad::buttonChanged(int i) const {
    if (!isActive()) {
        return 0;
    }
    if (!hasButton(i) || currentButtons[i] == previousButtons[i]) {
        // With a joystick attached, a button it does not have also answers -1.
        return -1;
    }
    return currentButtons[i];
}

void Gamepad::callback(int joystick, int event) {
    if (single == nullptr) {
        return;
    }
    if (event == GLFW_CONNECTED) {
        single->OnConnected(joystick);
    } else if (event == GLFW_DISCONNECTED) {
        single->OnDisconnected(joystick);
    }
}

void Gamepad::OnConnected(int joystick) {
    if (isActive()) {
        // The constructor's probe may already have found this joystick, so a repeated event must
        // not queue it twice.
        const bool known = joystick == joystickId || std::find(availablePorts.begin(), availablePorts.end(),
                                                               joystick) != availablePorts.end();
        if (!known) {
            availablePorts.push_back(joystick);
        }
        return;
    }
    // Nothing attached means the queue is empty, since losing a joystick takes from it first; the
    // new id needs no lookup there.
    joystickId = joystick;
    UpdatePointers();
}

void Gamepad::OnDisconnected(int joystick) {
    if (joystick != joystickId) {
        // An unplugged id must leave the queue, or it could be attached later.
        std::erase(availablePorts, joystick);
        return;
    }
    joystickId = -1;
    if (!availablePorts.empty()) {
        joystickId = availablePorts.back();
        availablePorts.pop_back();
    }
    UpdatePointers();
}

void Gamepad::UpdatePointers() {
    InputSource& source = InputSource::Active();
    mapped = false;
    currentLayout = GamepadLayout{};
    previousLayout = GamepadLayout{};
    // Each failed pass uses up one id, so the loop ends with a readable joystick or with none.
    while (isActive()) {
        glfwAxes = source.GetJoystickAxes(joystickId, axesCount);
        // A device without any axes is treated as unreadable, as is one without buttons below.
        if (glfwAxes == nullptr || axesCount <= 0) {
            Detach("GLFW failed to access joystick axes");
            continue;
        }
        glfwButtons = source.GetJoystickButtons(joystickId, buttonsCount);
        if (glfwButtons == nullptr || buttonsCount <= 0) {
            Detach("GLFW failed to access joystick buttons");
            continue;
        }
        // Starting from zero, a button already held at attachment reads as newly pressed after the
        // first Update.
        currentAxes.assign(axesCount, 0.0f);
        previousAxes.assign(axesCount, 0.0f);
        currentButtons.assign(buttonsCount, 0);
        previousButtons.assign(buttonsCount, 0);
        return;
    }
    glfwAxes = nullptr;
    glfwButtons = nullptr;
    axesCount = 0;
    buttonsCount = 0;
}

// A joystick that cannot be read is treated as absent; the next queued one, if any, is tried instead.
void Gamepad::Detach(const char* problem) {
    // Reported before the id is replaced, so the message names the joystick that failed.
    ReportBadData("Gamepad", "joystick " + std::to_string(joystickId),
                  std::string(problem) + "; the joystick is ignored");
    joystickId = -1;
    if (!availablePorts.empty()) {
        joystickId = availablePorts.back();
        availablePorts.pop_back();
    }
}
