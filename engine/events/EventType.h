#pragma once
// The event lists of the EventSystem. Collision events are filed per object, animation events globally;
// the other three lists have no producer yet and are kept so that list indices stay stable.

#include <cstddef>

enum EventType : int {
    Collision = 0,
    EventTypeReserved1 = 1,
    Animation = 2,
    EventTypeReserved3 = 3,
    EventTypeReserved4 = 4,
};

inline constexpr std::size_t kEventTypeCount = 5;
