#pragma once
// Animation notifications of the skeleton runtime as engine events. Every animation state the engine makes
// reports to SpineEventCatcher, which files one SpineEvent in the global Animation list of the current frame
// (sound control and particle emitters read them there).

#include "engine/events/Event.h"
#include "spine/AnimationState.h"

#include <cstdint>
#include <string>

// The runtime's notification kinds in the runtime's order; any other value is Unknown (255).
enum class SpineEType : std::uint8_t {
    Start = 0,
    Interrupt = 1,
    End = 2,
    Complete = 3,
    Dispose = 4,
    UserEvent = 5,
    Unknown = 255,
};

class SpineEvent : public Event {
public:
    SpineEvent(SpineEType kind, std::string animationName, std::string eventName);

    SpineEType kind;
    std::string animationName; // the animation of the track entry
    std::string eventName;     // the user event's name for UserEvent, empty otherwise
};

SpineEType SpineETypeOf(int runtimeType);

// The listener installed on every animation state.
void SpineEventCatcher(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event);

// Files a global (object-less) animation event for the current frame.
void SpineEventCreate(SpineEType kind, std::string animationName, std::string eventName);
