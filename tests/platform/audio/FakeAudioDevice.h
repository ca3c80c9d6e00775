#pragma once
// A real OpenAL output that a test can make fail to open, or report as lost while open.

#include "platform/audio/OpenALDevice.h"

namespace audiotest {

class FakeAudioDevice : public FMOD::AudioDevice {
public:
    bool Open() override {
        ++opens;
        lost = false;
        return !failOpen && real.Open();
    }
    void Close() override { real.Close(); }
    bool IsConnected() override { return !lost && real.IsConnected(); }
    std::string Name() override { return "the test device"; }
    bool ReadClock(std::int64_t& nanoseconds) override { return real.ReadClock(nanoseconds); }

    bool failOpen = false; // the next Open finds no output
    bool lost = false;     // the open output reports that it has gone
    int opens = 0;

private:
    FMOD::OpenALDevice real;
};

} // namespace audiotest
