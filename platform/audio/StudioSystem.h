#pragma once
// The studio sound system: loads banks, finds events and mixer groups by path, and plays event instances
// through pooled OpenAL voices. Handles are small values; a default-constructed one is null, and every
// call on a null or released handle answers InvalidHandle. Main thread only: update() once per frame.

#include "platform/audio/LowLevelSystem.h"
#include "platform/audio/Result.h"

#include <cstdint>

namespace FMOD::Studio {

class Bank;
class EventDescription;
class VCA;

class System {
public:
    System() = default; // null

    // A new system, not yet initialized. Fails with HeaderVersion when built against another layer.
    static Result create(System* system, unsigned headerVersion = kHeaderVersion);

    bool isValid() const;
    Result getLowLevelSystem(FMOD::System* lowLevel) const;
    // Opens the output through the active AudioDevice with up to maxChannels voices (at most what the
    // device offers). Without an output the answer is NoOutputDevice and the system works silently:
    // events keep their timelines and states, nothing is heard. The flags are reserved and must be 0.
    Result initialize(int maxChannels, unsigned studioFlags, unsigned flags, void* extraDriverData);
    // Advances fades and timelines, returns finished voices to the pool, and notices a lost output
    // (DeviceReopened or DeviceLost, once per loss). Call once per frame.
    Result update();
    // Unloads every bank, closes the output and invalidates every handle of the system.
    Result release();

    // Loads a bank file (the layer's JSON bank format); sample data is loaded separately.
    Result loadBankFile(const char* filename, unsigned flags, Bank* bank);
    // Needs the strings bank: paths are unknown without it.
    Result getEvent(const char* path, EventDescription* description) const;
    Result getVCA(const char* path, VCA* vca) const;

    // Voices in use and voices made so far (the pool never shrinks while the output stays).
    Result getVoiceUsage(int* inUse, int* created) const;
    // Bytes of decoded sample data held by the output.
    Result getSampleBytes(std::int64_t* bytes) const;

private:
    friend struct FMOD::detail::Access;
    std::uint64_t id = 0;
};

} // namespace FMOD::Studio
