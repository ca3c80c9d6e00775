#include "engine/spineintegration/FrameSpineEvents.h"

#include "engine/events/EventSystem.h"

std::vector<SpineEvent> ReadFrameSpineEvents() {
    const EventSystem::EventList& filed = EventSystem::Instance().GetEvents(Animation, nullptr);
    std::vector<SpineEvent> events;
    events.reserve(filed.size());
    for (Event* event : filed) {
        // The list is open to any event class; only skeleton events have names to match.
        if (const auto* skeletonEvent = dynamic_cast<const SpineEvent*>(event)) {
            events.push_back(*skeletonEvent);
        }
    }
    return events;
}
