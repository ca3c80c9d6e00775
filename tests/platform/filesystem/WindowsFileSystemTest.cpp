/*
 * Checks the static path and file functions of WindowsFileSystem: cutting, relating and
 * normalising paths, then reading, listing, moving and copying files. Tests that write to disk do
 * so in a ScratchFolder of their own, and build the expected paths from that folder's path. Tests
 * with many inputs loop over a local table of cases and print the input or a label on a mismatch.
 * Expected values for relative inputs are built from the current directory, so the program can be
 * started from anywhere.
 */
#include "platform/filesystem/WindowsFileSystem.h"

#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes the list by value so it can sort its own copy. The listing tests compare whole vectors,
// and sorting first keeps them independent of the order in which the folder is read.
std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(WindowsFileSystemTest, CutBeforeLastSeparatorAcceptsBothSeparators) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // The last separator of either kind decides: "a/b\\c" is cut at the backslash and keeps its
    // earlier slash. Without a separator the input comes back whole, while "/game.conf" is cut at
    // index 0 and leaves an empty string.
    const Case cases[] = {
        {"Game/game.conf", "Game"},
        {"Game\\game.conf", "Game"},
        {"a/b\\c", "a/b"},
        {"a\\b/c", "a\\b"},
        {"game.conf", "game.conf"},
        {"./demo/game.conf", "./demo"},
        {"/game.conf", ""},
        {"", ""},
        {"a/", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsFileSystem::CutBeforeLastSeparator(c.path), c.expected) << c.path;
    }
}

