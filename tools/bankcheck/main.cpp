// bankcheck <Sound folder>: checks every bank of the folder the way the sound layer reads it: each
// document parses, each sample exists and decodes, each event's mixer group is defined by some bank, and
// the strings bank lists exactly the events and mixer groups there are. Prints one line per problem and
// exits with 1 when there is any.

#include "platform/audio/BankDefinition.h"
#include "platform/audio/SampleDecoder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using FMOD::detail::BankDefinition;

constexpr const char* kStringsBank = "Master Bank.strings.bank";

class Checker {
public:
    explicit Checker(fs::path folder) : folder(std::move(folder)) {}

    int Run() {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".bank") {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            Problem(folder.string(), "no .bank files");
        }
        for (const fs::path& file : files) {
            CheckBank(file);
        }
        CheckCrossReferences();
        std::printf("%zu banks, %zu events, %zu mixer groups, %zu samples: %d problem(s)\n", files.size(),
                    events.size(), vcas.size(), samplesChecked.size(), problems);
        return problems == 0 ? 0 : 1;
    }

private:
    void Problem(const std::string& file, const std::string& text) {
        std::printf("%s: %s\n", file.c_str(), text.c_str());
        ++problems;
    }

    void CheckBank(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const FMOD::detail::ParsedBank parsed = FMOD::detail::ParseBank(text.str());
        for (const std::string& line : parsed.problems) {
            Problem(file.string(), line);
        }
        if (!parsed.ok) {
            return;
        }
        if (file.filename() == kStringsBank) {
            hasStrings = true;
            strings.insert(parsed.bank.strings.begin(), parsed.bank.strings.end());
        }
        vcas.insert(parsed.bank.vcas.begin(), parsed.bank.vcas.end());
        for (const auto& event : parsed.bank.events) {
            if (!events.insert(event.path).second) {
                Problem(file.string(), "event \"" + event.path + "\" is defined by another bank too");
            }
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
        const std::string file = (bank.parent_path() / sample).lexically_normal().string();
        if (!samplesChecked.insert(file).second) {
            return;
        }
        FMOD::detail::DecodedSample decoded;
        std::string problem;
        if (FMOD::detail::DecodeSample(file, decoded, problem) != FMOD::Result::Ok) {
            Problem(file, problem + " (named by \"" + event + "\" in " + bank.filename().string() + ")");
        }
    }

    void CheckCrossReferences() {
        const std::string stringsFile = (folder / kStringsBank).string();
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
        for (const std::string& path : strings) {
            if (events.count(path) == 0 && vcas.count(path) == 0) {
                Problem(stringsFile, "lists \"" + path + "\", which no bank defines");
            }
        }
    }

    fs::path folder;
    int problems = 0;
    bool hasStrings = false;
    std::set<std::string> strings;
    std::set<std::string> events;
    std::set<std::string> vcas;
    std::set<std::string> samplesChecked;
    std::vector<std::pair<std::string, std::string>> routed;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bankcheck <Sound folder>\n");
        return 2;
    }
    return Checker(argv[1]).Run();
}
