#pragma once
// One binding of the sound table: a skeleton event of a given kind and name plays or stops a sound event.

#include "engine/events/EventType.h"

#include <cstdint>
#include <string>

struct SoundControl {
    SoundControl(EventType eventType, bool play, std::string eventPath, int spineType, std::string spineName);

    EventType eventType;    // the event list the binding listens to
    bool play;              // true plays the sound, false stops it (with its fade-out)
    std::string eventPath;  // the sound event's path
    std::int32_t spineType; // the skeleton event kind that triggers it (SpineEType's numbers)
    std::string spineName;  // the user event's name for kind 5, the animation's name for the others
};
