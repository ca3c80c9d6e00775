// Starts the real game executable on the test display and drives it from outside: the picture, the F11
// window-mode toggle, and a normal close through the window system.

#include "tests/app/GameProcess.h"
#include "tests/app/Screenshot.h"
#include "tests/app/XDisplayProbe.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestImage.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The program holds the display alone (DisplayEnvironment): no other test's window takes the focus or covers
// the game while it runs. Every wait below is for a condition, with deadlines generous enough for a loaded
// two-core machine.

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

void SendKey(const char* action, const std::string& key) {
    std::system(("xdotool " + std::string(action) + " " + key).c_str());
}

bool ShowsAScene(const Screenshot& shot) {
    const Rgb clearColour{17, 4, 48};
    const Rgb black{0, 0, 0};
    return shot.ShareUnlike({clearColour, black}, 3) > 0.05 && shot.DistinctColours(64) >= 16;
}

// The world fills the window whatever its size: a strip along each edge of the full-screen picture shows the
// scene, not the clear colour or a black frame around a scene drawn 1:1 in the middle.
::testing::AssertionResult SceneReachesEveryEdge(const Screenshot& shot) {
    const int w = shot.Width();
    const int h = shot.Height();
    const struct {
        const char* name;
        Screenshot strip;
    } edges[] = {{"top", shot.Crop(0, 0, w, 4)},
                 {"bottom", shot.Crop(0, h - 4, w, 4)},
                 {"left", shot.Crop(0, 0, 4, h)},
                 {"right", shot.Crop(w - 4, 0, 4, h)}};
    // A frame around the scene is one flat colour; the scene's art is never that plain.
    for (const auto& edge : edges) {
        const int colours = edge.strip.DistinctColours(16);
        if (colours < 16) {
            return ::testing::AssertionFailure() << "the " << edge.name << " edge shows only " << colours
                                                 << " colours: no scene reaches it";
        }
    }
    return ::testing::AssertionSuccess();
}

// Polls `done` until it holds or the limit passes; true when it held.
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

class LanthoryEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(probe.IsOpen()) << "no X display: end-to-end tests run under scripts/with-display.sh";
        probe.HoldKeysWithoutRepeat();
        ASSERT_TRUE(fs::exists(kGame)) << kGame;
    }
    void TearDown() override {
        if (game) {
            game->Kill();
        }
    }

    // Runs the game in `folder` until its window is shown.
    unsigned long Start(const fs::path& folder) {
        logsBefore = LogFilesIn(folder);
        logFolder = folder;
        game.emplace(kGame, folder.string(), scratch.File("game"));
        return probe.WaitForWindow("Lanthory", game->Id(), 120s);
    }

    // Closes the window as a window manager would and expects a clean exit.
    void CloseAndExpectCleanExit(unsigned long window) {
        probe.RequestClose(window);
        const std::optional<int> status = game->WaitForExit(60s);
        ASSERT_TRUE(status.has_value()) << "the game did not exit after its window was asked to close";
        EXPECT_EQ(*status, 0) << "standard error:\n" << game->StandardError();
        EXPECT_EQ(NewLogs().size(), 1u) << "one log file per run";
    }

    // Holds F11 down until the window has the expected size, then lets it go and waits until the game has
    // seen it up. The game samples the keys once a frame and switches on a press it sees, so holding the key
    // until the switch is seen cannot be too short on a slow frame; and a press that followed the last
    // release within one frame would be no press to the game, so the next press waits until the game has
    // handled its events twice (answered two pings) since the release: it then went through a whole frame
    // with the key up. A press that brings no switch within its deadline is tried again.
    std::optional<WindowGeometry> ToggleWithF11(unsigned long window, int width, int height) {
        std::optional<WindowGeometry> geometry;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!probe.Focus(window, 30s)) {
                continue;
            }
            SendKey("keydown", "F11");
            geometry = probe.WaitForSize(window, width, height, 30s);
            SendKey("keyup", "F11");
            const bool seenUp = probe.WaitForEventRounds(window, 2, 60s);
            if (geometry && geometry->width == width && geometry->height == height) {
                EXPECT_TRUE(seenUp) << "the game stopped answering after F11";
                break;
            }
        }
        return geometry;
    }

    std::set<fs::path> NewLogs() const {
        std::set<fs::path> created;
        for (const fs::path& log : LogFilesIn(logFolder)) {
            if (logsBefore.count(log) == 0) {
                created.insert(log);
            }
        }
        return created;
    }

    std::string Diagnostics() const {
        return game ? "standard error:\n" + game->StandardError() + "\nstandard output:\n" +
                          game->StandardOutput()
                    : "";
    }

    testsupport::ScratchFolder scratch;
    XDisplayProbe probe;
    fs::path logFolder;
    std::set<fs::path> logsBefore;
    std::optional<GameProcess> game;
};

