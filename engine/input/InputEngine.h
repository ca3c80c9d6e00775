#pragma once

// The engine's input facade: one InputEngine, created at engine initialization, sampled once per rendered
// frame with the camera's view and queried by menus, scripts and the engine through the free functions.

#include "graphics/input/Flag.h"
#include "graphics/input/Gamepad.h"
#include "graphics/input/PressState.h"

#include <utility>
#include <vector>

class Transform;

// The camera system's result: (zoom, (camera x, camera y)); the zoom is the width of the visible world
// in world units.
using CameraView = std::pair<float, std::pair<float, float>>;

class InputEngine {
public:
    // Needs the window's context current: hooks its mouse-button events.
    InputEngine();
    InputEngine(const InputEngine&) = delete;
    InputEngine& operator=(const InputEngine&) = delete;

    // Samples the devices. Without a joystick the mouse position follows the cursor mapped through the view;
    // with one, the mouse position and delta keep their values.
    void Update(CameraView view);

    // Up for values outside the enumeration.
    PressState CheckFlag(Flag flag) const;
    bool CheckGamepad() const;
    // World units.
    void MousePosition(double& x, double& y) const;
    // Change of the mouse position over the last update, world units.
    void DeltaMousePosition(double& x, double& y) const;
    Gamepad& GetGamepad() { return gamepad; }

private:
    void MapCursor(const CameraView& view, int width, double px, double py);

    std::vector<PressState> actionStates;
    Gamepad gamepad;
    double mouseX = 0.0;
    double mouseY = 0.0;
    double deltaX = 0.0;
    double deltaY = 0.0;
};

// Creates the instance (replacing one that exists). Call after the window exists.
void InputEngineInit();
void InputEngineShutdown();
// Nothing happens without an instance.
void InputEngineUpdate(CameraView view);
// Up without an instance.
PressState InputEngineCheckFlag(Flag flag);
bool InputEngineCheckGamepad();
// Requires an instance.
Gamepad& InputEngineGetGamepad();
// Mouse position x and y, then delta x and y, in world units; zeros without an instance.
void InputEngineGetData(double& x, double& y, double& deltaX, double& deltaY);
// True when the mouse lies inside the rectangle centred on the transform's local position, as wide and high
// as its local scale x and y, edges included. False for no transform or no instance.
bool InputEngineCheckMouseHover(Transform* transform);
