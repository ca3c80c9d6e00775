#pragma once
// The parsed form of one bank file: a JSON document described in platform/audio/BankFormat.md. Parsing
// checks everything that can be checked without opening the sample files; the checker tool and the
// studio system share it.

#include <cstdint>
#include <string>
#include <vector>

namespace FMOD::detail {

// What a parameter's value changes.
enum class ParameterTarget { Volume, Pitch, Sample };

struct ParameterDefinition {
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float initial = 0.0f;
    ParameterTarget target = ParameterTarget::Volume;
    // Volume and pitch: the factor at minimum and at maximum, linear in between.
    float from = 1.0f;
    float to = 1.0f;
    // Volume: the layer it scales, -1 for the whole event.
    int layer = -1;
};

struct LayerDefinition {
    // Sample files relative to the bank's folder; one plays per start (chosen by a sample parameter, else
    // each start takes the next).
    std::vector<std::string> samples;
    float volume = 1.0f;
    bool stream = false; // decoded while playing, a chunk at a time, instead of whole at load (long music)
};

struct EventDefinition {
    std::string path;
    bool loop = false;    // a loop plays until stopped; otherwise the event is a one-shot
    float fadeOut = 0.0f; // seconds a fading stop takes
    float volume = 1.0f;
    std::string vca; // mixer group path, empty for none
    std::vector<LayerDefinition> layers;
    std::vector<ParameterDefinition> parameters;
};

struct BankDefinition {
    std::vector<EventDefinition> events;
    std::vector<std::string> vcas;    // mixer groups this bank defines
    std::vector<std::string> strings; // the path list of a strings bank
};

// The largest bank document the layer reads; a larger file is refused unread.
inline constexpr std::uintmax_t kMaxBankBytes = std::uintmax_t{4} << 20;

struct ParsedBank {
    bool ok = false; // false: the document as a whole is unusable
    BankDefinition bank;
    std::vector<std::string> problems; // one line per problem; with ok, each names an event left out
    // One line per key the format does not know (a misspelt "loop" would silently do nothing): the bank
    // loads as if the key were absent.
    std::vector<std::string> unknownKeys;
};

ParsedBank ParseBank(const std::string& text);

// A sample name must stay inside the bank's folder: relative, no "..", no empty or "." parts.
bool IsSafeSampleName(const std::string& name);

} // namespace FMOD::detail