TEST_F(LanthoryEndToEndTest, DemoShowsTheSceneTogglesWindowModeWithF11AndQuitsCleanly) {
    // The repository's own path configuration, made absolute, so the game's log goes to the scratch folder.
    std::ifstream committed(fs::path(kRepositoryRoot) / "game_path.conf");
    std::string project;
    ASSERT_TRUE(std::getline(committed, project))
        << "the repository root needs game_path.conf naming demo/game.conf";
    scratch.Write("demo/game_path.conf", (fs::path(kRepositoryRoot) / project).string());
    const unsigned long window = Start(scratch.Path() / "demo");
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << Diagnostics();
    const int screenWidth = probe.ScreenWidth();
    const int screenHeight = probe.ScreenHeight();

    std::optional<WindowGeometry> geometry = probe.WaitForSize(window, screenWidth, screenHeight, 60s);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, screenWidth) << "the game starts full screen";
    EXPECT_EQ(geometry->height, screenHeight);

    // The first scene is read one object per frame and drawn once switched in; on a loaded machine that
    // takes a while, so the picture is taken again until it shows the scene.
    Screenshot shot;
    WaitUntil(
        [&] {
            return (shot = probe.CaptureScreen()).IsValid() && ShowsAScene(shot) &&
                   SceneReachesEveryEdge(shot);
        },
        120s);
    ASSERT_TRUE(shot.IsValid()) << "the display could not be read";
    if (!ShowsAScene(shot)) {
        const std::string picture = scratch.File("scene.png");
        shot.Save(picture);
        ADD_FAILURE()
            << "the picture is the clear colour or black only, or nearly one colour: no scene was drawn "
               "(picture kept in "
            << picture << ")";
    }
    if (!SceneReachesEveryEdge(shot)) {
        const std::string picture = scratch.File("scene.png");
        shot.Save(picture);
        ADD_FAILURE() << SceneReachesEveryEdge(shot).message() << " (picture kept in " << picture << ")";
    }

    geometry = ToggleWithF11(window, 1280, 720);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, 1280) << "F11 switches to a 1280 x 720 window";
    EXPECT_EQ(geometry->height, 720);
    EXPECT_EQ(geometry->x, screenWidth / 4);
    EXPECT_EQ(geometry->y, screenHeight / 4);

    // The window shows the same view, scaled: the scene reaches the window's edges too.
    const WindowGeometry placed = *geometry;
    Screenshot windowed;
    WaitUntil(
        [&] {
            windowed = probe.CaptureScreen().Crop(placed.x, placed.y, placed.width, placed.height);
            return SceneReachesEveryEdge(windowed);
        },
        60s);
    if (!SceneReachesEveryEdge(windowed)) {
        const std::string picture = scratch.File("windowed.png");
        windowed.Save(picture);
        ADD_FAILURE() << "windowed: " << SceneReachesEveryEdge(windowed).message() << " (picture kept in "
                      << picture << ")";
    }

    geometry = ToggleWithF11(window, screenWidth, screenHeight);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, screenWidth) << "F11 again switches back to full screen";
    EXPECT_EQ(geometry->height, screenHeight);
    EXPECT_TRUE(game->IsRunning()) << Diagnostics();

    CloseAndExpectCleanExit(window);
}

