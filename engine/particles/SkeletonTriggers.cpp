/*
 * Copies the frame's skeleton events into triggers, one for one and in order, so that emitters
 * need not know the SpineEvent type.
 */
#include "engine/particles/EmitterEngine.h"
#include "engine/spineintegration/FrameSpineEvents.h"

std::vector<ParticleTrigger> ReadSkeletonTriggers() {
    const std::vector<SpineEvent> events = ReadFrameSpineEvents();
    std::vector<ParticleTrigger> triggers;
    triggers.reserve(events.size());
    for (const SpineEvent& event : events) {
        triggers.push_back(ParticleTrigger{event.animationName, event.eventName});
    }
    return triggers;
}
