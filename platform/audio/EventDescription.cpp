/*
 * Answers calls on an event handle by finding the loaded event behind its id, then reading its
 * parsed definition or asking the core of its bank to act. Each method looks the event up anew and
 * answers InvalidHandle (isValid: false) when it is not found. Methods with a required result
 * pointer test that pointer first and reset the result before the lookup, so a failed lookup
 * leaves zero, false or a null handle.
 */
#include "platform/audio/EventDescription.h"

#include "platform/audio/EventInstance.h"
#include "platform/audio/detail/Core.h"

namespace FMOD::Studio {

using detail::Access;
using detail::Description;

namespace {

Description* Object(const EventDescription& description) {
    return detail::Find<Description>(Access::IdOf(description), detail::Kind::Description);
}

} // namespace

bool EventDescription::isValid() const {
    return Object(*this) != nullptr;
}

Result EventDescription::getPath(char* path, int size, int* retrieved) const {
    const Description* description = Object(*this);
    if (description == nullptr) {
        return Result::InvalidHandle;
    }
    // The definition always holds the path, but it is given out only when the core knows it from a
    // strings list; otherwise the answer is NoStrings.
    if (!description->bank->core->KnowsPath(description->definition.path)) {
        return Result::NoStrings;
    }
    return detail::CopyText(description->definition.path, path, size, retrieved);
}

Result EventDescription::isOneshot(bool* oneshot) const {
    if (oneshot == nullptr) {
        return Result::InvalidArgument;
    }
    *oneshot = false;
    const Description* description = Object(*this);
    if (description == nullptr) {
        return Result::InvalidHandle;
    }
    *oneshot = !description->definition.loop;
    return Result::Ok;
}

Result EventDescription::getParameterCount(int* count) const {
    if (count == nullptr) {
        return Result::InvalidArgument;
    }
    *count = 0;
    const Description* description = Object(*this);
    if (description == nullptr) {
        return Result::InvalidHandle;
    }
    *count = static_cast<int>(description->definition.parameters.size());
    return Result::Ok;
}

Result EventDescription::getInstanceCount(int* count) const {
    if (count == nullptr) {
        return Result::InvalidArgument;
    }
    *count = 0;
    const Description* description = Object(*this);
    if (description == nullptr) {
        return Result::InvalidHandle;
    }
    *count = static_cast<int>(description->instances.size());
    return Result::Ok;
}

Result EventDescription::createInstance(EventInstance* instance) {
    if (instance == nullptr) {
        return Result::InvalidArgument;
    }
    *instance = EventInstance();
    // The caller's handle is already null at this point, so a failure cannot leave it naming an
    // earlier instance.
    Description* description = Object(*this);
    if (description == nullptr) {
        return Result::InvalidHandle;
    }
    *instance = Access::Make<EventInstance>(description->bank->core->CreateInstance(*description)->id);
    return Result::Ok;
}

Result EventDescription::releaseAllInstances() {
    Description* description = Object(*this);
    if (description == nullptr) {
        return Result::InvalidHandle;
    }
    // Relies on DestroyInstance removing the instance from this list; the list is tested afresh
    // each round because it shrinks inside the loop. Taking the last one avoids holding an
    // iterator across that change.
    while (!description->instances.empty()) {
        description->bank->core->DestroyInstance(*description->instances.back());
    }
    return Result::Ok;
}

Result EventDescription::loadSampleData() {
    Description* description = Object(*this);
    // Passes a step of +1, which unloadSampleData answers with -1, where a bank passes a plain on
    // or off.
    return description == nullptr ? Result::InvalidHandle
                                  : description->bank->core->SetDescriptionSampleData(*description, +1);
}

Result EventDescription::unloadSampleData() {
    Description* description = Object(*this);
    return description == nullptr ? Result::InvalidHandle
                                  : description->bank->core->SetDescriptionSampleData(*description, -1);
}

} // namespace FMOD::Studio
