/*
 * Performs file and path operations on std::filesystem and POSIX calls, reporting failure as an
 * empty or false result, or silently where nothing is returned. Paths go through ToNativePath
 * before the system sees them; converting one twice changes nothing, so methods can pass converted
 * paths to each other. No state is kept between calls, but the order of steps inside MoveAFile
 * decides what survives a crash.
 */
#include "platform/filesystem/WindowsFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Compared with the length in bytes: 260 still passes, 261 makes GetAbsolutePath return an empty
// string.
constexpr std::size_t maximumPathLength = 260;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string ToNative(std::string path) {
    return WindowsFileSystem::ToNativePath(std::move(path));
}

bool IsDirectory(const std::string& nativePath) {
    struct stat info {};
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens read-only and fsyncs; directories too (that makes a rename inside them durable).
bool SyncPath(const std::string& nativePath) {
    const int descriptor = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    int result = 0;
    // A signal can interrupt fsync, so EINTR repeats the call; any other error ends the loop and
    // gives false.
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    ::close(descriptor);
    return result == 0;
}

std::string DirectoryOf(const std::string& nativePath) {
    const std::string parent = fs::path(nativePath).parent_path().string();
    // A bare name such as "save.txt" has no parent part; "." lets the working directory be opened
    // and flushed instead.
    return parent.empty() ? std::string(".") : parent;
}

bool CopyNative(const std::string& source, const std::string& destination) {
    std::error_code error;
    return fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
}

// The source rebased onto the destination's "trunk/" tree, for art and audio copied from a work tree
// into a drive-rooted one.
std::string RebasedSource(const std::string& source, const std::string& destination) {
    const bool applies =
        destination.find("C:") != std::string::npos && source.find("C:") == std::string::npos &&
        destination.find("trunk/") != std::string::npos &&
        (source.find("Art") != std::string::npos || source.find("Audio") != std::string::npos);
    if (!applies) {
        return source;
    }
    // With source "work/Art/a.png" and destination "C:/game/trunk/Build/a.png", trunkEnd is 8 + 6
    // = 14 and the result is "C:/game/trunk/Art/a.png". "Audio" is searched for only when "Art"
    // occurs nowhere in the source.
    const std::size_t trunkEnd = destination.find("trunk/") + std::string("trunk/").size();
    std::size_t folder = source.find("Art");
    if (folder == std::string::npos) {
        folder = source.find("Audio");
    }
    return destination.substr(0, trunkEnd) + source.substr(folder);
}

fs::path AbsoluteNormal(const std::string& path, std::error_code& error) {
    const fs::path absolute = fs::absolute(ToNative(path), error);
    // Works on the text alone: "/a/../b" becomes "/b" without a look at the disk, so symbolic
    // links stay unresolved.
    return error ? fs::path() : absolute.lexically_normal();
}

enum class EntryKind { File, Directory };

std::vector<std::string> ListEntries(const std::string& directory, EntryKind wanted) {
    std::vector<std::string> paths;
    const std::string native = ToNative(directory);
    DIR* stream = ::opendir(native.c_str());
    if (stream == nullptr) {
        return paths;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        // Some file systems leave d_type unknown, and a link reports itself rather than its
        // target, so both need a stat. A link to a directory is therefore listed as a directory, a
        // broken link as a file.
        const bool isDirectory =
            entry->d_type == DT_DIR ||
            ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) && IsDirectory(native + "/" + name));
        if (isDirectory == (wanted == EntryKind::Directory)) {
            paths.push_back(directory + "/" + name);
        }
    }
    ::closedir(stream);
    return paths;
}

// Drops every carriage return that directly precedes a line feed.
std::string DropCarriageReturns(const std::string& raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only the return next to the line feed goes: "a\r\r\nb" becomes "a\r\nb". A return that
        // ends the text stays.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            continue;
        }
        text.push_back(raw[i]);
    }
    return text;
}

} // namespace

void WindowsFileSystem::CopyAFile(const std::string& source, const std::string& destination) {
    CopyNative(ToNative(RebasedSource(source, destination)), ToNative(destination));
}

void WindowsFileSystem::MoveAFile(const std::string& source, const std::string& destination) {
    const std::string from = ToNative(source);
    const std::string to = ToNative(destination);
    if (!FileExists(from)) {
        return;
    }
    // The content is flushed before the rename; otherwise a crash could leave the new name on disk
    // with its data missing.
    SyncPath(from);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // EXDEV means the two paths lie on different file systems, where rename cannot work. The
        // source is unlinked only after the copy has been made and flushed, so a failure in either
        // step leaves it in place.
        if (errno != EXDEV || !CopyNative(from, to) || !SyncPath(to)) {
            return;
        }
        ::unlink(from.c_str());
    }
    SyncPath(to);
    SyncPath(DirectoryOf(to));
    // Within one directory the flush above already covers both the new and the removed name.
    if (DirectoryOf(from) != DirectoryOf(to)) {
        SyncPath(DirectoryOf(from));
    }
}

bool WindowsFileSystem::FileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    return fs::exists(ToNative(path), error);
}

std::string WindowsFileSystem::GetAbsolutePath(const std::string& path) {
    std::error_code error;
    const std::string absolute = AbsoluteNormal(path, error).string();
    if (error || absolute.size() > maximumPathLength) {
        return {};
    }
    return absolute;
}

std::string WindowsFileSystem::GetRelativePath(const std::string& from, const std::string& to) {
    std::error_code fromError;
    std::error_code toError;
    const fs::path base = AbsoluteNormal(from, fromError);
    const fs::path target = AbsoluteNormal(to, toError);
    if (fromError || toError) {
        return {};
    }
    const fs::path relative = target.lexically_relative(base);
    if (relative.empty()) {
        return {};
    }
    const std::string text = relative.string();
    // From "/a/b", the target "/a/d" gives "../d" and is returned as it is, while "/a/b/c.txt"
    // gives "c.txt" and becomes "./c.txt". Testing for "../" with its slash keeps a file named
    // "..x" from passing as a parent step.
    if (text == "." || text == ".." || text.starts_with("../") || text.starts_with("./")) {
        return text;
    }
    return "./" + text;
}

std::vector<std::string> WindowsFileSystem::GetFilesInDirectory(const std::string& directory) {
    return ListEntries(directory, EntryKind::File);
}

std::vector<std::string> WindowsFileSystem::GetDirectoriesInDirectory(const std::string& directory) {
    return ListEntries(directory, EntryKind::Directory);
}

std::string WindowsFileSystem::GetFileContents(const std::string& path) {
    const std::string native = ToNative(path);
    // A directory can be opened read-only like a file, so is_open alone would not rule it out.
    if (native.empty() || IsDirectory(native)) {
        return {};
    }
    std::ifstream file(native, std::ios::binary);
    if (!file.is_open()) {
        return {};
    }
    const std::string raw{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DropCarriageReturns(raw);
}

std::string WindowsFileSystem::GetPathOf(const std::string& path) {
    const auto separator = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    if (separator == path.rend()) {
        return path;
    }
    const std::string native = ToNative(path);
    if (IsDirectory(native) || !std::ifstream(native, std::ios::binary).is_open()) {
        return path;
    }
    return CutBeforeLastSeparator(path);
}

std::string WindowsFileSystem::CutBeforeLastSeparator(const std::string& path) {
    const std::size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(0, last);
}

bool WindowsFileSystem::FlushToDisk(const std::string& path) {
    return SyncPath(ToNative(path));
}

std::string WindowsFileSystem::ToNativePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
