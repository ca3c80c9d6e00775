/*
 * Creates, updates and releases one process-wide studio system held in static handles. Initialize
 * comes before Update. A failed step is only printed, so the steps after it still run.
 */
#include "engine/audio/FMODCommon.h"

#include <cstdio>

FMOD::Studio::System FMODCommon::system;
FMOD::System FMODCommon::lowLevelSystem;
unsigned FMODCommon::version = 0;
void* FMODCommon::extradriverdata = nullptr;

namespace {

constexpr unsigned kHeaderVersion = 0x11000;
constexpr int kVirtualChannels = 1024;

} // namespace

void FMODCommon::Initialize() {
    // A second call starts afresh: the running system is released before create overwrites its
    // handle.
    if (system.isValid()) {
        Shutdown();
    }
    ErrorCheck(FMOD::Studio::System::create(&system, kHeaderVersion));
    ErrorCheck(system.getLowLevelSystem(&lowLevelSystem));
    ErrorCheck(lowLevelSystem.getVersion(&version));
    ErrorCheck(system.initialize(kVirtualChannels, 0, 0, extradriverdata));
}

void FMODCommon::Update() {
    ErrorCheck(system.update());
}

void FMODCommon::Shutdown() {
    if (!system.isValid()) {
        return;
    }
    ErrorCheck(system.release());
    // Default handles replace the released ones, so Initialize can be called again; version keeps
    // its last value.
    system = FMOD::Studio::System();
    lowLevelSystem = FMOD::System();
}

void FMODCommon::ErrorCheck(FMOD_RESULT result) {
    if (result == FMOD::Result::Ok) {
        return;
    }
    std::printf("FMOD error! (%d) %s\n", static_cast<int>(result), FMOD::ResultText(result));
    // Flushed at once, so the message is out even if the program stops soon afterwards.
    std::fflush(stdout);
}

void FMODCommon::ErrorCheck(FMOD_RESULT result, const std::string& path) {
    if (result == FMOD::Result::Ok) {
        return;
    }
    std::printf("FMOD error! (%d) %s\n  path: %s\n", static_cast<int>(result), FMOD::ResultText(result),
                path.c_str());
    std::fflush(stdout);
}
