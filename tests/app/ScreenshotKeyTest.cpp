// F12 on the real game window writes the presented frame into the working folder as a PNG named after the
// date and time, and the log says where.

#include "tests/app/GameProcess.h"
#include "tests/app/Screenshot.h"
#include "tests/app/XDisplayProbe.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenshotName.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stb_image.h>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = std::string(VELMORA_BINARY_DIR) + "/bin/Lanthory";
const std::string kRepositoryRoot = VELMORA_SOURCE_DIR;

// Returns the first accepted name in directory order, which is unspecified, so it suits a folder
// where one match is expected.
template <typename Accepts> std::optional<fs::path> FindFile(const fs::path& folder, Accepts accepts) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (accepts(entry.path().filename().string())) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The condition is tried before the clock is looked at, so it runs at least once even with a limit
// of zero, and once more after the last sleep. A slow condition can overrun the limit, since the
// time is checked only between tries.
template <typename Condition> bool WaitUntil(Condition done, std::chrono::milliseconds limit) {
    for (const auto deadline = std::chrono::steady_clock::now() + limit;;) {
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
}

TEST(ScreenshotKey, F12WritesThePresentedFrameAndLogsItsName) {
    XDisplayProbe probe;
    ASSERT_TRUE(probe.IsOpen()) << "no X display: end-to-end tests run under scripts/with-display.sh";
    probe.HoldKeysWithoutRepeat();
    ASSERT_TRUE(fs::exists(kGame)) << kGame;
    const testsupport::ScratchFolder scratch;
    // The first line of the repository's game_path.conf names the project relative to the
    // repository. The game runs in a scratch folder here, where that relative path would lead
    // nowhere, so the copy written there has the repository root put in front.
    std::ifstream committed(fs::path(kRepositoryRoot) / "game_path.conf");
    std::string project;
    ASSERT_TRUE(std::getline(committed, project));
    scratch.Write("run/game_path.conf", (fs::path(kRepositoryRoot) / project).string());
    const fs::path folder = scratch.Path() / "run";

    GameProcess game(kGame, folder.string(), scratch.File("game"));
    const unsigned long window = probe.WaitForWindow("Lanthory", game.Id(), 120s);
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << game.StandardError();
    const std::optional<WindowGeometry> geometry =
        probe.WaitForSize(window, probe.ScreenWidth(), probe.ScreenHeight(), 60s);
    // Fatal, because the size found here is compared with the picture's size further down.
    ASSERT_TRUE(geometry.has_value());
    // The picture is taken once the scene is drawn, so that it can be told from an empty frame.
    ASSERT_TRUE(WaitUntil([&] { return probe.CaptureScreen().DistinctColours(64) >= 16; }, 120s))
        << "the first scene never reached the screen";

    // The game sees a key once a frame; the key stays down until the picture exists, so a slow frame cannot
    // miss it, and a held key takes one picture only.
    const auto pictureName = testsupport::IsScreenshotName;
    std::optional<fs::path> picture;
    ASSERT_TRUE(probe.Focus(window, 30s));
    std::system("xdotool keydown F12");
    // The result is deliberately not asserted here: a fatal check would leave the test with F12
    // still held down on the display. The key is released first, and picture is tested after that.
    WaitUntil([&] { return (picture = FindFile(folder, pictureName)).has_value(); }, 60s);
    std::system("xdotool keyup F12");
    ASSERT_TRUE(picture.has_value()) << "no picture in the working folder after F12\n"
                                     << game.StandardError();

    // The && order matters: the nine-character prefix is tested first, so size() - 4 cannot wrap
    // around on a short name.
    const auto logName = [](const std::string& name) {
        return name.rfind("Lanthory-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt";
    };
    const std::string line = "Screenshot - INFO - saved ./" + picture->filename().string();
    std::optional<fs::path> log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            // Both the folder and the log are read afresh on each try, because the line may be
            // written some time after the picture's name appears in the folder.
            log = FindFile(folder, logName);
            return log && ReadAll(*log).find(line) != std::string::npos;
        },
        60s))
        << "the log names the picture: " << line;

    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 3 asks stb_image for three channels whatever the file holds, so the buffer is
    // width x height x 3 bytes. That is the layout of a list of Rgb, whose size is asserted to be
    // 3, and the memcpy below depends on it. The size checks before stbi_image_free do not end the
    // test, so the buffer is still released when one fails.
    unsigned char* pixels = stbi_load(picture->string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << *picture;
    EXPECT_EQ(width, geometry->width) << "the whole presented frame";
    EXPECT_EQ(height, geometry->height);
    std::vector<Rgb> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::memcpy(rgb.data(), pixels, rgb.size() * 3);
    stbi_image_free(pixels);
    // Same threshold as for the live screen above: 16 colours, with counting cut off at 64, well
    // past what the check needs.
    EXPECT_GE(Screenshot(width, height, std::move(rgb)).DistinctColours(64), 16)
        << "the picture shows the scene, not an empty frame";

    // The search above stopped at the first match; this goes through the whole folder to catch a
    // second picture.
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        pictures += pictureName(entry.path().filename().string()) ? 1 : 0;
    }
    EXPECT_EQ(pictures, 1) << "holding F12 takes one picture";

    probe.RequestClose(window);
    const std::optional<int> status = game.WaitForExit(60s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << game.StandardError();
}

} // namespace
