#pragma once
// What kind of thing an object is, for scripts that react to what they touched.

#include <string>

enum ObjectType : int {
    NoType = -1,
    Player = 0,
    PuzzlePlant = 1,
    LanternPlant = 2,
    StaticEnvironment = 3,
    KineticEnvironment = 4,
    Mouse = 5,
};

// The display text of a type; any value outside the enumeration reads "No Type".
std::string ObjectTypeString(ObjectType type);
