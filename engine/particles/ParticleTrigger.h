#pragma once
// One skeleton event of the frame as the event-driven emitters read it: the animation's name and, for a
// user event, the event's name (empty otherwise).

#include <string>

struct ParticleTrigger {
    std::string animation;
    std::string event;
};
