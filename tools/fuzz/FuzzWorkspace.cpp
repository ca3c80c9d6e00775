/*
 * Gives the harnesses one scratch folder per process, plain file writing and reading, and a way to
 * stop on a broken invariant. The folder is made by the first call of Workspace, directly or
 * through WriteInput, and its removal hangs on the destructor of a static object. Fail aborts,
 * which runs no such destructors, so the folder then stays on disk.
 */
#include "tools/fuzz/FuzzWorkspace.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzzing {
namespace {

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so on success the pattern itself is the
        // folder's path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot create a scratch folder from " + pattern);
        }
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

const std::filesystem::path& Workspace() {
    static const Folder folder;
    return folder.path;
}

std::string WriteInput(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Workspace() / relative;
    std::filesystem::create_directories(file.parent_path());
    // Names are reused from input to input; without truncation a shorter input could keep the tail
    // of a longer one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzing
