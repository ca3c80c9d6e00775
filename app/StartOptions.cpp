/*
 * Turns command-line arguments into start settings by looking each one up in a single table, which
 * also supplies the usage line and the help text. ParseStartOptions splits an argument at its
 * first '=', finds its table entry and hands the value to that entry's store function, which
 * writes a field or returns a message. The first message ends the parsing, so a result with an
 * error can still carry fields set by the options before it. ReadWindowSize is declared ahead of
 * the table because the table points to it.
 */
#include "app/StartOptions.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace {

// Window sizes outside this range are refused: smaller leaves nothing to see, larger is no screen made.
constexpr int kMinimumWindowSide = 160;
constexpr int kMaximumWindowSide = 16384;

// Stores an option's value (empty for a switch) into the options; returns what is wrong with the value, or
// an empty text.
using Store = std::string (*)(StartOptions&, const std::string& value);

// valueName drives the parser as well as the texts: null means that no value is looked for and
// that a joined one is refused. The lambdas in the table convert to plain function pointers, so
// they cannot capture anything.
struct Option {
    const char* name;
    const char* valueName; // null for a switch
    const char* help;
    Store store;
};

std::string ReadWindowSize(StartOptions& options, const std::string& value);

const Option kOptions[] = {
    {"--help", nullptr, "show this text and exit",
     [](StartOptions& options, const std::string&) {
         options.showHelp = true;
         return std::string();
     }},
    {"--scene", "NAME", "start in the scene NAME (the project's Scenes/NAME.scene) instead of the first one",
     [](StartOptions& options, const std::string& value) {
         if (value.empty()) {
             return std::string("--scene needs a scene name");
         }
         options.engine.sceneName = value;
         return std::string();
     }},
    {"--project", "FILE",
     "use the project whose scene list is FILE (a game.conf) instead of game_path.conf's",
     [](StartOptions& options, const std::string& value) {
         if (value.empty()) {
             return std::string("--project needs the path of a game.conf");
         }
         options.engine.projectFile = value;
         return std::string();
     }},
    {"--windowed", nullptr, "start in a window (F11 switches to full screen and back)",
     [](StartOptions& options, const std::string&) {
         options.engine.fullscreen = false;
         return std::string();
     }},
    {"--fullscreen", nullptr, "start full screen (the default)",
     [](StartOptions& options, const std::string&) {
         options.engine.fullscreen = true;
         return std::string();
     }},
    {"--window-size", "WIDTHxHEIGHT", "the window's size in pixels when windowed (default 1280x720)",
     ReadWindowSize},
};

// A whole decimal number within the window-side range, or nothing.
bool ReadSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    // from_chars stops at the first character it cannot use, so the stop == end test refuses
    // "720p". The number is written before the range is tested, so side means nothing to the
    // caller after a false result.
    return error == std::errc() && stop == end && side >= kMinimumWindowSide && side <= kMaximumWindowSide;
}

std::string ReadWindowSize(StartOptions& options, const std::string& value) {
    const std::size_t cross = value.find('x');
    int width = 0;
    int height = 0;
    // The test for a missing 'x' has to come first. Otherwise cross + 1 would wrap round to 0 and
    // "800" would be read as both width and height.
    if (cross == std::string::npos || !ReadSide(std::string_view(value).substr(0, cross), width) ||
        !ReadSide(std::string_view(value).substr(cross + 1), height)) {
        return "--window-size needs WIDTHxHEIGHT, each from " + std::to_string(kMinimumWindowSide) + " to " +
               std::to_string(kMaximumWindowSide) + " pixels (such as 1280x720), not \"" + value + "\"";
    }
    // Stored only once both sides are known to be good, so a refused value leaves the earlier size
    // whole.
    options.engine.windowWidth = width;
    options.engine.windowHeight = height;
    return {};
}

const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

std::string Spelling(const Option& option) {
    return option.valueName != nullptr ? std::string(option.name) + " " + option.valueName : option.name;
}

} // namespace

ParsedStartOptions ParseStartOptions(const std::vector<std::string>& arguments) {
    ParsedStartOptions parsed;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        const std::size_t equals = argument.find('=');
        // Without an '=' equals is npos and substr keeps the whole argument; "--scene=Grove" is
        // looked up as "--scene".
        const Option* option = FindOption(std::string_view(argument).substr(0, equals));
        if (option == nullptr) {
            parsed.error = "unknown option \"" + argument + "\"";
            return parsed;
        }
        std::string value;
        if (option->valueName == nullptr) {
            // Even an empty joined value, as in "--windowed=", is refused here.
            if (equals != std::string::npos) {
                parsed.error = std::string(option->name) + " takes no value";
                return parsed;
            }
        } else if (equals != std::string::npos) {
            // Only the first '=' separates, so "--project=a=b.conf" gives "a=b.conf". An empty
            // value gets through to the store function, which has to refuse it.
            value = argument.substr(equals + 1);
        } else if (at + 1 < arguments.size()) {
            // Moving the index on consumes the value, so the loop does not look it up as an option
            // next.
            value = arguments[++at];
        } else {
            parsed.error = std::string(option->name) + " needs a value: " + Spelling(*option);
            return parsed;
        }
        parsed.error = option->store(parsed.options, value);
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    return parsed;
}

std::string StartOptionsUsage() {
    std::string usage = "usage: Lanthory";
    for (const Option& option : kOptions) {
        usage += " [" + Spelling(option) + "]";
    }
    return usage;
}

std::string StartOptionsHelp() {
    std::string help =
        StartOptionsUsage() + "\n\n" +
        "Starts Lanthory on the project that game_path.conf (in the working directory) names, in "
        "its first scene, full screen.\n\nOptions:\n";
    std::size_t widest = 0;
    for (const Option& option : kOptions) {
        widest = std::max(widest, Spelling(option).size());
    }
    for (const Option& option : kOptions) {
        const std::string spelling = Spelling(option);
        // widest is the maximum over the same spellings, so the subtraction cannot wrap below
        // zero. The longest, "--window-size WIDTHxHEIGHT", has 26 characters and gets 2 spaces;
        // "--help" has 6 and gets 22.
        help += "  " + spelling + std::string(widest - spelling.size() + 2, ' ') + option.help + "\n";
    }
    return help;
}
