/*
 * Holds one InputEngine behind free functions that still answer when there is none. Each update
 * lets InputHandler fill the action states and report the window width and cursor position, then
 * maps the cursor to world units and keeps the change since the previous update. While the gamepad
 * tests true the mapping is skipped, so queries go on returning the last mouse position and delta.
 */
#include "engine/input/InputEngine.h"

#include "common/log/Log.h"
#include "engine/transform/Transform.h"
#include "graphics/input/InputHandler.h"

#include <cmath>
#include <memory>

namespace {

constexpr float GamepadDeadzone = 0.1f;
constexpr float GamepadTrigThreshold = 0.66f;
// Fixed divisor of the cursor-to-world mapping.
constexpr double CursorScaleDivisor = 1.011;

std::unique_ptr<InputEngine> instance;

} // namespace

InputEngine::InputEngine() : actionStates(FlagCount, Up), gamepad(GamepadDeadzone, GamepadTrigThreshold) {
    InputHandlerInit();
}

void InputEngine::Update(CameraView view) {
    int width = 0;
    int height = 0;
    double px = 0.0;
    double py = 0.0;
    if (gamepad) {
        gamepad.Update();
        InputHandler(actionStates, width, height, px, py);
        return;
    }
    InputHandler(actionStates, width, height, px, py);
    MapCursor(view, width, px, py);
}

// A drawable without width (no current window, or a minimised one) leaves the mouse where it was.
void InputEngine::MapCursor(const CameraView& view, int width, double px, double py) {
    const double previousX = mouseX;
    const double previousY = mouseY;
    if (width > 0) {
        // A view 20 units wide on 1000 pixels gives 0.02 units per pixel, so px 101.1 lands 101.1
        // * 0.02 / 1.011 = 2 units right of the camera x. The same scale serves both axes, and a
        // larger py lowers mouseY.
        const double unitsPerPixel = static_cast<double>(view.first) / width;
        mouseX = view.second.first + unitsPerPixel * px / CursorScaleDivisor;
        mouseY = view.second.second - unitsPerPixel * py / CursorScaleDivisor;
    }
    // With no width the position has not changed, so both deltas become 0 instead of repeating the
    // last movement.
    deltaX = mouseX - previousX;
    deltaY = mouseY - previousY;
}

PressState InputEngine::CheckFlag(Flag flag) const {
    const int index = static_cast<int>(flag);
    if (index < 0 || index >= static_cast<int>(actionStates.size())) {
        return Up;
    }
    return actionStates[index];
}

bool InputEngine::CheckGamepad() const {
    return static_cast<bool>(gamepad);
}

void InputEngine::MousePosition(double& x, double& y) const {
    x = mouseX;
    y = mouseY;
}

void InputEngine::DeltaMousePosition(double& x, double& y) const {
    x = deltaX;
    y = deltaY;
}

void InputEngineInit() {
    // The old instance goes first; make_unique alone would run the new constructor, and with it
    // InputHandlerInit, while the old one still existed.
    instance.reset();
    instance = std::make_unique<InputEngine>();
}

void InputEngineShutdown() {
    instance.reset();
}

void InputEngineUpdate(CameraView view) {
    if (instance) {
        instance->Update(view);
    }
}

PressState InputEngineCheckFlag(Flag flag) {
    return instance ? instance->CheckFlag(flag) : Up;
}

bool InputEngineCheckGamepad() {
    return instance && instance->CheckGamepad();
}

Gamepad& InputEngineGetGamepad() {
    if (instance) {
        return instance->GetGamepad();
    }
    // Without an input instance there is no joystick to read; the caller gets a stand-in that no frame updates.
    static Log log("InputEngine");
    // Lets the error be logged once per process, however often the gamepad is asked for.
    static bool reported = false;
    if (!reported) {
        reported = true;
        log.Error(
            "InputEngineGetGamepad called before InputEngineInit; answering with a stand-in gamepad");
    }
    static Gamepad standIn(GamepadDeadzone, GamepadTrigThreshold);
    return standIn;
}

void InputEngineGetData(double& x, double& y, double& deltaX, double& deltaY) {
    x = y = deltaX = deltaY = 0.0;
    if (instance) {
        instance->MousePosition(x, y);
        instance->DeltaMousePosition(deltaX, deltaY);
    }
}

bool InputEngineCheckMouseHover(Transform* transform) {
    if (transform == nullptr || !instance) {
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    instance->MousePosition(x, y);
    // With centre x 2 and scale x -4 the test is |x - 2| <= 2, so x from 0 to 4 counts as inside,
    // provided y fits too.
    const Vector3 centre = transform->LocalPosition();
    const Vector3 size = transform->LocalScale();
    // A mirrored object (negative scale) covers the same rectangle.
    return std::abs(x - centre.x) <= std::abs(size.x) / 2.0 &&
           std::abs(y - centre.y) <= std::abs(size.y) / 2.0;
}
