/*
 * Controls one playing or stopped instance of an event through a handle that holds just an id.
 * Each method finds the instance anew and answers InvalidHandle (isValid: false) when it is gone.
 * Starting, stopping, pausing and releasing are left to the core, while volume and parameter
 * values are written straight into the instance. Those writes must be followed by MarkGainsDirty,
 * which tells the core that the gains no longer match.
 */
#include "platform/audio/EventInstance.h"

#include "platform/audio/EventDescription.h"
#include "platform/audio/detail/Core.h"

#include <algorithm>
#include <cmath>

namespace FMOD::Studio {

using detail::Access;
using detail::Instance;

namespace {

Instance* Object(const EventInstance& instance) {
    return detail::Find<Instance>(Access::IdOf(instance), detail::Kind::Instance);
}

// Follows the instance to its event, the bank and the core, so the instance must still belong to a
// loaded bank.
detail::Core& CoreOf(const Instance& instance) {
    return *instance.description->bank->core;
}

} // namespace

bool EventInstance::isValid() const {
    return Object(*this) != nullptr;
}

Result EventInstance::start() {
    Instance* instance = Object(*this);
    // The core's own result is passed on, so a start can fail on a valid handle too.
    return instance == nullptr ? Result::InvalidHandle : CoreOf(*instance).Start(*instance);
}

Result EventInstance::stop(StopMode mode) {
    Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    // An enum can carry any number through a cast, so values other than the two modes are refused
    // before they reach the core.
    if (mode != StopMode::AllowFadeout && mode != StopMode::Immediate) {
        return Result::InvalidArgument;
    }
    CoreOf(*instance).Stop(*instance, mode);
    return Result::Ok;
}

Result EventInstance::getPlaybackState(PlaybackState* state) const {
    // A dead handle reads as Stopped along with InvalidHandle, so a caller that looks only at the
    // state sees silence.
    if (state == nullptr) {
        return Result::InvalidArgument;
    }
    *state = PlaybackState::Stopped;
    const Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    *state = instance->state;
    return Result::Ok;
}

Result EventInstance::setPaused(bool paused) {
    Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    CoreOf(*instance).SetPaused(*instance, paused);
    return Result::Ok;
}

Result EventInstance::getPaused(bool* paused) const {
    if (paused == nullptr) {
        return Result::InvalidArgument;
    }
    // Unlike the state above, the caller's value is left untouched when the lookup fails.
    const Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    *paused = instance->paused;
    return Result::Ok;
}

Result EventInstance::setVolume(float volume) {
    Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    // Written as a negated test so that NaN, which fails every comparison, is refused with the
    // negative values. Infinity needs its own test; there is no other upper limit.
    if (!(volume >= 0.0f) || std::isinf(volume)) {
        return Result::InvalidArgument;
    }
    // Setting the same volume again, as a caller may do every frame, leaves the gains unmarked.
    if (instance->volume != volume) {
        instance->volume = volume;
        CoreOf(*instance).MarkGainsDirty(*instance);
    }
    return Result::Ok;
}

Result EventInstance::getVolume(float* volume, float* finalVolume) const {
    const Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    if (volume != nullptr) {
        *volume = instance->volume;
    }
    // Only the set volume and the current fade are multiplied: 0.8 at a fade of 0.5 gives 0.4. The
    // event's own volume from the bank is not part of it.
    if (finalVolume != nullptr) {
        *finalVolume = instance->volume * instance->fade;
    }
    return Result::Ok;
}

Result EventInstance::getParameterCount(int* count) const {
    if (count == nullptr) {
        return Result::InvalidArgument;
    }
    *count = 0;
    const Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    *count = static_cast<int>(instance->parameters.size());
    return Result::Ok;
}

Result EventInstance::getParameterValueByIndex(int index, float* value, float* finalValue) const {
    const Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    // Either result pointer may be null, but the index is checked regardless.
    if (index < 0 || index >= static_cast<int>(instance->parameters.size())) {
        return Result::InvalidArgument;
    }
    const float stored = instance->parameters[static_cast<std::size_t>(index)];
    if (value != nullptr) {
        *value = stored;
    }
    if (finalValue != nullptr) {
        *finalValue = stored; // values are clamped when set
    }
    return Result::Ok;
}

Result EventInstance::setParameterValueByIndex(int index, float value) {
    Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    // The limits come from the event's definition and the value goes into the instance's list, so
    // both lists must have the same length and order.
    const auto& parameters = instance->description->definition.parameters;
    // NaN has to be refused here because std::clamp would let it through; infinity is fine and
    // ends at a limit.
    if (index < 0 || index >= static_cast<int>(parameters.size()) || std::isnan(value)) {
        return Result::InvalidArgument;
    }
    const auto& parameter = parameters[static_cast<std::size_t>(index)];
    // In a range of 0 to 1, a value of 1.5 is stored as 1 and the answer is still Ok. The parser
    // guarantees that minimum lies below maximum, as std::clamp requires.
    instance->parameters[static_cast<std::size_t>(index)] =
        std::clamp(value, parameter.minimum, parameter.maximum);
    CoreOf(*instance).MarkGainsDirty(*instance);
    return Result::Ok;
}

Result EventInstance::getDescription(EventDescription* description) const {
    if (description == nullptr) {
        return Result::InvalidArgument;
    }
    *description = EventDescription();
    // The result was reset to a null handle first, so it never names an old event after a failure.
    const Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    *description = Access::Make<EventDescription>(instance->description->id);
    return Result::Ok;
}

Result EventInstance::release() {
    Instance* instance = Object(*this);
    if (instance == nullptr) {
        return Result::InvalidHandle;
    }
    // The core is looked up through the instance before it is destroyed; the pointer must not be
    // used afterwards.
    CoreOf(*instance).DestroyInstance(*instance);
    return Result::Ok;
}

} // namespace FMOD::Studio
