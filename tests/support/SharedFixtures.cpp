#include "tests/support/SharedFixtures.h"

namespace testsupport {

std::filesystem::path SharedFixturesFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(VELMORA_SOURCE_DIR) / ".." / "shared" / "fixtures";
    // Resolved as the file system resolves "..", through a linked project root too.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    return error ? folder : resolved;
}

std::filesystem::path SharedFixture(const std::string& relative) {
    return SharedFixturesFolder() / relative;
}

} // namespace testsupport
