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

private:
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    bool canReportLoss = false;
};

} // namespace FMOD
