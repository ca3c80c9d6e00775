#pragma once
// Base of every event filed with the EventSystem. The event system owns each event it is given and frees it
// through this virtual destructor; readers cast an element of a list to the event class of that list.

class Event {
public:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;
};
