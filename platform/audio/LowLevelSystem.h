#pragma once
// The low-level side of a studio system: the layer's version.

#include "platform/audio/Result.h"

#include <cstdint>

namespace FMOD {

namespace detail {
struct Access;
}

// The version of this layer, 0xMMMMmmpp (major, minor, patch); callers pass it to Studio::System::create.
constexpr unsigned kHeaderVersion = 0x00011000;

class System {
public:
    System() = default; // null
    bool isValid() const;
    Result getVersion(unsigned* version) const;

private:
    friend struct detail::Access;
    std::uint64_t id = 0;
};

} // namespace FMOD
