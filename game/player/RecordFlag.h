#pragma once
// A switch in a script record that older scenes store as a number and newer ones as a JSON boolean.

#include "engine/serialization/Deserializer.h"

#include <string>

// True for a JSON true and for any integer but 0; false for false, 0 and a missing key. The reader gives
// -1 for a missing key, a boolean and a non-integer alike, so a stored -1 also reads as false.
inline bool ReadRecordFlag(const Deserializer& deserializer, const std::string& key) {
    if (deserializer.GetBoolProperty(key)) {
        return true;
    }
    const int number = deserializer.GetIntProperty(key);
    return number != 0 && number != -1;
}
