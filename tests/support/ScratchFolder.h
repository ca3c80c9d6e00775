#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder for one test, unique to the process and the object (parallel runs of the same test in other
// build folders or on other displays never share it), under GoogleTest's temporary directory. Removed with
// the object, unless the test failed: then it is kept for inspection and its path is printed.
class ScratchFolder {
public:
    // Named after the running test, with `stem` added when given.
    explicit ScratchFolder(const std::string& stem = "");
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // The path of `relative` inside the folder; creates nothing.
    std::string File(const std::string& relative) const;
    std::string operator/(const std::string& relative) const { return File(relative); }

    // Writes the bytes into `relative`, creating its folders on the way.
    void Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of `relative`; empty when it cannot be read.
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::filesystem::path path;
};

} // namespace testsupport
