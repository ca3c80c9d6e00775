/*
 * Turns a script's text into a list of commands whose words have already been checked.
 * ParsePlayScript cuts each line into words and gives them to ReadCommand, which chooses the kind
 * from the first word and passes any condition words to ReadCondition. The small readers below
 * only answer true or false; ReadCommand turns a false into a message, and ParsePlayScript puts
 * the line number in front of it. The first problem ends the parsing and empties the list, so a
 * caller gets the whole script or none of it.
 */
#include "app/playthrough/PlayScript.h"

#include <GLFW/glfw3.h>
#include <charconv>
#include <sstream>

namespace {

bool ReadInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text has to be used up, so "12a" is refused, as are an empty text and a number too
    // large for int. from_chars accepts a minus sign, hence the separate test for negatives; value
    // may already have been changed when the result is false.
    return result.ec == std::errc() && result.ptr == end && value >= 0;
}

bool ReadDouble(const std::string& text, double& value) {
    std::istringstream stream(text);
    stream >> value;
    // Reaching the end of the stream shows that nothing was left over: "1.5x" stops at the 'x' and
    // is refused.
    return !stream.fail() && stream.eof();
}

bool ReadHexColour(const std::string& text, PlayCondition& condition) {
    // The exact length keeps the three two-character reads below inside the text.
    if (text.size() != 6) {
        return false;
    }
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const char* begin = text.data() + 2 * i;
        // "FF8000" is read as 255, 128 and 0. A pair such as "1G" stops after one digit, which the
        // pointer test below catches.
        const auto result = std::from_chars(begin, begin + 2, parts[i], 16);
        if (result.ec != std::errc() || result.ptr != begin + 2) {
            return false;
        }
    }
    condition.red = parts[0];
    condition.green = parts[1];
    condition.blue = parts[2];
    return true;
}

