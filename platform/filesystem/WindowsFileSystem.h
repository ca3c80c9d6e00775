#pragma once
// File and path operations used by the data files, the engine constructor and the asset cache, built on
// std::filesystem and POSIX. Both "/" and "\" are accepted as directory separators in every path given
// here (a project written on another system still resolves); results use "/". None of them throws or
// writes a message: a failure gives the empty or false result documented with each operation.

#include <string>
#include <vector>

class WindowsFileSystem {
public:
    // Copies source over destination (replacing it). A source inside an "Art" or "Audio" folder is first
    // rebased onto the destination's "trunk/" tree when only the destination carries a drive name.
    static void CopyAFile(const std::string& source, const std::string& destination);
    // Renames source to destination, replacing it, and returns once the file and both directories are
    // flushed to disk. Across file systems the file is copied, flushed, and the source removed.
    static void MoveAFile(const std::string& source, const std::string& destination);
    // True when the path names an existing file or directory.
    static bool FileExists(const std::string& path);
    // The path made absolute against the working directory and normalised; empty when that fails or the
    // result would exceed 260 characters.
    static std::string GetAbsolutePath(const std::string& path);
    // The relative path from the directory `from` to `to`, both made absolute first; it starts with "."
    // or "..". Empty when no relative path exists.
    static std::string GetRelativePath(const std::string& from, const std::string& to);
    // directory + "/" + name for every entry that is not a directory, in the order the system lists them.
    static std::vector<std::string> GetFilesInDirectory(const std::string& directory);
    // directory + "/" + name for every entry that is a directory, "." and ".." included.
    static std::vector<std::string> GetDirectoriesInDirectory(const std::string& directory);
    // The whole file, byte for byte, except that a carriage return directly before a line feed is dropped.
    // Empty when the file cannot be opened.
    static std::string GetFileContents(const std::string& path);
    // For a path naming a readable file (not a directory) that contains a separator: everything before the
    // last separator. Otherwise the path unchanged.
    static std::string GetPathOf(const std::string& path);

    // The path as this system opens it: every "\" becomes "/". Every reader and writer of a project file
    // opens its path through this, so a name that passes FileExists also opens.
    static std::string ToNativePath(std::string path);
    // Everything before the last "/" or "\"; the whole path when it has none. Touches no file.
    static std::string CutBeforeLastSeparator(const std::string& path);
    // Flushes a file's content to disk. False when it cannot be opened or flushed.
    static bool FlushToDisk(const std::string& path);
};
