// Lanthory's start options, through the real executable: the help text, every refused command line (a
// one-line reason, the usage line, exit status 2, nothing opened), and a start that chooses the project, the
// scene and a window of its own size.

#include "tests/app/GameProcess.h"
#include "tests/app/XDisplayProbe.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = std::string(VELMORA_BINARY_DIR) + "/bin/Lanthory";
const fs::path kDemoProject = fs::path(VELMORA_SOURCE_DIR) / "demo" / "game.conf";
// Only compared as the beginning of a line, so further options may follow it in the real usage
// text.
const std::string kUsage = "usage: Lanthory [--help] [--scene NAME]";

// What a finished run left behind; status is empty when the program did not end within the time
// allowed, so tests check it before reading its value.
struct Finished {
    std::optional<int> status;
    std::string output;
    std::string errors;
};

// Runs the game in the folder and waits for it to end by itself.
Finished RunToExit(const std::vector<std::string>& arguments, const fs::path& folder,
                   const std::string& prefix, const std::string& program = kGame) {
    // The output is collected after the wait, so for a program that ended it is everything it
    // wrote.
    GameProcess game(program, arguments, folder.string(), prefix);
    Finished run;
    run.status = game.WaitForExit(60s);
    run.output = game.StandardOutput();
    run.errors = game.StandardError();
    return run;
}

// rfind with position 0 can match only at the start of the name, which makes it a "starts with"
// test.
bool HasLogFile(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("Lanthory-", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Joins the text of all logs in the folder, in directory order. Without a log the result is empty,
// which a search for a missing line would pass, so such a check needs one for a line that must be
// there beside it.
std::string ReadLogIn(const fs::path& folder) {
    std::string text;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("Lanthory-", 0) == 0) {
            std::ifstream in(entry.path());
            std::stringstream content;
            content << in.rdbuf();
            text += content.str();
        }
    }
    return text;
}

TEST(StartOptions, HelpListsEveryOptionAndStartsNothing) {
    const testsupport::ScratchFolder scratch;
    const Finished run = RunToExit({"--help"}, scratch.Path(), scratch.File("help"));
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 0) << run.errors;
    EXPECT_EQ(run.output.rfind(kUsage, 0), 0u) << run.output;
    // The line break and two spaces before the name, and the space after it, tie the match to the
    // option's own entry in the list. A mention in the usage line at the top does not count.
    for (const char* option : {"--help", "--scene NAME", "--project FILE", "--windowed", "--fullscreen",
                               "--window-size WIDTHxHEIGHT"}) {
        EXPECT_NE(run.output.find(std::string("\n  ") + option + " "), std::string::npos)
            << option << " has its own line:\n"
            << run.output;
    }
    EXPECT_EQ(run.errors, "");
    EXPECT_FALSE(HasLogFile(scratch.Path())) << "--help starts no game, so it writes no log";
}

// Each reason is a piece of the expected message, not all of it. The window sizes cover both ends
// of the range and the form: 100 is below 160, 99999 is above 16384, and 800x600x2 has a part too
// many. A bad option is also refused after a good one, as in "--windowed -h".
TEST(StartOptions, ACommandLineThatCannotBeFollowedGivesItsReasonAndTheUsageAndExitsWith2) {
    const struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"Meadow"}, "unknown option \"Meadow\""},
        {{"--windowed", "-h"}, "unknown option \"-h\""},
        {{"--scene"}, "--scene needs a value: --scene NAME"},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--windowed=yes"}, "--windowed takes no value"},
        {{"--window-size", "800"}, "--window-size needs WIDTHxHEIGHT, each from 160 to 16384 pixels"},
        {{"--window-size=100x600"}, "not \"100x600\""},
        {{"--window-size", "800x600x2"}, "not \"800x600x2\""},
        {{"--window-size", "99999x600"}, "not \"99999x600\""},
        {{"--project", "nowhere/game.conf"}, "--project: \"nowhere/game.conf\" does not exist"},
        {{"--project", kDemoProject.string(), "--scene", "Nowhere"},
         "--scene Nowhere: there is no scene file"},
    };
    const testsupport::ScratchFolder scratch;
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets its own working folder. The index goes up only in the RunToExit call
        // below, after its value is used, so the folder and the output prefix of a case share one
        // number.
        const fs::path folder = scratch / ("case" + std::to_string(index));
        fs::create_directories(folder);
        const Finished run = RunToExit(c.arguments, folder, scratch.File("case" + std::to_string(index++)));
        const std::string shown = c.arguments.front() + " ...";
        ASSERT_TRUE(run.status.has_value()) << shown << ": the game kept running";
        EXPECT_EQ(*run.status, 2) << shown << "\n" << run.errors;
        // A refusal has a fixed shape: the program's name, the reason, then the usage on a new
        // line. All of it goes to standard error, so standard output must stay empty, the reverse
        // of --help.
        EXPECT_EQ(run.errors.rfind("Lanthory: ", 0), 0u) << shown << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << shown << "\n" << run.errors;
        EXPECT_NE(run.errors.find("\n" + kUsage), std::string::npos) << shown << "\n" << run.errors;
        EXPECT_EQ(run.output, "") << shown;
    }
}

