/*
 * Turns one frame of input into a list step, testing start before up and up before down, so two
 * keys pressed together give one result.
 */
#include "engine/menus/VerticalList.h"

#include "engine/input/InputEngine.h"
#include "engine/menus/MenuSounds.h"

namespace {
bool PressedNow(Flag flag) {
    return InputEngineCheckFlag(flag) == Pressed;
}

// With five entries, -1 becomes 4 and 5 becomes 0.
int Wrap(int index, int count) {
    if (index < 0) {
        return count - 1;
    }
    return index >= count ? 0 : index;
}
} // namespace

ListStep ReadVerticalList(int index, int count) {
    if (PressedNow(Flag::start)) {
        PlayMenuSelect();
        return {true, index};
    }
    if (PressedNow(Flag::up)) {
        PlayMenuSwitch();
        return {false, Wrap(index - 1, count)};
    }
    if (PressedNow(Flag::down)) {
        PlayMenuSwitch();
        return {false, Wrap(index + 1, count)};
    }
    return {false, index};
}
