#pragma once
// The output the studio system plays through. The default opens OpenAL's default device; tests install a
// scripted device (one that fails to open, or reports that it was lost).

#include <cstdint>
#include <string>

namespace FMOD {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output and makes its OpenAL context current. False when there is no output; nothing is
    // left open then.
    virtual bool Open() = 0;
    // Closes what Open opened; harmless when nothing is open.
    virtual void Close() = 0;
    // While open: false once the output has gone away (unplugged, sound server gone).
    virtual bool IsConnected() = 0;
    // A name for messages.
    virtual std::string Name() = 0;
    // While open: how much the output has played since it opened, when it can tell. Fades follow this
    // clock, so they keep step with what is heard even when the mixer runs late.
    virtual bool ReadClock(std::int64_t& nanoseconds) {
        (void)nanoseconds;
        return false;
    }

    // The device used by systems created from now on: the one installed last, or OpenAL's default.
    static AudioDevice& Active();
    // Installs a device the caller keeps alive while it is installed; null restores OpenAL's default.
    static void Install(AudioDevice* device);
};

} // namespace FMOD
