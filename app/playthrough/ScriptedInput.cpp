/*
 * Installs itself as the input source when constructed and installs null when destroyed; in
 * between, key queries are answered from the set that SetKey edits, while window queries go to the
 * real window.
 */
#include "app/playthrough/ScriptedInput.h"

ScriptedInput::ScriptedInput() {
    InputSource::Install(this);
}

ScriptedInput::~ScriptedInput() {
    InputSource::Install(nullptr);
}

void ScriptedInput::SetKey(int key, bool down) {
    if (down) {
        keysDown.insert(key);
    } else {
        keysDown.erase(key);
    }
}

void ScriptedInput::GetCursorPos(double& x, double& y) {
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    // Integer halves: a width of 641 gives 320.
    x = width / 2;
    y = height / 2;
}

const float* ScriptedInput::GetJoystickAxes(int, int& count) {
    count = 0;
    return nullptr;
}

const unsigned char* ScriptedInput::GetJoystickButtons(int, int& count) {
    count = 0;
    return nullptr;
}