TEST_F(LanthoryEndToEndTest, WithoutPathConfigurationTheGameRunsEmptyAndQuitsCleanly) {
    const fs::path empty = scratch.Path() / "no-project";
    fs::create_directories(empty);
    const unsigned long window = Start(empty);
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << Diagnostics();
    EXPECT_TRUE(
        WaitUntil([&] { return game->StandardError().find("game_path.conf") != std::string::npos; }, 60s))
        << "the missing file is reported, naming it\n"
        << Diagnostics();
    EXPECT_TRUE(game->IsRunning()) << Diagnostics();
    CloseAndExpectCleanExit(window);
}

// A project of its own: a grey floor lit by one lamp on the left, a flame emitter on the right and a title
// in the top-left corner. The picture must show all three: a lit patch brighter than the floor, orange
// particles, and near-white glyphs.
TEST_F(LanthoryEndToEndTest, LightParticlesAndTextReachTheScreen) {
    const fs::path project = scratch / "lit";
    fs::create_directories(project / "Game" / "Scenes");
    fs::create_directories(project / "Game" / "Art");
    std::ofstream(project / "game_path.conf") << "Game/game.conf";
    std::ofstream(project / "Game" / "game.conf") << "Lit\n";
    fs::copy_file(fs::path(kRepositoryRoot) / "demo" / "Art" / "Test_Font.png",
                  project / "Game" / "Art" / "Test_Font.png");
    const std::vector<std::uint8_t> grey = {60, 60, 60, 255};
    std::vector<std::uint8_t> floorPixels;
    for (int pixel = 0; pixel < 4 * 4; ++pixel) {
        floorPixels.insert(floorPixels.end(), grey.begin(), grey.end());
    }
    ASSERT_TRUE(
        testsupport::WriteTestImage((project / "Game" / "Art" / "grey.png").string(), 4, 4, floorPixels));
    std::ofstream(project / "Game" / "Scenes" / "Lit.scene") << R"({ "Top Objects" : [
      { "class Camera" : { "Scale" : 1280.0, "ScaleY" : 720.0 },
        "class GameObjectID" : { "name" : "Camera", "subtype" : -1, "type" : -1 },
        "class Transform" : { "localPosition" : "0;0;0", "localRotation" : "0;0;0", "localScale" : "1;1;1" } },
      { "class GameObjectID" : { "name" : "Floor", "subtype" : -1, "type" : 3 },
        "class Sprite" : { "Alpha" : 1.0, "Blue" : 1.0, "Green" : 1.0, "Red" : 1.0, "Texture FileName" : "grey.png" },
        "class Transform" : { "localPosition" : "0;0;0", "localRotation" : "0;0;0", "localScale" : "4000;4000;1" } },
      { "class GameObjectID" : { "name" : "Lamp", "subtype" : -1, "type" : -1 },
        "class LightingComp" : { "Active" : true, "Blue" : 1.0, "Green" : 1.0, "Intensity" : 1.5,
                                 "OffSetX" : 0.0, "OffSetY" : 0.0, "Radius" : 0.2, "Red" : 1.0 },
        "class Transform" : { "localPosition" : "-300;0;0.1", "localRotation" : "0;0;0", "localScale" : "1;1;1" } },
      { "class Emitter" : { "Active" : true, "ParticleLifetime" : 2.0, "Scale" : 40.0, "Speed" : 3.0, "Type" : 1 },
        "class GameObjectID" : { "name" : "Fire", "subtype" : -1, "type" : -1 },
        "class Transform" : { "localPosition" : "300;0;0.2", "localRotation" : "0;0;0", "localScale" : "1;1;1" } },
      { "class GameObjectID" : { "name" : "Title", "subtype" : -1, "type" : -1 },
        "class Text" : { "Alpha" : 1.0, "Blue" : 1.0, "FileName" : "Test_Font.png", "Green" : 1.0, "Red" : 1.0,
                         "Text" : "Velmora" },
        "class Transform" : { "localPosition" : "-500;300;0.5", "localRotation" : "0;0;0", "localScale" : "12;12;1" } }
    ] })";

    const unsigned long window = Start(project);
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << Diagnostics();
    const std::string picture = scratch.File("lit.png");
    struct Seen {
        int lit = 0;
        int orange = 0;
        int glyphs = 0;
    };
    const auto look = [](const Screenshot& shot) {
        const int w = shot.Width();
        const int h = shot.Height();
        Seen seen;
        seen.lit = shot.CountIn(0, 0, w / 2, h, [](const Rgb& p) {
            return p.red > 110 && p.red < 200 && std::abs(p.red - p.green) < 8 &&
                   std::abs(p.red - p.blue) < 8;
        });
        seen.orange = shot.CountIn(
            w / 2, 0, w, h, [](const Rgb& p) { return p.red > p.green + 30 && p.green > p.blue + 15; });
        seen.glyphs = shot.CountIn(0, 0, w / 2, h / 2,
                                   [](const Rgb& p) { return p.red > 220 && p.green > 220 && p.blue > 220; });
        return seen;
    };
    Screenshot shot;
    Seen seen;
    WaitUntil(
        [&] {
            shot = probe.CaptureScreen();
            seen = look(shot);
            return shot.IsValid() && seen.lit >= 500 && seen.orange >= 20 && seen.glyphs >= 50;
        },
        120s);
    ASSERT_TRUE(shot.IsValid()) << "the display could not be read";
    if (seen.lit < 500 || seen.orange < 20 || seen.glyphs < 50) {
        shot.Save(picture);
    }
    EXPECT_GE(seen.lit, 500) << "no patch lit by the lamp (picture kept in " << picture << ")";
    EXPECT_GE(seen.orange, 20) << "no flame particles (picture kept in " << picture << ")";
    EXPECT_GE(seen.glyphs, 50) << "no title (picture kept in " << picture << ")";
    EXPECT_TRUE(game->IsRunning()) << Diagnostics();
    CloseAndExpectCleanExit(window);
}

