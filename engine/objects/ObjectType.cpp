/*
 * Maps each ObjectType to fixed display text; NoType and integers outside the enumeration leave
 * the switch and share the final return.
 */
#include "engine/objects/ObjectType.h"

std::string ObjectTypeString(ObjectType type) {
    switch (type) {
    case Player:
        return "Player";
    case PuzzlePlant:
        return "Puzzle Plant";
    case LanternPlant:
        return "Lantern Plant";
    case StaticEnvironment:
        return "Static Environment";
    case KineticEnvironment:
        return "Kinetic Environment";
    case Mouse:
        return "Mouse";
    case NoType:
        break;
    }
    return "No Type";
}
