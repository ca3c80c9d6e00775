/*
 * Tests the logger through what it leaves behind: the text of its output file, the captured
 * standard streams and the file name it reports. Output file and minimum level are static state
 * shared by the loggers, so the fixture sets the level before a test and closes the file after it.
 * Several tests hand a function to LogInto, which opens a file, runs the function, shuts the log
 * down and returns the text; the others take such steps themselves.
 */
#include "common/log/Log.h"

#include "common/log/ReportBadData.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened also reads as an empty string, so a comparison with "" holds for a
// missing file as well as an empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test writes into its own scratch folder and leaves the log on the standard output stream.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetMinimumLevel(LogLevel::Debug); }
    // The level is static and would carry over into the next test of the same process, so it is
    // set to Warn whatever the test chose.
    void TearDown() override {
        Log::Shutdown();
        Log::SetMinimumLevel(LogLevel::Warn);
    }

    // The callback is a plain function pointer, so a lambda passed here cannot capture; what it
    // needs must be built inside it. The minimum level is left as the test set it.
    std::string LogInto(const std::string& fileName, void (*write)(Log&)) {
        const fs::path path = folder / fileName;
        Log::SetOutputFile(path.string());
        Log log("Asset Loader");
        write(log);
        Log::Shutdown();
        return ReadFile(path);
    }

    const testsupport::ScratchFolder scratch;
    // Must stay declared after scratch: members are initialised in order of declaration, and this
    // one calls scratch.Path().
    const fs::path folder = scratch.Path();
};

TEST_F(LogTest, LineFormatIsNameLabelMessage) {
    const std::string text =
        LogInto("format.txt", [](Log& log) { log.Error("missing %s (%d)", "Player.png", 7); });
    EXPECT_EQ(text, "Asset Loader - ERROR - missing Player.png (7)\n");
}

TEST_F(LogTest, MinimumLevelFiltersByNumericOrder) {
    struct Case {
        LogLevel minimum;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {LogLevel::Debug, "DEBUG d\nINFO i\nWARN w\nERROR e\nFATAL f\n"},
        {LogLevel::Info, "INFO i\nWARN w\nERROR e\nFATAL f\n"},
        {LogLevel::Warn, "WARN w\nERROR e\nFATAL f\n"},
        {LogLevel::Error, "ERROR e\nFATAL f\n"},
        {LogLevel::Fatal, "FATAL f\n"},
    };
    for (const Case& c : cases) {
        // A file of its own for each level, since SetOutputFile appends and a shared file would
        // mix the cases.
        const fs::path path = folder / ("level" + std::to_string(static_cast<int>(c.minimum)) + ".txt");
        Log::SetMinimumLevel(c.minimum);
        Log::SetOutputFile(path.string());
        Log log("x");
        log.Debug("d");
        log.Info("i");
        log.Warn("w");
        log.Error("e");
        log.Fatal("f");
        Log::Shutdown();
        std::string compact = ReadFile(path);
        // Shortens "x - DEBUG - d" to "DEBUG - d" and then, below, to "DEBUG d". The name has to
        // go first, since the second loop would rewrite its dash too and "x - " would no longer be
        // found.
        for (size_t at; (at = compact.find("x - ")) != std::string::npos;) {
            compact.erase(at, 4);
        }
        for (size_t at; (at = compact.find(" - ")) != std::string::npos;) {
            compact.replace(at, 3, " ");
        }
        EXPECT_EQ(compact, c.expected) << "minimum level " << static_cast<int>(c.minimum);
    }
}

TEST_F(LogTest, FilteredMessageIsNotFormatted) {
    // A %s with no argument would read garbage if it were expanded.
    Log::SetMinimumLevel(LogLevel::Error);
    const std::string text = LogInto("filtered.txt", [](Log& log) { log.Debug("%s %s %n"); });
    EXPECT_EQ(text, "");
}

TEST_F(LogTest, MessageWithoutArgumentsIsWrittenAsItStands) {
    const std::string text = LogInto("verbatim.txt", [](Log& log) { log.Warn("100%s sure, %d%% of %n"); });
    EXPECT_EQ(text, "Asset Loader - WARN - 100%s sure, %d%% of %n\n");
}

TEST_F(LogTest, LoggersWithTheSameNameCoexist) {
    const std::string text = LogInto("same.txt", [](Log&) {
        std::vector<Log> logs(3, Log("GameObject"));
        for (size_t i = 0; i < logs.size(); ++i) {
            logs[i].Warn("object %zu", i);
        }
    });
    EXPECT_EQ(text,
              "GameObject - WARN - object 0\nGameObject - WARN - object 1\nGameObject - WARN - object 2\n");
}

