#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Files made by other tools (exports, recordings) are kept outside the repository, beside it:
// <project root>/../shared/fixtures. They are read from there, never copied into the repository.
std::filesystem::path SharedFixturesFolder();

// The path of one shared fixture, `relative` to that folder; it may not exist.
std::filesystem::path SharedFixture(const std::string& relative);

} // namespace testsupport

// Declares `variable` as the path of the shared fixture `relative`, or skips the running test with a message
// naming the missing file.
#define VELMORA_SHARED_FIXTURE_OR_SKIP(variable, relative)                                                   \
    const std::filesystem::path variable = ::testsupport::SharedFixture(relative);                           \
    if (!std::filesystem::exists(variable))                                                                  \
    GTEST_SKIP() << "shared fixture " << variable.string() << " is absent"