TEST(StartOptions, AnUnknownSceneIsRefusedNamingTheScenesTheProjectLists) {
    const testsupport::ScratchFolder scratch;
    // The project lists Alpha and Beta, but only Alpha gets a scene file. The message must still
    // name both, which shows that the names come from the project's list and not from the files in
    // the folder.
    scratch.Write("project/game.conf", "Alpha\nBeta\n");
    scratch.Write("project/Scenes/Alpha.scene", R"({ "Top Objects" : [] })");
    const Finished run = RunToExit({"--project", scratch.File("project/game.conf"), "--scene", "Alpa"},
                                   scratch.Path(), scratch.File("scene"));
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 2);
    EXPECT_NE(run.errors.find("Alpa.scene (the project lists: Alpha, Beta)"), std::string::npos)
        << run.errors;
}

// No game_path.conf in its folder: the project comes from the option alone.
TEST(StartOptions, StartsInTheChosenSceneOfTheChosenProjectInAWindowOfTheChosenSize) {
    XDisplayProbe probe;
    ASSERT_TRUE(probe.IsOpen()) << "no X display: run under scripts/with-display.sh";
    const testsupport::ScratchFolder scratch;
    GameProcess game(
        kGame,
        {"--windowed", "--window-size", "800x600", "--scene", "Hollow", "--project", kDemoProject.string()},
        scratch.Path().string(), scratch.File("game"));
    const unsigned long window = probe.WaitForWindow("Lanthory", game.Id(), 120s);
    ASSERT_NE(window, 0u) << "no window titled Lanthory appeared\n" << game.StandardError();
    const std::optional<WindowGeometry> geometry = probe.WaitForSize(window, 800, 600, 60s);
    ASSERT_TRUE(geometry.has_value());
    EXPECT_EQ(geometry->width, 800);
    EXPECT_EQ(geometry->height, 600);
    // The game is closed before its log is read, so a line missing from the log was not merely
    // still to be written.
    probe.RequestClose(window);
    const std::optional<int> status = game.WaitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "the game did not exit after its window was asked to close";
    EXPECT_EQ(*status, 0) << game.StandardError();
    const std::string log = ReadLogIn(scratch.Path());
    // This check also gives the next one its meaning: an empty log would contain no request for
    // Meadow either.
    EXPECT_NE(log.find("Request for a scene file: Hollow"), std::string::npos) << log;
    EXPECT_EQ(log.find("Request for a scene file: Meadow"), std::string::npos)
        << "the project's first scene is not read when another is chosen\n"
        << log;
    EXPECT_EQ(game.StandardError().find("game_path.conf"), std::string::npos)
        << "the chosen project needs no path configuration\n"
        << game.StandardError();
}

// scripts/run-game.sh starts the game through this script.
TEST(RunOnScreen, WithoutADisplaySaysTheProgramRunsOnAPrivateScreenAndHowToWatchIt) {
    const testsupport::ScratchFolder scratch;
    const std::string script = std::string(VELMORA_SOURCE_DIR) + "/scripts/run-on-screen.sh";
    // Here env is the program started, in place of the game. Each -u removes a variable, so the
    // script finds neither an X nor a Wayland display even when the tests themselves run on one.
    // /bin/true ends at once with status 0, so the status checked below is 0 only if the script
    // passes it on.
    const Finished run = RunToExit({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", script, "/bin/true"},
                                   scratch.Path(), scratch.File("screen"), "/usr/bin/env");
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(*run.status, 0) << run.errors;
    // Ends right before the display number, which differs from run to run and is cut out of the
    // message below.
    const std::string said =
        "true: no display was found, so it runs on a private virtual screen (Xvfb, display :";
    // Fatal, because the substr below starts at said.size() and would throw if the message were
    // shorter than that.
    ASSERT_EQ(run.errors.rfind(said, 0), 0u) << run.errors;
    // Takes what stands between the colon and the next comma: "display :99, ..." gives "99". With
    // no comma the rest of the message is taken, and the digits check below then fails on any
    // other character.
    const std::string screen =
        run.errors.substr(said.size(), run.errors.find(',', said.size()) - said.size());
    // Needed before the digits check, since an empty string holds no character that is not a digit
    // and would pass it.
    ASSERT_FALSE(screen.empty()) << run.errors;
    EXPECT_EQ(screen.find_first_not_of("0123456789"), std::string::npos) << run.errors;
    // The command suggested for watching must name the same display as the one announced at the
    // start of the message.
    EXPECT_NE(run.errors.find("x11vnc -display :" + screen), std::string::npos) << run.errors;
}

} // namespace
