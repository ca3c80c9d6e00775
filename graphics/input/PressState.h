#pragma once

#include <cstdint>

// Per-frame state of an action. Pressed lasts exactly one update; the next update turns it into Held
// while the input stays down. Unscoped so that callers may compare with the plain values 0, 1 and 2.
enum PressState : std::int32_t {
    Pressed = 0, // went down in this frame
    Held = 1,    // went down in an earlier frame and is still down
    Up = 2,      // not down
};
