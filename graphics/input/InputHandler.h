#pragma once

// Raw input mapper: keyboard keys, the left mouse button and one gamepad (Gamepad::single) mapped onto
// the game's actions, with one press state per action and frame. Devices are read through the active
// InputSource; all of it runs on the main thread.

#include "graphics/input/Flag.h"
#include "graphics/input/PressState.h"

#include <string>
#include <vector>

struct GLFWwindow;

// Resets every key, mouse and gamepad state to Up, clears the mouse flags and hooks the mouse-button
// events of the window whose context is current. Call after that window exists.
void InputHandlerInit();

// Samples the devices once per rendered frame and writes the action states (grown to FlagCount entries
// when shorter). With a window whose context is current, width and height receive its drawable size
// and x, y the cursor relative to the window centre in pixels, y growing downwards; without one they
// are not written and the key and mouse states stay as last seen (a press still lasts one update).
void InputHandler(std::vector<PressState>& states, int& width, int& height, double& x, double& y);

// The screenshot key (F12) as sampled by the last InputHandler call. It is no game action: scenes cannot
// bind it, and only the engine reads it.
PressState ScreenshotKeyState();

// Mouse-button callback: tracks the left button (button 0).
void Mouse_Action(GLFWwindow* window, int button, int action, int mods);

// The action's name; "invalid input" for actions without one and for values outside the enumeration.
std::string InputFlagString(Flag flag);