TEST_F(LogTest, SetOutputFileAppendsToAnExistingFile) {
    const fs::path path = folder / "append.txt";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the log opens it.
    std::ofstream(path) << "earlier run\n";
    Log::SetOutputFile(path.string());
    Log("a").Warn("later");
    Log::Shutdown();
    EXPECT_EQ(ReadFile(path), "earlier run\na - WARN - later\n");
}

TEST_F(LogTest, UnopenableFileKeepsTheCurrentOutputAndSaysWhy) {
    const fs::path good = folder / "good.txt";
    const std::string bad = (folder / "no-such-folder" / "bad.txt").string();
    Log::SetOutputFile(good.string());
    ::testing::internal::CaptureStderr();
    Log::SetOutputFile(bad);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log::GetOutputFileName(), good.string());
    Log("a").Error("still here");
    Log::Shutdown();
    // The same reason is expected twice: on standard error, and in the file still in use, ahead of
    // the line logged afterwards.
    const std::string reason =
        bad +
        ": the log file cannot be created (No such file or directory); logging stays on its current stream";
    EXPECT_EQ(errors, "Log: " + reason + "\n");
    EXPECT_EQ(ReadFile(good), "Log - ERROR - " + reason + "\na - ERROR - still here\n");
}

TEST_F(LogTest, UniqueFileNameIsPrefixTimestampSuffixAndNeverReused) {
    const std::string prefix = (folder / "Lanthory-").string();
    Log::SetOutputFileUnique(prefix, ".txt");
    const std::string first = Log::GetOutputFileName();
    Log("one").Warn("first");
    Log::SetOutputFileUnique(prefix, ".txt");
    const std::string second = Log::GetOutputFileName();
    Log("two").Warn("second");
    Log::Shutdown();

    ASSERT_NE(first, second);
    for (const std::string& name : {first, second}) {
        const std::string file = fs::path(name).filename().string();
        ASSERT_EQ(file.rfind("Lanthory-", 0), 0u) << file;
        // Longer names are allowed, as two names made within one second need something more to
        // differ. The check also ends the test before a short name is indexed below.
        ASSERT_GE(file.size(), std::string("Lanthory-YYYYMMDD-HHMMSS.txt").size()) << file;
        EXPECT_EQ(file.substr(file.size() - 4), ".txt") << file;
        // The prefix takes indexes 0 to 8 and the date 9 to 16, so the dash before the time is at
        // 17.
        EXPECT_EQ(file[17], '-') << file;
    }
    EXPECT_EQ(ReadFile(first), "one - WARN - first\n");
    EXPECT_EQ(ReadFile(second), "two - WARN - second\n");
}

TEST_F(LogTest, AfterShutdownLinesGoToStandardOutput) {
    Log::SetOutputFile((folder / "closed.txt").string());
    Log::Shutdown();
    EXPECT_EQ(Log::GetOutputFileName(), "");
    ::testing::internal::CaptureStdout();
    Log("Renderer").Fatal("after %s", "shutdown");
    Log::Shutdown(); // a second shutdown is harmless
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Renderer - FATAL - after shutdown\n");
    EXPECT_EQ(ReadFile(folder / "closed.txt"), "");
}

TEST_F(LogTest, LongMessagesAreWrittenWhole) {
    const std::string big(10000, 'z');
    const std::string text =
        LogInto("long.txt", [](Log& log) { log.Info("%s", std::string(10000, 'z').c_str()); });
    EXPECT_EQ(text, "Asset Loader - INFO - " + big + "\n");
}

// Bad data reaches both the standard error stream (whatever the minimum level) and the log at its level.
TEST_F(LogTest, BadDataIsReportedOnStandardErrorAndInTheLogAtItsLevel) {
    struct Case {
        LogLevel level;
        const char* file;
        const char* expectedError;
        const char* expectedLog;
    };
    // The cases cover a report at or above the minimum of Warn, an empty file name, which drops
    // the "file: " part, and an Info report that the log filters out while standard error still
    // gets it. The %s in the last file name must come through unexpanded.
    const Case cases[] = {
        {LogLevel::Error, "Scenes/A.scene", "Scene Manager: Scenes/A.scene: is not valid JSON\n",
         "Scene Manager - ERROR - Scenes/A.scene: is not valid JSON\n"},
        {LogLevel::Warn, "", "Scene Manager: is not valid JSON\n",
         "Scene Manager - WARN - is not valid JSON\n"},
        {LogLevel::Info, "a%sb.png", "Scene Manager: a%sb.png: is not valid JSON\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedError);
        Log::SetMinimumLevel(LogLevel::Warn);
        const fs::path path = folder / "report.txt";
        fs::remove(path);
        Log::SetOutputFile(path.string());
        ::testing::internal::CaptureStderr();
        ReportBadData("Scene Manager", c.file, "is not valid JSON", c.level);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expectedError);
        Log::Shutdown();
        EXPECT_EQ(ReadFile(path), c.expectedLog);
    }
}

} // namespace
