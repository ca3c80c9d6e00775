#pragma once
// OpenAL's default output device with one context. Loss is detected through the ALC_EXT_disconnect
// extension; without it the device is taken to stay connected.

#include "platform/audio/AudioDevice.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace FMOD {

class OpenALDevice : public AudioDevice {
public:
    OpenALDevice() = default;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;
    ~OpenALDevice() override;

    bool Open() override;
    void Close() override;
    bool IsConnected() override;
    std::string Name() override;
    bool ReadClock(std::int64_t& nanoseconds) override;

private:
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    bool canReportLoss = false;
    void* readClock = nullptr; // alcGetInteger64vSOFT, when the device has ALC_SOFT_device_clock
};

} // namespace FMOD
