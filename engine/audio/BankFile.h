#pragma once
// One loaded sound bank, an asset of the asset cache (which owns it). Its sample data is loaded with it
// and unloaded with it.

#include "platform/audio/Bank.h"

#include <cstdint>
#include <string>
#include <typeindex>

class BankFile {
public:
    // Prints "Loading <path>" and loads the bank and its sample data; a failure is reported and leaves the
    // bank handle null.
    BankFile(std::string path, int flags);
    BankFile(const BankFile&) = delete;
    BankFile& operator=(const BankFile&) = delete;
    virtual ~BankFile();

    static std::type_index GetType();

    void IncrementEventCount(int n) { eventCount += n; }
    std::int32_t GetEventCount() const { return eventCount; }
    const std::string& GetPath() const { return path; }
    // Null when the bank failed to load or its system is gone.
    FMOD::Studio::Bank& GetBank() { return bank; }
    bool IsLoaded() const { return bank.isValid(); }

private:
    std::string path;
    std::int32_t eventCount = 0;
    FMOD::Studio::Bank bank;
};
