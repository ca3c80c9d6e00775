// The folder checker against folders the game would refuse or play wrongly, one fault each.
#include "tools/bankcheck/BankChecker.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/audio/WaveOutput.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each name here has a counterpart in WriteSoundFolder: the event and the VCA are in the strings
// bank, the VCA is declared by the master bank, and step.wav is written beside them. Changing one
// means changing the others.
const char* const kSfx = R"({"format": 1, "events": [
  {"path": "event:/SFX/Step", "vca": "vca:/SFX", "layers": [{"samples": ["step.wav"]}]}]})";

// The four banks the game loads, every one sound.
void WriteSoundFolder(const testsupport::ScratchFolder& folder) {
    folder.Write("Master Bank.bank", R"({"format": 1, "vcas": ["vca:/SFX"]})");
    folder.Write("Master Bank.strings.bank", R"({"format": 1, "strings": ["event:/SFX/Step", "vca:/SFX"]})");
    folder.Write("Music.bank", R"({"format": 1})");
    folder.Write("SFX.bank", kSfx);
    audiotest::WriteTone(folder.File("step.wav"), 440.0, 0.1, 0.5);
}

// Joins the lines so that one find searches all problems. The expected fragments contain no
// newline, so a match always lies within a single problem.
std::string AllOf(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The baseline for the damage cases below: since the untouched folder reports nothing, what they
// find comes from the damage. The counts match WriteSoundFolder: four banks, one event and one
// sample.
TEST(BankCheckerTest, ASoundFolderHasNoProblem) {
    const testsupport::ScratchFolder folder;
    WriteSoundFolder(folder);
    const BankCheckResult result = CheckBankFolder(folder.Path());
    EXPECT_TRUE(result.problems.empty()) << AllOf(result.problems);
    EXPECT_EQ(result.banks, 4u);
    EXPECT_EQ(result.events, 1u);
    EXPECT_EQ(result.samples, 1u);
}

TEST(BankCheckerTest, FoldersTheGameWouldRefuseOrPlayWronglyAreReported) {
    // A second folder, so that the link case has a real target outside the checked one. It is
    // declared before the table because that case's lambda captures it by reference.
    const testsupport::ScratchFolder elsewhere("elsewhere");
    struct Case {
        const char* name;
        std::function<void(const testsupport::ScratchFolder&)> damage;
        std::vector<std::string> reported; // each must appear in some problem line
    };
    // Each case changes one thing and leaves the rest sound. The oversized bank, for example, is
    // the valid text followed by 4 MiB of spaces, which JSON permits after the document, so only
    // its length is wrong.
    const Case cases[] = {
        {"a bank named in another case",
         [](const auto& f) { fs::rename(f.File("SFX.bank"), f.File("sfx.bank")); },
         {"sfx.bank: named in another case: the game loads \"SFX.bank\""}},
        {"a bank the game does not find",
         [](const auto& f) { fs::remove(f.File("Music.bank")); },
         {"Music.bank: missing: the game loads it at start"}},
        {"a bank over the size limit",
         [](const auto& f) { f.Write("SFX.bank", std::string(kSfx) + std::string(4u << 20, ' ')); },
         {"SFX.bank: larger than 4 MiB"}},
        {"misspelt and unknown keys",
         [](const auto& f) {
             // Covers each nesting level: document, event, layer and parameter. "Loop" and "To"
             // differ from the real key only by case, "event" and "sample" by a letter, while
             // "colour" resembles no key and must be reported without a suggestion.
             f.Write("SFX.bank", R"({"format": 1, "event": [], "events": [
               {"path": "event:/SFX/Step", "vca": "vca:/SFX", "Loop": true, "fadeout": 1,
                "layers": [{"samples": ["step.wav"], "sample": ["step.wav"]}],
                "parameters": [{"name": "P", "min": 0, "max": 1, "drives": "volume", "To": 0.5, "colour": 1}]}]})");
         },
         {"the document: unknown key \"event\" (did you mean \"events\"?); it is ignored",
          "event 0 (\"event:/SFX/Step\"): unknown key \"Loop\" (did you mean \"loop\"?); it is ignored",
          "event 0 (\"event:/SFX/Step\"): unknown key \"fadeout\" (did you mean \"fadeOut\"?)",
          "event 0 (\"event:/SFX/Step\"), layer 0: unknown key \"sample\" (did you mean \"samples\"?)",
          "event 0 (\"event:/SFX/Step\"), parameter 0: unknown key \"To\" (did you mean \"to\"?)",
          "event 0 (\"event:/SFX/Step\"), parameter 0: unknown key \"colour\"; it is ignored"}},
        {"a document nested past the reader's limit",
         [](const auto& f) { f.Write("SFX.bank", std::string(100000, '[')); },
         {"SFX.bank: not valid JSON: nested deeper than 2000 levels"}},
        {"a sample linked to a file outside the folder",
         [&](const auto& f) {
             const std::string outside = elsewhere.File("outside.wav");
             audiotest::WriteTone(outside, 440.0, 0.1, 0.5);
             // The original has to go first, because create_symlink fails when the name is taken.
             fs::remove(f.File("step.wav"));
             fs::create_symlink(outside, f.File("step.wav"));
         },
         {"step.wav: a link leads it to",
          "outside the bank's folder; refused (named by \"event:/SFX/Step\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps one case's damage out of the next.
        const testsupport::ScratchFolder folder;
        WriteSoundFolder(folder);
        c.damage(folder);
        const BankCheckResult result = CheckBankFolder(folder.Path());
        const std::string all = AllOf(result.problems);
        // Checks only that the expected fragments are present; further problems in the same folder
        // do not fail the case.
        for (const std::string& line : c.reported) {
            EXPECT_NE(all.find(line), std::string::npos) << "missing: " << line << "\nreported:\n" << all;
        }
    }
}

// The counterpart of the outside link above: being a link is no fault in itself, only where it
// leads counts.
TEST(BankCheckerTest, ALinkThatStaysInsideTheFolderIsFine) {
    const testsupport::ScratchFolder folder;
    WriteSoundFolder(folder);
    fs::create_directories(folder.Path() / "takes");
    fs::rename(folder.File("step.wav"), folder.File("takes/step1.wav"));
    // A relative target is resolved from the directory that holds the link, not from the working
    // directory, so this reaches takes/step1.wav in the scratch folder.
    fs::create_symlink("takes/step1.wav", folder.File("step.wav"));
    const BankCheckResult result = CheckBankFolder(folder.Path());
    EXPECT_TRUE(result.problems.empty()) << AllOf(result.problems);
}

} // namespace
