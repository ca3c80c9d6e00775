#pragma once
// One playable copy of an event.

#include "platform/audio/Result.h"
#include "platform/audio/StudioTypes.h"

#include <cstdint>

namespace FMOD {
namespace detail {
struct Access;
}
namespace Studio {

class EventDescription;

class EventInstance {
public:
    EventInstance() = default; // null
    bool isValid() const;

    // Starts from the beginning, also when already playing. VoiceAllocation when the pool is exhausted.
    Result start();
    // AllowFadeout fades over the event's fade time (state Stopping, then Stopped); Immediate stops now.
    Result stop(StopMode mode);
    Result getPlaybackState(PlaybackState* state) const;
    // A paused instance keeps its place and its state; its fades wait too.
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    // 1 is full, 0 silent; negative or not a number is refused.
    Result setVolume(float volume);
    Result getVolume(float* volume, float* finalVolume) const;
    Result getParameterCount(int* count) const;
    // value: as set; finalValue (may be null): as used, clamped to the parameter's range.
    Result getParameterValueByIndex(int index, float* value, float* finalValue) const;
    // Clamped to the parameter's range; a sample-choosing parameter takes effect at the next start.
    Result setParameterValueByIndex(int index, float value);
    Result getDescription(EventDescription* description) const;
    // Stops the instance at once and invalidates its handle.
    Result release();

private:
    friend struct FMOD::detail::Access;
    std::uint64_t id = 0;
};

} // namespace Studio
} // namespace FMOD
