#pragma once
// One event of a loaded bank: what plays, whether it loops, its parameters; makes instances.

#include "platform/audio/Result.h"

#include <cstdint>

namespace FMOD {
namespace detail {
struct Access;
}
namespace Studio {

class EventInstance;

class EventDescription {
public:
    EventDescription() = default; // null
    bool isValid() const;

    // Needs the strings bank. Writes at most size characters with the terminating zero; retrieved (may be
    // null) receives the full length with the zero; a path that does not fit answers Truncated.
    Result getPath(char* path, int size, int* retrieved) const;
    // A one-shot stops by itself; a looping event plays until stopped.
    Result isOneshot(bool* oneshot) const;
    Result getParameterCount(int* count) const;
    Result getInstanceCount(int* count) const;
    // The new instance is stopped, with every parameter at its default. Loads the sample data if needed.
    Result createInstance(EventInstance* instance);
    Result releaseAllInstances();
    Result loadSampleData();
    Result unloadSampleData();

private:
    friend struct FMOD::detail::Access;
    std::uint64_t id = 0;
};

} // namespace Studio
} // namespace FMOD
