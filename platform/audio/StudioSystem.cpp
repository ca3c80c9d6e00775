/*
 * Implements the public system handles as thin calls into Core. A handle holds just an id, which
 * is looked up again on each call, so copies of a handle share one Core and stop working together
 * once it is released. Calls that hand out an object set the caller's output to a null handle
 * before any later check can fail, so a failure does not leave an old handle there. Release
 * deletes the Core that create allocated.
 */
#include "platform/audio/StudioSystem.h"

#include "platform/audio/Bank.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/VCA.h"
#include "platform/audio/detail/Core.h"

namespace FMOD::Studio {

using detail::Access;
using detail::Core;
using detail::Kind;

namespace {

Core* CoreOf(const System& system) {
    return detail::Find<Core>(Access::IdOf(system), Kind::System);
}

} // namespace

Result System::create(System* system, unsigned headerVersion) {
    if (system == nullptr) {
        return Result::InvalidArgument;
    }
    *system = System();
    // The default argument is compiled into the caller and carries the version of its headers, so
    // a mismatch is caught here before anything is allocated.
    if (headerVersion != kHeaderVersion) {
        return Result::HeaderVersion;
    }
    // The Core is given the device active at this moment and registers itself. It is kept alive by
    // no handle: release() has to delete it.
    Core* core = new Core(AudioDevice::Active());
    *system = Access::Make<System>(core->id);
    return Result::Ok;
}

bool System::isValid() const {
    return CoreOf(*this) != nullptr;
}

Result System::getLowLevelSystem(FMOD::System* lowLevel) const {
    if (lowLevel == nullptr) {
        return Result::InvalidArgument;
    }
    *lowLevel = FMOD::System();
    // The low-level handle reuses this id, so it becomes invalid together with the studio system.
    if (!isValid()) {
        return Result::InvalidHandle;
    }
    *lowLevel = Access::Make<FMOD::System>(id);
    return Result::Ok;
}

Result System::initialize(int maxChannels, unsigned studioFlags, unsigned flags, void* extraDriverData) {
    Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    (void)extraDriverData;
    // Refused before Core is touched, so the system can still be initialized with other flags
    // afterwards.
    if (studioFlags != 0 || flags != 0) {
        return Result::InvalidArgument;
    }
    return core->Initialize(maxChannels);
}

Result System::update() {
    Core* core = CoreOf(*this);
    return core == nullptr ? Result::InvalidHandle : core->Update();
}

Result System::release() {
    Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    // The destructor unloads the banks, closes the output and unregisters the id, so this handle
    // and its copies no longer resolve.
    delete core;
    return Result::Ok;
}

Result System::loadBankFile(const char* filename, unsigned flags, Bank* bank) {
    if (bank == nullptr) {
        return Result::InvalidArgument;
    }
    *bank = Bank();
    Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    if (filename == nullptr || flags != LoadBankNormal) {
        return Result::InvalidArgument;
    }
    if (!core->IsInitialized()) {
        return Result::NotInitialized;
    }
    detail::BankObject* loaded = nullptr;
    const Result result = core->LoadBank(filename, loaded);
    // LoadBank sets this only on full success; otherwise the caller keeps the null handle.
    if (loaded != nullptr) {
        *bank = Access::Make<Bank>(loaded->id);
    }
    return result;
}

Result System::getEvent(const char* path, EventDescription* description) const {
    if (description == nullptr) {
        return Result::InvalidArgument;
    }
    *description = EventDescription();
    const Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    if (path == nullptr) {
        return Result::InvalidArgument;
    }
    if (!core->HasStrings()) {
        return Result::NoStrings;
    }
    // The path must be known and the event must be present in a loaded bank; either one missing
    // gives PathNotFound.
    const detail::Description* found = core->KnowsPath(path) ? core->FindEvent(path) : nullptr;
    if (found == nullptr) {
        return Result::PathNotFound;
    }
    *description = Access::Make<EventDescription>(found->id);
    return Result::Ok;
}

Result System::getVCA(const char* path, VCA* vca) const {
    if (vca == nullptr) {
        return Result::InvalidArgument;
    }
    *vca = VCA();
    const Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    if (path == nullptr) {
        return Result::InvalidArgument;
    }
    if (!core->HasStrings()) {
        return Result::NoStrings;
    }
    const detail::Vca* found = core->KnowsPath(path) ? core->FindVca(path) : nullptr;
    if (found == nullptr) {
        return Result::PathNotFound;
    }
    *vca = Access::Make<VCA>(found->id);
    return Result::Ok;
}

Result System::getVoiceUsage(int* inUse, int* created) const {
    const Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    // Each output is optional: pass null for a count that is not needed.
    if (inUse != nullptr) {
        *inUse = core->VoicesInUse();
    }
    if (created != nullptr) {
        *created = core->VoicesCreated();
    }
    return Result::Ok;
}

Result System::getSampleBytes(std::int64_t* bytes) const {
    const Core* core = CoreOf(*this);
    if (core == nullptr) {
        return Result::InvalidHandle;
    }
    if (bytes == nullptr) {
        return Result::InvalidArgument;
    }
    *bytes = core->SampleBytes();
    return Result::Ok;
}

} // namespace FMOD::Studio

namespace FMOD {

bool System::isValid() const {
    // Looks up the same Kind as the studio handle, since both carry the Core's id.
    return detail::Find<detail::Core>(detail::Access::IdOf(*this), detail::Kind::System) != nullptr;
}

Result System::getVersion(unsigned* version) const {
    if (version == nullptr) {
        return Result::InvalidArgument;
    }
    if (!isValid()) {
        return Result::InvalidHandle;
    }
    *version = kHeaderVersion;
    return Result::Ok;
}

} // namespace FMOD
