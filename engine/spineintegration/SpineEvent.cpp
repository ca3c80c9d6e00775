/*
 * Turns runtime callbacks into engine events: SpineEventCatcher translates the kind, extracts the
 * names and passes them to SpineEventCreate, which files the event.
 */
#include "engine/spineintegration/SpineEvent.h"

#include "engine/events/EventSystem.h"
#include "spine/Animation.h"
#include "spine/Event.h"
#include "spine/EventData.h"

#include <utility>

SpineEvent::SpineEvent(SpineEType kind, std::string animationName, std::string eventName)
    : kind(kind), animationName(std::move(animationName)), eventName(std::move(eventName)) {}

SpineEType SpineETypeOf(int runtimeType) {
    // Checked before the cast so that only declared kinds result: 5 gives UserEvent, while 6 and
    // -1 give Unknown.
    if (runtimeType < 0 || runtimeType > static_cast<int>(SpineEType::UserEvent)) {
        return SpineEType::Unknown;
    }
    return static_cast<SpineEType>(runtimeType);
}

void SpineEventCatcher(spAnimationState* /*state*/, spEventType type, spTrackEntry* entry, spEvent* event) {
    const SpineEType kind = SpineETypeOf(static_cast<int>(type));
    std::string eventName;
    if (kind == SpineEType::UserEvent && event != nullptr && event->data != nullptr &&
        event->data->name != nullptr) {
        // Copied into a string, so the filed event does not depend on runtime memory after the
        // callback returns.
        eventName = event->data->name;
    }
    std::string animationName;
    // A missing entry or name leaves the string empty; the event is still filed.
    if (entry != nullptr && entry->animation != nullptr && entry->animation->name != nullptr) {
        animationName = entry->animation->name;
    }
    SpineEventCreate(kind, std::move(animationName), std::move(eventName));
}

void SpineEventCreate(SpineEType kind, std::string animationName, std::string eventName) {
    EventSystem::Instance().AddEvent(new SpineEvent(kind, std::move(animationName), std::move(eventName)),
                                     Animation, nullptr);
}
