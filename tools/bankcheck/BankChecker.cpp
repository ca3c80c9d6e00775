/*
 * Collects the .bank files of one folder, parses each and reports what it finds as lines of text.
 * CheckBank fills shared sets of strings, events, mixer groups and routings, and
 * CheckCrossReferences compares them, so it has to run after the last bank is read. Nothing clears
 * these sets or the result, so a Checker is good for one Run; CheckBankFolder makes a fresh one
 * per call.
 */
#include "tools/bankcheck/BankChecker.h"

#include "platform/audio/BankDefinition.h"
#include "platform/audio/SampleDecoder.h"
#include "platform/audio/SamplePath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStringsBank = "Master Bank.strings.bank";
// What the game loads at start, in this order; names are case-sensitive.
constexpr std::array<const char*, 4> kGameBanks = {"Master Bank.bank", kStringsBank, "Music.bank",
                                                   "SFX.bank"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class Checker {
public:
    explicit Checker(fs::path folder) : folder(std::move(folder)) {}

    BankCheckResult Run() {
        std::vector<fs::path> files;
        std::error_code error;
        // With the error_code form, a folder that cannot be opened gives an empty loop instead of
        // an exception, and ends up reported as having no .bank files.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            // Comparing in lower case also gathers "SFX.BANK", so that CheckNames can report its
            // case.
            if (Lower(entry.path().extension().string()) == ".bank") {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified. Sorting keeps the report stable and settles which of two
        // banks defining the same event is blamed: the later one.
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            Problem(folder.string(), "no .bank files");
        } else {
            CheckNames(files);
        }
        for (const fs::path& file : files) {
            CheckBank(file);
        }
        CheckCrossReferences();
        result.banks = files.size();
        result.events = events.size();
        result.vcas = vcas.size();
        // Counts distinct resolved files, including those that failed to decode.
        result.samples = samplesChecked.size();
        return result;
    }

private:
    void Problem(const std::string& file, const std::string& text) {
        result.problems.push_back(file + ": " + text);
    }

    // The game opens its banks by exact name: "sfx.bank" is not "SFX.bank" on a case-sensitive file system.
    void CheckNames(const std::vector<fs::path>& files) {
        for (const char* wanted : kGameBanks) {
            const auto exact = std::find_if(files.begin(), files.end(),
                                            [&](const fs::path& f) { return f.filename() == wanted; });
            // An exact match settles the name, even if a file differing only in case lies beside
            // it.
            if (exact != files.end()) {
                continue;
            }
            const auto other = std::find_if(files.begin(), files.end(), [&](const fs::path& f) {
                return Lower(f.filename().string()) == Lower(wanted);
            });
            if (other != files.end()) {
                Problem(other->string(), std::string("named in another case: the game loads \"") + wanted +
                                             "\" and will not find it");
            } else {
                Problem((folder / wanted).string(), "missing: the game loads it at start");
            }
        }
    }

    void CheckBank(const fs::path& file) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        // On failure file_size returns the largest uintmax_t, so without the error test an
        // unreadable file would be reported as too large.
        if (!error && size > FMOD::detail::kMaxBankBytes) {
            Problem(file.string(), "larger than 4 MiB (" + std::to_string(size) +
                                       " bytes), the most a bank document may be: the game refuses it");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const FMOD::detail::ParsedBank parsed = FMOD::detail::ParseBank(text.str());
        for (const std::string& line : parsed.problems) {
            Problem(file.string(), line);
        }
        for (const std::string& line : parsed.unknownKeys) {
            Problem(file.string(), line);
        }
        // A bank that fails to parse adds nothing to the sets, so names it defines may also turn
        // up as undefined in the cross-references.
        if (!parsed.ok) {
            return;
        }
        // Strings found in a bank of another name are ignored.
        if (file.filename() == kStringsBank) {
            hasStrings = true;
            strings.insert(parsed.bank.strings.begin(), parsed.bank.strings.end());
        }
        vcas.insert(parsed.bank.vcas.begin(), parsed.bank.vcas.end());
        for (const auto& event : parsed.bank.events) {
            // insert gives false for a path already in the set. The repeated event's routing and
            // samples are still checked.
            if (!events.insert(event.path).second) {
                Problem(file.string(), "event \"" + event.path + "\" is defined by another bank too");
            }
            // Routings are kept for later because the mixer group may be defined in a bank not
            // read yet.
            if (!event.vca.empty()) {
                routed.emplace_back(event.path, event.vca);
            }
            for (const auto& layer : event.layers) {
                for (const std::string& sample : layer.samples) {
                    CheckSample(file, event.path, sample);
                }
            }
        }
    }

    void CheckSample(const fs::path& bank, const std::string& event, const std::string& sample) {
        const FMOD::detail::SamplePath path =
            FMOD::detail::ResolveSamplePath(bank.parent_path().string(), sample);
        // A sample shared by several events is decoded once, and a problem with it names the first
        // event that used it.
        if (!samplesChecked.insert(path.file).second) {
            return;
        }
        std::string problem = path.problem;
        FMOD::detail::DecodedSample decoded;
        // A path that did not resolve keeps its own problem text and is never decoded.
        if (problem.empty() && FMOD::detail::DecodeSample(path.file, decoded, problem) == FMOD::Result::Ok) {
            return;
        }
        Problem(path.file, problem + " (named by \"" + event + "\" in " + bank.filename().string() + ")");
    }

    void CheckCrossReferences() {
        const std::string stringsFile = (folder / kStringsBank).string();
        // Stops here because, with no strings to compare, every event and mixer group would be
        // reported as unlisted.
        if (!hasStrings) {
            Problem(stringsFile, "missing: without it no event can be found by path");
            return;
        }
        for (const auto& [event, vca] : routed) {
            if (vcas.count(vca) == 0) {
                Problem(event, "routed through \"" + vca + "\", which no bank defines");
            }
        }
        for (const std::string& path : events) {
            if (strings.count(path) == 0) {
                Problem(stringsFile, "does not list the event \"" + path + "\"");
            }
        }
        for (const std::string& path : vcas) {
            if (strings.count(path) == 0) {
                Problem(stringsFile, "does not list the mixer group \"" + path + "\"");
            }
        }
        // The reverse direction: a listed path must be an event or a mixer group of some parsed
        // bank.
        for (const std::string& path : strings) {
            if (events.count(path) == 0 && vcas.count(path) == 0) {
                Problem(stringsFile, "lists \"" + path + "\", which no bank defines");
            }
        }
    }

    fs::path folder;
    BankCheckResult result;
    bool hasStrings = false;
    std::set<std::string> strings;
    std::set<std::string> events;
    std::set<std::string> vcas;
    std::set<std::string> samplesChecked;
    // Pairs of event path and mixer group path, in reading order.
    std::vector<std::pair<std::string, std::string>> routed;
};

} // namespace

BankCheckResult CheckBankFolder(const fs::path& folder) {
    return Checker(folder).Run();
}
