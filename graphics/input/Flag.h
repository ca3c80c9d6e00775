#pragma once

#include <cstdint>

// Logical game actions. Game code asks for actions, never for keys; the mapper binds keys, the left mouse
// button and gamepad inputs to them. Values are stable: scene files store triggers as these integers.
enum class Flag : std::int32_t {
    right = 0,
    left = 1,
    up = 2,
    down = 3,
    jump = 4,
    interact = 5,
    escape = 6,
    credits = 7,
    start = 8,
    cheat1 = 9,
    cheat2 = 10,
    cheat3 = 11,
    cheat4 = 12,
    cheat5 = 13,
    toggleFullscreen = 14, // F11; the engine switches the window mode on it
    debugF6 = 15,
    debugF7 = 16,
    mouseLeft = 17,
    mouseSecond = 18, // never set: always up
};

// Number of actions; valid flags are 0 to FlagCount - 1.
inline constexpr int FlagCount = 19;
