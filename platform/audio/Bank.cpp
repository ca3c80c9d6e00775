/*
 * Answers calls on a bank handle by finding the live bank object behind its id and handing work on
 * or reading the object's lists. The handle holds no pointer, so each method repeats the lookup
 * and answers InvalidHandle (isValid: false) when nothing is found. Loading, unloading and sample
 * data go to the core that the bank object points to.
 */
#include "platform/audio/Bank.h"

#include "platform/audio/EventDescription.h"
#include "platform/audio/detail/Core.h"

namespace FMOD::Studio {

using detail::Access;
using detail::BankObject;

namespace {

BankObject* Object(const Bank& bank) {
    return detail::Find<BankObject>(Access::IdOf(bank), detail::Kind::Bank);
}

} // namespace

bool Bank::isValid() const {
    return Object(*this) != nullptr;
}

Result Bank::loadSampleData() {
    BankObject* bank = Object(*this);
    return bank == nullptr ? Result::InvalidHandle : bank->core->SetBankSampleData(*bank, true);
}

Result Bank::unloadSampleData() {
    BankObject* bank = Object(*this);
    return bank == nullptr ? Result::InvalidHandle : bank->core->SetBankSampleData(*bank, false);
}

Result Bank::getEventCount(int* count) const {
    // Tested before the handle, so a null count answers InvalidArgument even on a dead handle.
    if (count == nullptr) {
        return Result::InvalidArgument;
    }
    *count = 0;
    const BankObject* bank = Object(*this);
    if (bank == nullptr) {
        return Result::InvalidHandle;
    }
    *count = static_cast<int>(bank->events.size());
    return Result::Ok;
}

Result Bank::getEventList(EventDescription* list, int capacity, int* count) const {
    if (count != nullptr) {
        *count = 0;
    }
    const BankObject* bank = Object(*this);
    if (bank == nullptr) {
        return Result::InvalidHandle;
    }
    // A capacity of 0 passes and writes nothing, but a null list is refused even then.
    if (list == nullptr || capacity < 0) {
        return Result::InvalidArgument;
    }
    int written = 0;
    for (const auto& description : bank->events) {
        // With 5 events and a capacity of 3, the loop stops at written 3, count receives 3 and the
        // answer is still Ok; getEventCount tells the full number.
        if (written == capacity) {
            break;
        }
        list[written++] = Access::Make<EventDescription>(description->id);
    }
    if (count != nullptr) {
        *count = written;
    }
    return Result::Ok;
}

Result Bank::getStringCount(int* count) const {
    if (count == nullptr) {
        return Result::InvalidArgument;
    }
    *count = 0;
    const BankObject* bank = Object(*this);
    if (bank == nullptr) {
        return Result::InvalidHandle;
    }
    *count = static_cast<int>(bank->strings.size());
    return Result::Ok;
}

Result Bank::getStringInfo(int index, char* path, int size, int* retrieved) const {
    const BankObject* bank = Object(*this);
    if (bank == nullptr) {
        return Result::InvalidHandle;
    }
    // Also refuses index 0 when the bank has no strings.
    if (index < 0 || index >= static_cast<int>(bank->strings.size())) {
        return Result::InvalidArgument;
    }
    return detail::CopyText(bank->strings[static_cast<std::size_t>(index)], path, size, retrieved);
}

Result Bank::unload() {
    BankObject* bank = Object(*this);
    if (bank == nullptr) {
        return Result::InvalidHandle;
    }
    // The core is reached through the bank being unloaded, so this must stay the last use of the
    // pointer.
    bank->core->UnloadBank(*bank);
    return Result::Ok;
}

} // namespace FMOD::Studio