// Where a page's object stands on the screen (screen units, x and y from -1 to 1, y up): the inner part of
// it, as a box of pixels from the top-left corner (the rim of an entry looks alike in every form).
struct ScreenBox {
    int x0, y0, x1, y1;
};
ScreenBox InnerBox(const Screenshot& shot, float x, float y, float scaleX, float scaleY) {
    const float w = static_cast<float>(shot.Width());
    const float h = static_cast<float>(shot.Height());
    const float halfW = scaleX * 0.35f * w * 0.5f;
    const float halfH = scaleY * 0.3f * h * 0.5f;
    const float cx = (x + 1.0f) * 0.5f * w;
    const float cy = (1.0f - y) * 0.5f * h;
    return {static_cast<int>(cx - halfW), static_cast<int>(cy - halfH), static_cast<int>(cx + halfW),
            static_cast<int>(cy + halfH)};
}
// Rose-lit pixels: the highlighted form of an entry.
int RosePixels(const Screenshot& shot, const ScreenBox& box) {
    return shot.CountIn(box.x0, box.y0, box.x1, box.y1, [](const Rgb& p) {
        return p.red > p.green + 50 && p.red + 10 > p.blue && p.red > 110;
    });
}
// Mint pixels: an entry entered, or a check mark.
int MintPixels(const Screenshot& shot, const ScreenBox& box) {
    return shot.CountIn(box.x0, box.y0, box.x1, box.y1,
                        [](const Rgb& p) { return p.green > p.red + 25 && p.green > p.blue + 10; });
}
int Area(const ScreenBox& box) {
    return (box.x1 - box.x0) * (box.y1 - box.y0);
}
bool Highlighted(const Screenshot& shot, const ScreenBox& box) {
    return RosePixels(shot, box) * 3 > Area(box);
}

