/*
 * Hands out one process-wide source: the installed override, or a static GLFW-backed default
 * whenever the override pointer is null.
 */
#include "graphics/input/InputSource.h"

#include "graphics/input/GlfwInputSource.h"

namespace {

GlfwInputSource glfwSource;
InputSource* installed = nullptr;

} // namespace

bool InputSource::GetGamepadLayout(int, GamepadLayout&) {
    return false;
}

InputSource& InputSource::Active() {
    return installed != nullptr ? *installed : glfwSource;
}

void InputSource::Install(InputSource* source) {
    installed = source;
}
