#pragma once
// One file in a scratch folder of the running test (tests/support/ScratchFolder.h), removed with it.

#include "tests/support/ScratchFolder.h"

#include <string>

class ScratchFile {
public:
    explicit ScratchFile(const std::string& stem) : folder(stem), path(folder.File(stem)) {}

    const std::string& Path() const { return path; }
    void Write(const std::string& text) const { folder.Write(stem(), text); }
    std::string Read() const { return folder.Read(stem()); }

private:
    std::string stem() const { return path.substr(path.find_last_of('/') + 1); }

    testsupport::ScratchFolder folder;
    std::string path;
};
