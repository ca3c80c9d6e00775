#pragma once
// The per-frame event store: events live from AddEvent until the next NewFrame, which the engine calls at
// the start of every frame. The store owns every event it is given; pointers to events must not be kept
// across frames.

#include "engine/events/EventType.h"

#include <array>
#include <unordered_map>
#include <vector>

class Event;
class GameObject;

class EventSystem {
public:
    using EventList = std::vector<Event*>;

    // The single instance, created on first use with empty lists.
    static EventSystem& Instance();

    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Takes ownership of the event. With an object the event joins that object's list of the type, without
    // one (null) the global list of the type. A null event, or a type outside the enumeration, is dropped
    // (and such an event freed).
    void AddEvent(Event* event, EventType type, GameObject* object);
    // The global list of the type for a null object; otherwise the object's list, or an empty list when the
    // object received no event of any type this frame. Valid until the next AddEvent or NewFrame.
    const EventList& GetEvents(EventType type, GameObject* object) const;
    // Objects that received events this frame, in order of their first event.
    std::vector<GameObject*> ObjectsWithEvents() const;

    // Frees every event and forgets every object.
    void NewFrame();

    // Frees every event. For the process-wide reset used by test fixtures.
    static void ResetForTesting();

private:
    EventSystem() = default;
    ~EventSystem() = default;

    struct ObjectEvents {
        GameObject* object = nullptr;
        std::array<EventList, kEventTypeCount> lists;
    };

    void ClearLists();

    std::array<EventList, kEventTypeCount> globalLists;
    // One entry per object in order of its first event; the index finds an object's entry quickly.
    std::vector<ObjectEvents> objectLists;
    std::unordered_map<const GameObject*, std::size_t> objectIndex;
    const EventList emptyList;
};
