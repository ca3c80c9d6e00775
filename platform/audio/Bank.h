#pragma once
// A loaded bank: its events, mixer groups and (for a strings bank) the path list.

#include "platform/audio/Result.h"

#include <cstdint>

namespace FMOD {
namespace detail {
struct Access;
}
namespace Studio {

class EventDescription;

class Bank {
public:
    Bank() = default; // null
    bool isValid() const;

    // Decodes every sample of the bank's events into the output; a sample that fails is reported (file and
    // problem) and its layer stays silent, and the answer is that sample's error.
    Result loadSampleData();
    Result unloadSampleData();
    Result getEventCount(int* count) const;
    // Writes up to capacity descriptions in the bank's order; count receives how many were written.
    Result getEventList(EventDescription* list, int capacity, int* count) const;
    // The strings bank's path list.
    Result getStringCount(int* count) const;
    Result getStringInfo(int index, char* path, int size, int* retrieved) const;
    // Stops and releases the bank's event instances and invalidates its handles.
    Result unload();

private:
    friend struct FMOD::detail::Access;
    std::uint64_t id = 0;
};

} // namespace Studio
} // namespace FMOD
