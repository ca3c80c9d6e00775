/*
 * Owns an OpenAL output device with its single context, and hands out the AudioDevice that systems
 * use. Open makes the context current, so AL calls made after it reach this device until Close.
 * Both extension lookups happen during Open, and their results decide what IsConnected and
 * ReadClock can answer later.
 */
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace FMOD {

OpenALDevice::~OpenALDevice() {
    Close();
}

bool OpenALDevice::Open() {
    // Drops a device left from an earlier Open, which would otherwise leak when the pointers are
    // overwritten.
    Close();
    device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return false;
    }
    context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        Close();
        return false;
    }
    canReportLoss = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
    readClock = alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE
                    ? alcGetProcAddress(device, "alcGetInteger64vSOFT")
                    : nullptr;
    return true;
}

void OpenALDevice::Close() {
    if (context != nullptr) {
        // A current context must not be destroyed, but a context made current by someone else is
        // left alone.
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device != nullptr) {
        alcCloseDevice(device);
        device = nullptr;
    }
    readClock = nullptr;
}

bool OpenALDevice::ReadClock(std::int64_t& nanoseconds) {
    if (device == nullptr || readClock == nullptr) {
        return false;
    }
    ALCint64SOFT clock = 0;
    reinterpret_cast<LPALCGETINTEGER64VSOFT>(readClock)(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    nanoseconds = clock;
    return true;
}

bool OpenALDevice::IsConnected() {
    if (device == nullptr) {
        return false;
    }
    if (!canReportLoss) {
        return true;
    }
    // Preset to connected, so a query that writes nothing does not count as a loss.
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

std::string OpenALDevice::Name() {
    const ALCchar* name = device != nullptr ? alcGetString(device, ALC_DEVICE_SPECIFIER) : nullptr;
    return name != nullptr ? name : "the default OpenAL device";
}

namespace {

// Not owned. While it is null, Active falls back to the standard device.
AudioDevice* installed = nullptr;

} // namespace

AudioDevice& AudioDevice::Active() {
    if (installed != nullptr) {
        return *installed;
    }
    // Never destroyed: systems may still close it during static destruction.
    static OpenALDevice* standard = new OpenALDevice();
    return *standard;
}

void AudioDevice::Install(AudioDevice* device) {
    installed = device;
}

} // namespace FMOD