TEST(WindowsFileSystemTest, GetPathOfCutsOnlyForReadableFiles) {
    testsupport::ScratchFolder dir;
    dir.Write("Game/game.conf", "Meadow\n");
    std::filesystem::create_directories(dir / "Game/Sub");
    struct Case {
        std::string path;
        std::string expected;
    };
    // A path that is not a readable file must come back unchanged, even when it contains
    // separators that could be cut. The second case mixes separators, and its cut at the backslash
    // must still leave a path equal to the plain folder.
    const Case cases[] = {
        {dir / "Game/game.conf", dir / "Game"},
        {dir.Path().string() + "/Game\\game.conf", dir / "Game"},
        {dir / "Game/missing.conf", dir / "Game/missing.conf"},
        {dir / "Game/Sub", dir / "Game/Sub"}, // a directory is not a file
        {".", "."},
        {"no-separator-and-missing", "no-separator-and-missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsFileSystem::GetPathOf(c.path), c.expected) << c.path;
    }
}

TEST(WindowsFileSystemTest, FileExistsForFilesAndDirectoriesWithEitherSeparator) {
    testsupport::ScratchFolder dir;
    dir.Write("Game/game.conf", "x");
    struct Case {
        std::string path;
        bool expected;
    };
    // On a system where a backslash is an ordinary character in file names, the second case can
    // hold only if the separators are converted before the lookup.
    const Case cases[] = {
        {dir / "Game/game.conf", true},
        {dir.Path().string() + "\\Game\\game.conf", true},
        {dir / "Game", true},
        {dir / "Game/other.conf", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsFileSystem::FileExists(c.path), c.expected) << c.path;
    }
}

TEST(WindowsFileSystemTest, GetRelativePathStartsWithADotAndUsesForwardSlashes) {
    testsupport::ScratchFolder dir;
    const std::string root = dir.Path().string();
    struct Case {
        std::string from;
        std::string to;
        std::string expected;
    };
    // Nothing is written below the root, so the results must follow from the path text. From
    // root/work to root/Game/game.conf is one level up and then down, giving "../Game/game.conf";
    // a target below the start gets "./" instead. In the last case "x/.." cancels out and the
    // trailing slash of the start adds no level.
    const Case cases[] = {
        {root, root + "/Game/game.conf", "./Game/game.conf"},
        {root + "/work", root + "/Game/game.conf", "../Game/game.conf"},
        {root + "/a/b", root, "../.."},
        {root, root, "."},
        {root + "\\work", root + "\\Game\\game.conf", "../Game/game.conf"},
        {root + "/work/", root + "/work/./x/../game.conf", "./game.conf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsFileSystem::GetRelativePath(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(WindowsFileSystemTest, GetRelativePathFromTheWorkingDirectory) {
    const std::string cwd = fs::current_path().string();
    // A relative target is resolved against the working directory, so this call and the next,
    // which spells out the same file in full, must agree.
    EXPECT_EQ(WindowsFileSystem::GetRelativePath(".", "demo/game.conf"), "./demo/game.conf");
    EXPECT_EQ(WindowsFileSystem::GetRelativePath(".", cwd + "/demo/game.conf"), "./demo/game.conf");
    EXPECT_EQ(WindowsFileSystem::GetRelativePath(".", "../Game/game.conf"), "../Game/game.conf");
}

TEST(WindowsFileSystemTest, GetAbsolutePathNormalisesAndRefusesOverlongResults) {
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(WindowsFileSystem::GetAbsolutePath("a/./b/../c.txt"), cwd + "/a/c.txt");
    EXPECT_EQ(WindowsFileSystem::GetAbsolutePath("a\\c.txt"), cwd + "/a/c.txt");
    EXPECT_EQ(WindowsFileSystem::GetAbsolutePath("/x/y"), "/x/y");
    // The leading slash counts: 1 + 260 = 261 characters are refused with an empty string, while 1
    // + 259 = 260 on the next line still pass.
    EXPECT_EQ(WindowsFileSystem::GetAbsolutePath("/" + std::string(260, 'n')), "");
    EXPECT_EQ(WindowsFileSystem::GetAbsolutePath("/" + std::string(259, 'n')), "/" + std::string(259, 'n'));
}

TEST(WindowsFileSystemTest, GetFileContentsIsBinarySafeAndDropsOnlyCarriageReturnsBeforeLineFeeds) {
    testsupport::ScratchFolder dir;
    struct Case {
        const char* label;
        std::string bytes;
        std::string expected;
    };
    // The strings with nul bytes need their explicit lengths, 6 and 5, because construction from a
    // plain literal would stop at the first nul. In "a\r\r\n" just the second carriage return
    // stands directly before the line feed, so one is dropped and the resulting "\r\n" is not
    // reduced again.
    const Case cases[] = {
        {"plain", "Meadow\nGrove", "Meadow\nGrove"},
        {"crlf line breaks", "Meadow\r\nGrove\r\n", "Meadow\nGrove\n"},
        {"lone carriage return kept", "a\rb", "a\rb"},
        {"carriage return at the end kept", "a\r", "a\r"},
        {"double carriage return keeps one", "a\r\r\n", "a\r\n"},
        {"nul bytes", std::string("a\0b\0\r\n", 6), std::string("a\0b\0\n", 5)},
        {"invalid utf-8", "\xff\xfe\xc3(\x80", "\xff\xfe\xc3(\x80"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same name is reused for each case, so the write has to replace the earlier bytes,
        // above all for the empty case at the end.
        dir.Write("file.bin", c.bytes);
        EXPECT_EQ(WindowsFileSystem::GetFileContents(dir / "file.bin"), c.expected);
    }
    // A missing file and a directory both read as an empty string, so a caller cannot tell them
    // from an empty file by the result.
    EXPECT_EQ(WindowsFileSystem::GetFileContents(dir / "missing.bin"), "");
    EXPECT_EQ(WindowsFileSystem::GetFileContents(dir.Path().string()), "");
}

TEST(WindowsFileSystemTest, ListsFilesAndDirectoriesSeparately) {
    testsupport::ScratchFolder dir;
    dir.Write("a.txt", "a");
    dir.Write("b.png", "b");
    dir.Write("Sub/inner.txt", "c");
    fs::create_directories(dir / "Empty");

    // Sub/inner.txt must not appear: the listing stays in the one folder and does not descend.
    EXPECT_EQ(Sorted(WindowsFileSystem::GetFilesInDirectory(dir.Path().string())),
              (std::vector<std::string>{dir / "a.txt", dir / "b.png"}));
    // The entries "." and ".." belong to the result, so even an empty folder lists two
    // directories. Code that walks down a tree with this function has to skip them or it will not
    // end.
    EXPECT_EQ(Sorted(WindowsFileSystem::GetDirectoriesInDirectory(dir.Path().string())),
              (std::vector<std::string>{dir / ".", dir / "..", dir / "Empty", dir / "Sub"}));
    EXPECT_EQ(Sorted(WindowsFileSystem::GetDirectoriesInDirectory(dir / "Empty")),
              (std::vector<std::string>{dir / "Empty/.", dir / "Empty/.."}));
    EXPECT_TRUE(WindowsFileSystem::GetFilesInDirectory(dir / "Empty").empty());
    EXPECT_TRUE(WindowsFileSystem::GetFilesInDirectory(dir / "missing").empty());
    EXPECT_TRUE(WindowsFileSystem::GetDirectoriesInDirectory(dir / "missing").empty());
}

TEST(WindowsFileSystemTest, MoveAFileReplacesTheDestination) {
    testsupport::ScratchFolder dir;
    dir.Write("new.scene", "new text");
    dir.Write("Scenes/old.scene", "old text");

    WindowsFileSystem::MoveAFile(dir / "new.scene", dir / "Scenes/old.scene");

    EXPECT_FALSE(dir.Exists("new.scene"));
    EXPECT_EQ(dir.Read("Scenes/old.scene"), "new text");

    // A move whose source is missing must leave the existing destination as it was, not remove it
    // first.
    WindowsFileSystem::MoveAFile(dir / "missing", dir / "Scenes/old.scene");
    EXPECT_EQ(dir.Read("Scenes/old.scene"), "new text");
}

TEST(WindowsFileSystemTest, CopyAFileReplacesTheDestinationAndKeepsTheSource) {
    testsupport::ScratchFolder dir;
    // Length 8 covers "bytes", the nul, the carriage return and the line feed. Unlike
    // GetFileContents, the copy must keep the carriage return.
    dir.Write("source.txt", std::string("bytes\0\r\n", 8));
    // At 21 characters this is longer than the 8-byte source, so a copy that overwrote without
    // truncating would leave a visible tail.
    dir.Write("destination.txt", "older and longer text");

    WindowsFileSystem::CopyAFile(dir / "source.txt", dir / "destination.txt");

    EXPECT_EQ(dir.Read("destination.txt"), std::string("bytes\0\r\n", 8));
    EXPECT_EQ(dir.Read("source.txt"), std::string("bytes\0\r\n", 8));
}

TEST(WindowsFileSystemTest, CopyAFileRebasesArtOntoTheDestinationTrunk) {
    testsupport::ScratchFolder dir;
    // The copy reads the art from the destination's own trunk, not from the relative source.
    dir.Write("C:/trunk/Art/plant.png", "trunk art");
    // "C:" is an ordinary folder name inside the scratch folder here, which gives the destination
    // a trunk without a real drive. The test creates no "elsewhere" folder, so the expected text
    // has to come from trunk/Art.
    const std::string destination = dir / "C:/trunk/Out/plant.png";
    fs::create_directories(dir / "C:/trunk/Out");

    WindowsFileSystem::CopyAFile("elsewhere/Art/plant.png", destination);
    EXPECT_EQ(dir.Read("C:/trunk/Out/plant.png"), "trunk art");

    // Without "Art" or "Audio" in the source, nothing is rebased (and the missing source copies nothing).
    WindowsFileSystem::CopyAFile("elsewhere/Pictures/plant2.png", dir / "C:/trunk/Out/plant2.png");
    EXPECT_FALSE(dir.Exists("C:/trunk/Out/plant2.png"));
}

} // namespace
