/*
 * Answers the InputSource queries from plain public fields that a test sets directly or through
 * the small setters. Polled state such as keys, axes and the cursor is just read back, while
 * connections and clicks also go to the callbacks registered through the interface. Until a
 * callback is registered, those events reach nobody.
 */
#pragma once

#include "graphics/input/GamepadLayout.h"
#include "graphics/input/InputSource.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

// A scripted device source: installed for its lifetime, it reports the keys, cursor and joysticks the test
// sets, and lets the test fire the connection and mouse events that GLFW would deliver.
class FakeInputSource final : public InputSource {
public:
    struct Joystick {
        std::vector<float> axes;
        std::vector<unsigned char> buttons;
    };

    FakeInputSource() { InputSource::Install(this); }
    // Installs null, not whatever source was there before, so the lifetimes of two fakes should
    // not overlap.
    ~FakeInputSource() override { InputSource::Install(nullptr); }
    FakeInputSource(const FakeInputSource&) = delete;
    FakeInputSource& operator=(const FakeInputSource&) = delete;

    bool HasWindow() override { return window; }
    void GetDrawableSize(int& w, int& h) override {
        w = width;
        h = height;
    }
    bool IsKeyDown(int key) override { return keysDown.contains(key); }
    void GetCursorPos(double& x, double& y) override {
        x = cursorX;
        y = cursorY;
    }
    void AttachToWindow(MouseButtonCallback callback) override { mouseCallback = callback; }

    bool IsJoystickPresent(int id) override { return joysticks.contains(id); }
    // An unknown joystick and one without axes both give count 0 and null. Otherwise the pointer
    // leads into the stored vector, so it ends with a Disconnect or a new Connect of that id.
    const float* GetJoystickAxes(int id, int& count) override {
        auto found = joysticks.find(id);
        count = found == joysticks.end() ? 0 : static_cast<int>(found->second.axes.size());
        return count == 0 ? nullptr : found->second.axes.data();
    }
    const unsigned char* GetJoystickButtons(int id, int& count) override {
        auto found = joysticks.find(id);
        count = found == joysticks.end() ? 0 : static_cast<int>(found->second.buttons.size());
        return count == 0 ? nullptr : found->second.buttons.data();
    }
    bool GetGamepadLayout(int id, GamepadLayout& layout) override {
        auto found = layouts.find(id);
        // A layout alone is not enough: the joystick must be connected too. On false, `layout` is
        // left untouched.
        if (found == layouts.end() || !joysticks.contains(id)) {
            return false;
        }
        layout = found->second;
        return true;
    }
    // Joysticks connected earlier are not announced to the new callback.
    void SetJoystickCallback(JoystickCallback callback) override { joystickCallback = callback; }

    void Connect(int id,
                 Joystick joystick = {std::vector<float>(6, 0.0f), std::vector<unsigned char>(10, 0)}) {
        // Stored before the callback runs, so a handler that queries the joystick already sees it.
        // Connecting a known id replaces its whole state.
        joysticks[id] = std::move(joystick);
        if (joystickCallback != nullptr) {
            joystickCallback(id, GLFW_CONNECTED);
        }
    }
    void Disconnect(int id) {
        joysticks.erase(id);
        if (joystickCallback != nullptr) {
            joystickCallback(id, GLFW_DISCONNECTED);
        }
    }
    // The checked at() throws for an unconnected id or an axis out of range, so a mistake in a
    // test shows at once.
    void SetAxis(int id, int axis, float value) { joysticks.at(id).axes.at(axis) = value; }
    void SetButton(int id, int button, bool down) {
        joysticks.at(id).buttons.at(button) = down ? GLFW_PRESS : GLFW_RELEASE;
    }
    void SetKey(int key, bool down) {
        if (down) {
            keysDown.insert(key);
        } else {
            keysDown.erase(key);
        }
    }
    void Click(int button, int action) {
        if (mouseCallback != nullptr) {
            mouseCallback(nullptr, button, action, 0);
        }
    }

    bool window = true;
    int width = 1280;
    int height = 720;
    // The cursor starts at the centre of 1280 x 720 and does not follow later size changes.
    double cursorX = 640.0;
    double cursorY = 360.0;
    std::set<int> keysDown;
    std::map<int, Joystick> joysticks;
    // Joysticks the mapping database knows, in the standard layout.
    std::map<int, GamepadLayout> layouts;
    MouseButtonCallback mouseCallback = nullptr;
    JoystickCallback joystickCallback = nullptr;
};
