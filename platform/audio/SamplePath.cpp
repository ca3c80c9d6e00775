/*
 * Joins a bank's folder with a sample name and checks where the result really leads. The joined
 * path is filled in even when there is a problem, so callers can name the file in messages; they
 * must look at the problem before opening it.
 */
#include "platform/audio/SamplePath.h"

#include <algorithm>
#include <filesystem>

namespace FMOD::detail {
namespace {

namespace fs = std::filesystem;

bool Contains(const fs::path& folder, const fs::path& file) {
    // Compares whole path elements, so /banks does not contain /banks2/a.wav. The folder itself
    // does not count as inside.
    const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

} // namespace

SamplePath ResolveSamplePath(const std::string& folder, const std::string& name) {
    SamplePath result;
    result.file = (fs::path(folder) / name).lexically_normal().string();
    std::error_code error;
    const fs::path realFolder =
        fs::weakly_canonical(folder.empty() ? fs::path(".") : fs::path(folder), error);
    const fs::path realFile = error ? fs::path() : fs::weakly_canonical(result.file, error);
    if (error) {
        result.problem = "the sample's path cannot be resolved (" + error.message() + ")";
    } else if (!Contains(realFolder, realFile)) {
        result.problem =
            "a link leads it to \"" + realFile.string() + "\", outside the bank's folder; refused";
    }
    return result;
}

} // namespace FMOD::detail
