/*
 * Turns this frame's left and right flags into a page step; left is tested first, so both together
 * give -1.
 */
#include "engine/menus/HorizontalStep.h"

#include "engine/input/InputEngine.h"
#include "engine/menus/MenuSounds.h"

int ReadHorizontalStep() {
    if (InputEngineCheckFlag(Flag::left) == Pressed) {
        PlayMenuSwitch();
        return -1;
    }
    if (InputEngineCheckFlag(Flag::right) == Pressed) {
        PlayMenuSwitch();
        return 1;
    }
    return 0;
}
