#pragma once
// A mixer group: one volume applied to every event routed through it.

#include "platform/audio/Result.h"

#include <cstdint>

namespace FMOD {
namespace detail {
struct Access;
}
namespace Studio {

class VCA {
public:
    VCA() = default; // null
    bool isValid() const;
    // Needs the strings bank; buffer rules as EventDescription::getPath.
    Result getPath(char* path, int size, int* retrieved) const;
    // 1 is full, 0 silences the group's events.
    Result setVolume(float volume);
    Result getVolume(float* volume) const;

private:
    friend struct FMOD::detail::Access;
    std::uint64_t id = 0;
};

} // namespace Studio
} // namespace FMOD
