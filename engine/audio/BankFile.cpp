#include "engine/audio/BankFile.h"

#include "engine/audio/FMODCommon.h"

#include <cstdio>
#include <utility>

BankFile::BankFile(std::string filePath, int flags) : path(std::move(filePath)) {
    std::printf("Loading %s\n", path.c_str());
    FMODCommon::ErrorCheck(FMODCommon::system.loadBankFile(path.c_str(), static_cast<unsigned>(flags), &bank),
                           path);
    // A bank that did not load has no sample data to load: its failure has been reported once already.
    if (bank.isValid()) {
        FMODCommon::ErrorCheck(bank.loadSampleData(), path);
    }
}

BankFile::~BankFile() {
    // After the system's release the bank is gone with it; there is nothing left to unload.
    if (bank.isValid()) {
        FMODCommon::ErrorCheck(bank.unloadSampleData());
        FMODCommon::ErrorCheck(bank.unload());
    }
}

std::type_index BankFile::GetType() {
    static const std::type_index type(typeid(BankFile));
    return type;
}
