/*
 * Files events into fixed arrays of lists, one list per type, either global or in the entry of the
 * object they concern. AddEvent reaches an object's entry through objectIndex, which maps the
 * object to its position in objectLists, and GetEvents looks it up the same way without creating
 * one. ClearLists frees the events and empties both containers together, since a position left in
 * the index would no longer have an entry behind it.
 */
#include "engine/events/EventSystem.h"

#include "engine/events/Event.h"

namespace {

bool IsKnownType(EventType type) {
    return static_cast<int>(type) >= 0 && static_cast<std::size_t>(type) < kEventTypeCount;
}

void DeleteAll(std::vector<Event*>& events) {
    for (Event* event : events) {
        delete event;
    }
    events.clear();
}

} // namespace

EventSystem& EventSystem::Instance() {
    // Never destroyed: events may be added or cleared by objects torn down at process exit.
    static EventSystem* instance = new EventSystem();
    return *instance;
}

void EventSystem::AddEvent(Event* event, EventType type, GameObject* object) {
    if (event == nullptr) {
        return;
    }
    if (!IsKnownType(type)) {
        delete event;
        return;
    }
    const auto index = static_cast<std::size_t>(type);
    if (object == nullptr) {
        globalLists[index].push_back(event);
        return;
    }
    // The current size is stored as the position only for a new object, so the first object gets 0
    // and the second 1. The entry must be pushed right afterwards to make that position valid.
    auto [found, inserted] = objectIndex.try_emplace(object, objectLists.size());
    if (inserted) {
        objectLists.push_back(ObjectEvents{object, {}});
    }
    objectLists[found->second].lists[index].push_back(event);
}

const EventSystem::EventList& EventSystem::GetEvents(EventType type, GameObject* object) const {
    if (!IsKnownType(type)) {
        return emptyList;
    }
    const auto index = static_cast<std::size_t>(type);
    if (object == nullptr) {
        return globalLists[index];
    }
    const auto found = objectIndex.find(object);
    return found == objectIndex.end() ? emptyList : objectLists[found->second].lists[index];
}

std::vector<GameObject*> EventSystem::ObjectsWithEvents() const {
    std::vector<GameObject*> objects;
    objects.reserve(objectLists.size());
    for (const ObjectEvents& entry : objectLists) {
        objects.push_back(entry.object);
    }
    return objects;
}

void EventSystem::NewFrame() {
    ClearLists();
}

void EventSystem::ClearLists() {
    for (EventList& list : globalLists) {
        DeleteAll(list);
    }
    for (ObjectEvents& entry : objectLists) {
        for (EventList& list : entry.lists) {
            DeleteAll(list);
        }
    }
    objectLists.clear();
    objectIndex.clear();
}

void EventSystem::ResetForTesting() {
    Instance().ClearLists();
}
