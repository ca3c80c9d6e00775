/*
 * Gives a test its own directory on disk and small helpers to fill and inspect it. The constructor
 * creates the directory under a name taken from the running test, the file helpers resolve their
 * paths against it, and the destructor decides from the test's result whether to delete it.
 */
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {
namespace {

std::string CurrentTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // There is no current test outside a test's run, for example in suite-wide set-up.
    if (test == nullptr) {
        return "suite";
    }
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        // Parameterised and typed tests carry '/' in their names.
        c = (c == '/' || c == ' ') ? '_' : c;
    }
    return name;
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& stem) {
    std::string name = "velmora-" + CurrentTestName() + (stem.empty() ? "" : "." + stem) + "-XXXXXX";
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / name).string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real path.
    // They must stay at the very end of the name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder from " + pattern);
    }
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test != nullptr && test->result() != nullptr && test->result()->Failed()) {
        std::fprintf(stderr, "scratch folder kept: %s\n", path.c_str());
        return;
    }
    // The overload with an error code reports failure without throwing a filesystem error, which
    // would end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::File(const std::string& relative) const {
    // An absolute argument replaces the folder instead of being appended, so pass relative paths
    // only.
    return (path / relative).string();
}

void ScratchFolder::Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ScratchFolder::Read(const std::string& relative) const {
    std::ifstream file(path / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool ScratchFolder::Exists(const std::string& relative) const {
    return std::filesystem::exists(path / relative);
}

} // namespace testsupport