// One condition word; false when it is not one.
bool ReadCondition(const std::string& word, PlayCondition& condition) {
    using Kind = PlayCondition::Kind;
    condition.word = word;
    struct Plain {
        const char* word;
        Kind kind;
    };
    for (const Plain plain : {Plain{"lit", Kind::Lit}, Plain{"unlit", Kind::Unlit}, Plain{"dead", Kind::Dead},
                              Plain{"alive", Kind::Alive}}) {
        if (word == plain.word) {
            condition.kind = plain.kind;
            return true;
        }
    }
    struct Prefixed {
        const char* prefix;
        Kind kind;
    };
    // No prefix here is the start of another, so their order does not matter. Once one matches,
    // every case returns, and a bad value is not tried against the later forms.
    for (const Prefixed form :
         {Prefixed{"scene=", Kind::Scene}, Prefixed{"x>", Kind::XAbove}, Prefixed{"x<", Kind::XBelow},
          Prefixed{"y>", Kind::YAbove}, Prefixed{"y<", Kind::YBelow}, Prefixed{"charge=", Kind::Charge},
          Prefixed{"sample=", Kind::Sample}, Prefixed{"pages>=", Kind::Pages},
          Prefixed{"sees=", Kind::Sees}}) {
        const std::string prefix = form.prefix;
        // Searching backwards from position 0 can only match at the start, which makes this a
        // starts-with test.
        if (word.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string value = word.substr(prefix.size());
        condition.kind = form.kind;
        switch (form.kind) {
        case Kind::Scene:
            condition.text = value;
            return !value.empty();
        case Kind::Charge: {
            const char* names[] = {"pink", "blue", "green"};
            for (int type = 0; type < 3; ++type) {
                if (value == names[type]) {
                    condition.number = type;
                    return true;
                }
            }
            // -1 is also what FailedCondition uses for an uncharged lantern. It is set for an
            // unknown word too, but the false result then discards the condition.
            condition.number = -1;
            return value == "none";
        }
        case Kind::Sample:
        case Kind::Pages: {
            int number = 0;
            condition.number = number;
            if (!ReadInt(value, number)) {
                return false;
            }
            condition.number = number;
            return true;
        }
        case Kind::Sees: {
            // "sees=FF8000:0.25" splits into the colour FF8000 and the share 0.25. The colon test
            // comes first because the reads after it depend on its position.
            const std::size_t colon = value.find(':');
            return colon != std::string::npos && ReadHexColour(value.substr(0, colon), condition) &&
                   ReadDouble(value.substr(colon + 1), condition.number) && condition.number >= 0.0 &&
                   condition.number <= 1.0;
        }
        default:
            // The four position forms arrive here and may be negative or fractional: "x>-12.5"
            // stores -12.5.
            return ReadDouble(value, condition.number);
        }
    }
    return false;
}

// Reads one non-empty line into `command`; returns what is wrong with it, or an empty text.
std::string ReadCommand(const std::vector<std::string>& words, PlayCommand& command) {
    using Kind = PlayCommand::Kind;
    // Needs at least one word, which ParsePlayScript ensures by skipping empty lines.
    const std::string& verb = words[0];
    const std::size_t count = words.size();
    // These helpers compare the position with the word count before reading, so a missing word
    // gives a false result instead of a read past the end.
    const auto key = [&](std::size_t at) {
        command.key = at < count ? PlayKeyCode(words[at]) : -1;
        return command.key >= 0;
    };
    const auto frames = [&](std::size_t at) { return at < count && ReadInt(words[at], command.frames); };
    const auto conditions = [&](std::size_t from) {
        for (std::size_t i = from; i < count; ++i) {
            PlayCondition condition;
            if (!ReadCondition(words[i], condition)) {
                return "\"" + words[i] + "\" is no condition";
            }
            command.conditions.push_back(condition);
        }
        // A list without conditions is an error, because an until or check with nothing to test
        // would hold at once.
        return command.conditions.empty() ? std::string("no condition given") : std::string();
    };
    if (verb == "wait") {
        command.kind = Kind::Wait;
        // The exact count also refuses surplus words, as in "wait 5 6".
        return count == 2 && frames(1) ? "" : "wait needs a number of frames";
    }
    if (verb == "down" || verb == "up" || verb == "tap") {
        command.kind = verb == "down" ? Kind::Down : verb == "up" ? Kind::Up : Kind::Tap;
        return count == 2 && key(1) ? "" : verb + " needs one key name (A-Z, SPACE, ENTER, ESCAPE, F1-F12)";
    }
    if (verb == "hold") {
        command.kind = Kind::Hold;
        return count == 3 && key(1) && frames(2) ? "" : "hold needs a key name and a number of frames";
    }
    if (verb == "until") {
        command.kind = Kind::Until;
        // "until 120 lit x>300" gives 120 frames and two conditions, both of which have to hold in
        // the same frame.
        return frames(1) ? conditions(2) : "until needs a number of frames, then conditions";
    }
    if (verb == "check") {
        command.kind = Kind::Check;
        if (count < 2) {
            return "check needs a name, then conditions";
        }
        command.name = words[1];
        return conditions(2);
    }
    if (verb == "shot") {
        command.kind = Kind::Shot;
        if (count != 2) {
            return "shot needs one name";
        }
        command.name = words[1];
        return "";
    }
    if (verb == "quit") {
        command.kind = Kind::Quit;
        return count == 1 ? "" : "quit takes nothing";
    }
    return "unknown command \"" + verb + "\"";
}

} // namespace

int PlayKeyCode(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // GLFW numbers its letter keys consecutively, so 'C' is GLFW_KEY_A + 2.
        return GLFW_KEY_A + (name[0] - 'A');
    }
    if (name == "SPACE") {
        return GLFW_KEY_SPACE;
    }
    if (name == "ENTER") {
        return GLFW_KEY_ENTER;
    }
    if (name == "ESCAPE") {
        return GLFW_KEY_ESCAPE;
    }
    int number = 0;
    // A lone "F" has already been taken as the letter above. The function keys are consecutive
    // too: "F12" gives GLFW_KEY_F1 + 11.
    if (name.size() >= 2 && name[0] == 'F' && ReadInt(name.substr(1), number) && number >= 1 &&
        number <= 12) {
        return GLFW_KEY_F1 + number - 1;
    }
    return -1;
}

ParsedPlayScript ParsePlayScript(const std::string& text) {
    ParsedPlayScript parsed;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so messages name the line as an editor shows it.
        ++lineNumber;
        // Without a '#', find returns npos and the whole line stays. The cut is made anywhere,
        // even within a word: "shot a#b" names the picture "a".
        line = line.substr(0, line.find('#'));
        std::istringstream stream(line);
        std::vector<std::string> words;
        // Extraction splits at any whitespace, which also drops the carriage return of a Windows
        // line ending.
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        PlayCommand command;
        command.line = lineNumber;
        const std::string problem = ReadCommand(words, command);
        if (!problem.empty()) {
            parsed.error = "line " + std::to_string(lineNumber) + ": " + problem;
            parsed.commands.clear();
            return parsed;
        }
        parsed.commands.push_back(std::move(command));
    }
    return parsed;
}