class LanthoryMenusEndToEndTest : public LanthoryEndToEndTest {
protected:
    // A key pressed and let go, each seen by the game in a frame of its own.
    void Tap(const char* key) {
        ASSERT_TRUE(probe.Focus(window, 30s));
        SendKey("keydown", key);
        ASSERT_TRUE(probe.WaitForEventRounds(window, 2, 60s)) << "the game stopped answering";
        SendKey("keyup", key);
        ASSERT_TRUE(probe.WaitForEventRounds(window, 2, 60s)) << "the game stopped answering";
    }
    // Takes pictures until one satisfies `shows`; false (with the last picture kept) if none did.
    template <typename Condition> bool WaitForPicture(Condition shows, const std::string& what) {
        Screenshot shot;
        if (WaitUntil([&] { return (shot = probe.CaptureScreen()).IsValid() && shows(shot); }, 120s)) {
            return true;
        }
        const std::string picture = scratch.File(what + ".png");
        shot.Save(picture);
        ADD_FAILURE() << "never saw " << what << " (picture kept in " << picture << ")\n" << Diagnostics();
        return false;
    }
    // The right half of the screen: only the world is drawn there while the in-game menu is open.
    Screenshot World() {
        const Screenshot shot = probe.CaptureScreen();
        return shot.Crop(shot.Width() / 2, 0, shot.Width() / 2, shot.Height());
    }

    unsigned long window = 0;
};

