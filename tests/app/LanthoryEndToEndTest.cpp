// Starts the real game executable on the test display and drives it from outside: the picture, the F11
// window-mode toggle, and a normal close through the window system.

#include "GameProcess.h"
#include "Screenshot.h"
#include "XDisplayProbe.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = std::string(VELMORA_BINARY_DIR) + "/bin/Lanthory";
const std::string kRepositoryRoot = VELMORA_SOURCE_DIR;

// The game writes a new "Lanthory-<timestamp>.txt" log into its working directory on every start.
std::set<fs::path> LogFilesIn(const fs::path& folder) {
    std::set<fs::path> logs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Lanthory-", 0) == 0 && entry.path().extension() == ".txt") {
            logs.insert(entry.path());
        }
    }
    return logs;
}

void PressKey(const std::string& key) {
    // Held for several frames: the game samples key state once per frame.
    std::system(("xdotool keydown " + key + " && sleep 0.2 && xdotool keyup " + key).c_str());
}

class LanthoryEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch =
            fs::temp_directory_path() /
            ("lanthory-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        ASSERT_TRUE(probe.IsOpen()) << "no X display: end-to-end tests run under scripts/with-display.sh";
        ASSERT_TRUE(fs::exists(kGame)) << kGame;
    }
    void TearDown() override {
        for (const fs::path& log : createdLogs) {
            fs::remove(log);
        }
        if (!HasFailure()) {
            fs::remove_all(scratch);
        }
    }

    // Runs the game in `folder` until its window is shown.
    unsigned long Start(const fs::path& folder) {
        logsBefore = LogFilesIn(folder);
        logFolder = folder;
        game.emplace(kGame, folder.string(), (scratch / "game").string());
        const unsigned long window = probe.WaitForWindow("Lanthory", 60s);
        return window;
    }

    // Closes the window as a window manager would and expects a clean exit.
    void CloseAndExpectCleanExit(unsigned long window) {
        probe.RequestClose(window);
        const std::optional<int> status = game->WaitForExit(30s);
        ASSERT_TRUE(status.has_value()) << "the game did not exit after its window was asked to close";
        EXPECT_EQ(*status, 0) << "standard error:\n" << game->StandardError();
        for (const fs::path& log : LogFilesIn(logFolder)) {
            if (logsBefore.count(log) == 0) {
                createdLogs.insert(log);
            }
        }
        EXPECT_EQ(createdLogs.size(), 1u) << "one log file per run";
    }

    std::string Diagnostics() const {
        return game ? "standard error:\n" + game->StandardError() + "\nstandard output:\n" +
                          game->StandardOutput()
                    : "";
    }

    XDisplayProbe probe;
    fs::path scratch;
    fs::path logFolder;
    std::set<fs::path> logsBefore;
    std::set<fs::path> createdLogs;
    std::optional<GameProcess> game;
};

TEST_F(LanthoryEndToEndTest, DemoShowsTheSceneTogglesWindowModeWithF11AndQuitsCleanly) {
    ASSERT_TRUE(fs::exists(fs::path(kRepositoryRoot) / "game_path.conf"))
        << "the repository root needs game_path.conf naming demo/game.conf";
    const unsigned long window = Start(kRepositoryRoot);
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << Diagnostics();
    const int screenWidth = probe.ScreenWidth();
    const int screenHeight = probe.ScreenHeight();

    std::optional<WindowGeometry> geometry = probe.WaitForSize(window, screenWidth, screenHeight, 10s);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, screenWidth) << "the game starts full screen";
    EXPECT_EQ(geometry->height, screenHeight);

    // The first scene is read one object per frame; give it time to be switched in and drawn.
    std::this_thread::sleep_for(4s);
    const Screenshot shot = Screenshot::CaptureDisplay((scratch / "scene.ppm").string());
    ASSERT_TRUE(shot.IsValid()) << "import could not capture the display";
    const Rgb clearColour{17, 4, 48};
    const Rgb black{0, 0, 0};
    EXPECT_GT(shot.ShareUnlike({clearColour, black}, 3), 0.05)
        << "the picture is the clear colour or black only: no scene was drawn (kept in " << scratch << ")";
    EXPECT_GE(shot.DistinctColours(64), 16) << "the picture holds too few colours to be the scene";

    ASSERT_TRUE(probe.Focus(window, 5s));
    PressKey("F11");
    geometry = probe.WaitForSize(window, 1280, 720, 10s);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, 1280) << "F11 switches to a 1280 x 720 window";
    EXPECT_EQ(geometry->height, 720);
    EXPECT_EQ(geometry->x, screenWidth / 4);
    EXPECT_EQ(geometry->y, screenHeight / 4);

    ASSERT_TRUE(probe.Focus(window, 5s));
    PressKey("F11");
    geometry = probe.WaitForSize(window, screenWidth, screenHeight, 10s);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, screenWidth) << "F11 again switches back to full screen";
    EXPECT_EQ(geometry->height, screenHeight);
    EXPECT_TRUE(game->IsRunning()) << Diagnostics();

    CloseAndExpectCleanExit(window);
}

TEST_F(LanthoryEndToEndTest, WithoutPathConfigurationTheGameRunsEmptyAndQuitsCleanly) {
    const fs::path empty = scratch / "no-project";
    fs::create_directories(empty);
    const unsigned long window = Start(empty);
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << Diagnostics();
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(game->IsRunning()) << Diagnostics();
    CloseAndExpectCleanExit(window);
    EXPECT_NE(game->StandardError().find("game_path.conf"), std::string::npos)
        << "the missing file is reported, naming it";
}

} // namespace
