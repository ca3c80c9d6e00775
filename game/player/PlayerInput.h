#pragma once
// How the player controllers read an action. "Held" means down in this frame, whether it went down now
// (Pressed) or earlier (Held): a walk or a charge starts in the frame of the key press instead of one
// frame later, and a tap that is down for a single frame still counts.

#include "engine/input/InputEngine.h"

namespace player_input {

inline bool IsDown(Flag flag) {
    const PressState state = InputEngineCheckFlag(flag);
    return state == Pressed || state == Held;
}
inline bool WasPressed(Flag flag) {
    return InputEngineCheckFlag(flag) == Pressed;
}
inline bool IsUp(Flag flag) {
    return InputEngineCheckFlag(flag) == Up;
}

} // namespace player_input