TEST_F(LanthoryMenusEndToEndTest, TitleOptionsGameInGameMenuAndQuitOnTheRealWindow) {
    std::ifstream committed(fs::path(kRepositoryRoot) / "game_path.conf");
    std::string project;
    ASSERT_TRUE(std::getline(committed, project));
    scratch.Write("demo/game_path.conf", (fs::path(kRepositoryRoot) / project).string());
    window = Start(scratch.Path() / "demo");
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << Diagnostics();

    // The title scene's name is written large across the top left; the game scene's is short.
    const auto titleName = [](const Screenshot& s) {
        return s.CountIn(s.Width() * 22 / 100, s.Height() / 10, s.Width() * 33 / 100, s.Height() * 19 / 100,
                         [](const Rgb& p) { return p.red > 220 && p.green > 220 && p.blue > 200; });
    };
    // The title page, "Start Game" highlighted.
    const auto startGame = [](const Screenshot& s) {
        return InnerBox(s, -0.722256f, -0.3472f, 0.4232f, 0.2288f);
    };
    const auto controls = [](const Screenshot& s) { return InnerBox(s, -0.7904f, -0.488f, 0.2192f, 0.128f); };
    ASSERT_TRUE(
        WaitForPicture([&](const Screenshot& s) { return Highlighted(s, startGame(s)); }, "title page"));

    // Down moves the highlight: the picture changes where the two entries are.
    Tap("s");
    ASSERT_TRUE(WaitForPicture(
        [&](const Screenshot& s) { return Highlighted(s, controls(s)) && !Highlighted(s, startGame(s)); },
        "controls highlighted"));

    // Options, music off (its box checked), back.
    Tap("s");
    Tap("Return");
    const auto musicBox = [](const Screenshot& s) { return InnerBox(s, 0.1244f, 0.2904f, 0.0852f, 0.148f); };
    ASSERT_TRUE(
        WaitForPicture([&](const Screenshot& s) { return Highlighted(s, musicBox(s)); }, "options page"));
    Tap("Return");
    ASSERT_TRUE(WaitForPicture([&](const Screenshot& s) { return MintPixels(s, musicBox(s)) > 20; },
                               "music box checked"));
    Tap("Escape");
    ASSERT_TRUE(WaitForPicture([&](const Screenshot& s) { return MintPixels(s, musicBox(s)) == 0; },
                               "options page closed"));

    // "Start Game" leads into the game: the title page goes with its scene.
    Tap("w");
    Tap("w");
    ASSERT_TRUE(WaitForPicture([&](const Screenshot& s) { return Highlighted(s, startGame(s)); },
                               "start game highlighted"));
    Tap("Return");
    ASSERT_TRUE(WaitForPicture(
        [&](const Screenshot& s) {
            return titleName(s) < 200 && !Highlighted(s, startGame(s)) && ShowsAScene(s);
        },
        "the game scene"));
    // Escape opens the in-game menu ("Resume" highlighted) and the world stands still.
    const auto resume = [](const Screenshot& s) { return InnerBox(s, -0.75f, 0.45672f, 0.218f, 0.1384f); };
    Tap("Escape");
    ASSERT_TRUE(
        WaitForPicture([&](const Screenshot& s) { return Highlighted(s, resume(s)); }, "in-game menu"));
    const Screenshot held = World();
    ASSERT_TRUE(probe.WaitForEventRounds(window, 30, 60s));
    EXPECT_TRUE(World() == held) << "the world moved while the menu was open";

    // Escape closes it and the world moves again.
    Tap("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !(World() == held); }, 60s))
        << "the world stood still after the menu closed";

    // "Quit Game", "Yes": the game ends with status 0.
    Tap("Escape");
    ASSERT_TRUE(
        WaitForPicture([&](const Screenshot& s) { return Highlighted(s, resume(s)); }, "in-game menu again"));
    Tap("w");
    Tap("Return");
    const auto yes = [](const Screenshot& s) { return InnerBox(s, -0.0788f, -0.1856f, 0.0788f, 0.116f); };
    const auto no = [](const Screenshot& s) { return InnerBox(s, 0.0788f, -0.1856f, 0.0788f, 0.116f); };
    ASSERT_TRUE(
        WaitForPicture([&](const Screenshot& s) { return Highlighted(s, no(s)) && !Highlighted(s, yes(s)); },
                       "confirmation on No"));
    Tap("a");
    ASSERT_TRUE(
        WaitForPicture([&](const Screenshot& s) { return Highlighted(s, yes(s)); }, "confirmation on Yes"));
    SendKey("key", "Return");
    const std::optional<int> status = game->WaitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "the game did not end after Quit Game, Yes\n" << Diagnostics();
    EXPECT_EQ(*status, 0) << Diagnostics();
}

// Removes an environment variable for the lifetime of this object and puts the old value back.
class ScopedUnsetEnvironment {
public:
    explicit ScopedUnsetEnvironment(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) {
            saved = value;
        }
        ::unsetenv(name);
    }
    ~ScopedUnsetEnvironment() {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        }
    }
    ScopedUnsetEnvironment(const ScopedUnsetEnvironment&) = delete;
    ScopedUnsetEnvironment& operator=(const ScopedUnsetEnvironment&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Started where no display exists, the game says so once, in words a player understands, and fails.
TEST(LanthoryWithoutDisplay, SaysSoOnceAndExitsWithAnError) {
    ASSERT_TRUE(fs::exists(kGame)) << kGame;
    const testsupport::ScratchFolder scratch;
    std::optional<int> status;
    std::string output;
    std::string errors;
    {
        const ScopedUnsetEnvironment display("DISPLAY");
        const ScopedUnsetEnvironment wayland("WAYLAND_DISPLAY");
        GameProcess game(kGame, scratch.Path().string(), scratch.File("game"));
        status = game.WaitForExit(60s);
        output = game.StandardOutput();
        errors = game.StandardError();
    }
    ASSERT_TRUE(status.has_value()) << "the game kept running without a display";
    EXPECT_NE(*status, 0);
    EXPECT_EQ(Occurrences(errors, "no display was found"), 1u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_EQ(output.find("GLFW"), std::string::npos) << output;
}

} // namespace
