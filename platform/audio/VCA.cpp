/*
 * Lets callers read and set one volume shared by a group of events. The value lives in the
 * looked-up object, so every handle to the group sees the same volume. A change only marks gains
 * as out of date; Core applies it to playing voices in its next update.
 */
#include "platform/audio/VCA.h"

#include "platform/audio/detail/Core.h"

#include <cmath>

namespace FMOD::Studio {

using detail::Access;

namespace {

detail::Vca* Object(const VCA& vca) {
    return detail::Find<detail::Vca>(Access::IdOf(vca), detail::Kind::Vca);
}

} // namespace

bool VCA::isValid() const {
    return Object(*this) != nullptr;
}

Result VCA::getPath(char* path, int size, int* retrieved) const {
    const detail::Vca* vca = Object(*this);
    if (vca == nullptr) {
        return Result::InvalidHandle;
    }
    if (!vca->core->KnowsPath(vca->path)) {
        return Result::NoStrings;
    }
    return detail::CopyText(vca->path, path, size, retrieved);
}

Result VCA::setVolume(float volume) {
    detail::Vca* vca = Object(*this);
    if (vca == nullptr) {
        return Result::InvalidHandle;
    }
    // Written as a negated comparison because NaN compares false and would slip past a test for
    // volume < 0.
    if (!(volume >= 0.0f) || std::isinf(volume)) {
        return Result::InvalidArgument;
    }
    if (vca->volume != volume) {
        vca->volume = volume;
        vca->core->MarkAllGainsDirty();
    }
    return Result::Ok;
}

Result VCA::getVolume(float* volume) const {
    if (volume == nullptr) {
        return Result::InvalidArgument;
    }
    const detail::Vca* vca = Object(*this);
    if (vca == nullptr) {
        return Result::InvalidHandle;
    }
    *volume = vca->volume;
    return Result::Ok;
}

} // namespace FMOD::Studio
