// The scripted play-through of the real game: Lanthory --play runs tests/app/PlayThrough.txt at a fixed step
// in a small window, and each checkpoint of the script names what it expects. The game's exit status says
// whether every checkpoint held; its standard error names the one that did not.

#include "tests/app/GameProcess.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = std::string(VELMORA_BINARY_DIR) + "/bin/Lanthory";
const fs::path kRepository = VELMORA_SOURCE_DIR;

struct Outcome {
    std::optional<int> status;
    std::string errors;
};

// Runs the game on the demo project with the script, in a 320 x 180 window: the software renderer manages
// that size at full speed on a small machine.
Outcome Play(const testsupport::ScratchFolder& scratch, const std::string& script) {
    scratch.Write("run/game_path.conf", (kRepository / "demo" / "game.conf").string());
    GameProcess game(kGame, {"--windowed", "--window-size", "320x180", "--play", script},
                     (scratch.Path() / "run").string(), scratch.File("game"));
    Outcome run;
    // Generous: the run is a few thousand frames, each a frame of the software renderer on a loaded machine.
    run.status = game.WaitForExit(1200s);
    run.errors = game.StandardError();
    return run;
}

TEST(PlayThrough, EveryCheckpointOfTheScriptHolds) {
    ASSERT_TRUE(fs::exists(kGame)) << kGame;
    const testsupport::ScratchFolder scratch;
    const Outcome run = Play(scratch, (kRepository / "tests" / "app" / "PlayThrough.txt").string());
    ASSERT_TRUE(run.status.has_value()) << "the play-through did not end\n" << run.errors;
    EXPECT_EQ(*run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("checkpoints held"), std::string::npos) << run.errors;
    for (const char* shot : {"title", "fly-in", "s2-risen", "cliff-start"}) {
        EXPECT_TRUE(scratch.Exists(std::string("run/") + shot + ".png")) << shot;
    }
}

TEST(PlayThrough, AFailedCheckpointStopsTheRunAndIsNamed) {
    ASSERT_TRUE(fs::exists(kGame)) << kGame;
    const testsupport::ScratchFolder scratch;
    scratch.Write("wrong.txt",
                  "until 3000 scene=MainMenu\ncheck in-the-wrong-place scene=Nowhere\nwait 100000\n");
    const Outcome run = Play(scratch, scratch.File("wrong.txt"));
    ASSERT_TRUE(run.status.has_value()) << "the run did not stop at the failed checkpoint\n" << run.errors;
    EXPECT_EQ(*run.status, 3);
    EXPECT_NE(run.errors.find("checkpoint \"in-the-wrong-place\" failed (line 2, frame "), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("): expected scene=Nowhere, but the scene is \"MainMenu\""), std::string::npos)
        << run.errors;
}

TEST(PlayThrough, AScriptThatCannotBeFollowedIsRefusedBeforeTheGameStarts) {
    ASSERT_TRUE(fs::exists(kGame)) << kGame;
    const testsupport::ScratchFolder scratch;
    scratch.Write("bad.txt", "wait 5\njump\n");
    const Outcome run = Play(scratch, scratch.File("bad.txt"));
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 2);
    EXPECT_NE(run.errors.find("bad.txt, line 2: unknown command \"jump\""), std::string::npos) << run.errors;
}

} // namespace
