// framedump through its executable: a run writes one hash line per frame and PNG pictures, and every way
// it cannot run is said in words.

#include "tests/support/ScratchFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The build supplies the directory, so the tests run the executable of the same build tree.
const std::string kFrameDump = std::string(VELMORA_BINARY_DIR) + "/bin/framedump";

// A status of -1 means there is no exit code: the pipe could not be opened or the process did not
// exit normally.
struct Finished {
    int status = -1;
    std::string output; // both streams
};

// Runs framedump in the folder and waits for it to end.
Finished RunFrameDump(const fs::path& folder, const std::string& arguments) {
    // The quotes keep paths with spaces whole, but a path must not itself contain a single quote.
    // The arguments stay unquoted so that the shell splits them into words, and the cd makes their
    // relative paths resolve inside the folder.
    const std::string command = "cd '" + folder.string() + "' && '" + kFrameDump + "' " + arguments + " 2>&1";
    Finished finished;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return finished;
    }
    std::array<char, 4096> buffer{};
    // Reads to the end of the stream before pclose, so framedump cannot stall on a full pipe. A
    // line longer than the buffer arrives in pieces that the appending joins again.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        finished.output += buffer.data();
    }
    // pclose returns a wait status, not the exit code, so it has to be decoded before comparing
    // with values such as 1 or 2.
    const int status = pclose(pipe);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

// Builds the smallest project the tests need, anew for each test. The files form a chain:
// game_path.conf holds the path of game.conf, and the scene name "Empty" is the one passed on the
// command line.
class FrameDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing executable is
        // reported once and plainly.
        ASSERT_TRUE(fs::exists(kFrameDump)) << kFrameDump;
        scratch.Write("game_path.conf", "Game/game.conf");
        scratch.Write("Game/game.conf", "Empty\n");
        scratch.Write("Game/Scenes/Empty.scene",
                      R"({ "Top Objects" : [ { "class Camera" : { "Scale" : 1280.0, "ScaleY" : 720.0 },
                           "class GameObjectID" : { "name" : "Camera", "subtype" : -1, "type" : -1 },
                           "class Transform" : { "localPosition" : "0;0;0", "localRotation" : "0;0;0",
                                                 "localScale" : "1;1;1" } } ] })");
    }
    testsupport::ScratchFolder scratch;
};

TEST_F(FrameDumpTest, WritesAHashLineForEveryFrameAndPngPictures) {
    const Finished run = RunFrameDump(scratch.Path(), "game_path.conf Empty 4 2 out");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream hashes(scratch.Path() / "out" / "Empty.hashes");
    int frames = 0;
    for (std::string text; std::getline(hashes, text); ++frames) {
        // "frame width height hash", the hash 16 hexadecimal digits.
        std::istringstream fields(text);
        // The starting values fail the checks below, so a line with missing fields cannot pass;
        // rest catches a field too many.
        int frame = -1;
        int width = 0;
        int height = 0;
        std::string hash;
        std::string rest;
        fields >> frame >> width >> height >> hash >> rest;
        EXPECT_EQ(frame, frames) << text;
        EXPECT_GT(width, 0) << text;
        EXPECT_GT(height, 0) << text;
        EXPECT_EQ(hash.size(), 16u) << text;
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
        EXPECT_TRUE(rest.empty()) << text;
    }
    EXPECT_EQ(frames, 4);
    for (const char* picture : {"Empty-0.png", "Empty-2.png"}) {
        std::ifstream in(scratch.Path() / "out" / picture, std::ios::binary);
        // If the picture is missing or too short, zero bytes remain and the comparison fails.
        std::string signature(8, '\0');
        in.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << picture;
    }
    EXPECT_FALSE(fs::exists(scratch.Path() / "out" / "Empty-1.png")) << "only every second frame";
}

TEST_F(FrameDumpTest, SaysWhyItCannotRun) {
    // Status 2 goes with arguments that are wrong in themselves, 1 with well-formed ones that fail
    // on the project or the output. The last case uses a regular file as a parent directory, so
    // the output folder cannot be created.
    const struct Case {
        const char* arguments;
        const char* said;
        int status;
    } cases[] = {
        {"", "usage: framedump <game_path.conf> <scene> <frames> <every> <output folder>", 2},
        {"game_path.conf Empty 0 1 out",
         "<frames> and <every> must be positive whole numbers, not \"0\" and \"1\"", 2},
        {"missing.conf Empty 4 2 out", "no project found through missing.conf", 1},
        {"game_path.conf Nowhere 4 2 out", "the project has no scene \"Nowhere\" (no file", 1},
        {"game_path.conf Empty 4 2 game_path.conf/out", "framedump: cannot write into game_path.conf/out", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Finished run = RunFrameDump(scratch.Path(), c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

} // namespace
