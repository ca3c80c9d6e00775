#pragma once
// A file under the test's temporary folder, removed when the test ends.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

class ScratchFile {
public:
    explicit ScratchFile(const std::string& stem) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs of the same test (several build folders) apart.
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." +
                           std::to_string(getpid()) + "." + stem;
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        path = (std::filesystem::path(::testing::TempDir()) / name).string();
        std::filesystem::remove(path);
    }
    ~ScratchFile() { std::filesystem::remove(path); }

    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path; }

    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path;
};
