/*
 * Turns the JSON text of a bank into a ParsedBank without opening a sample file. ParseBank checks
 * the document first, and a fault there returns with ok still false. It then gives each entry of
 * "events" its own EventReader, which fills an EventDefinition and remembers the first problem it
 * meets. A bad event costs only itself: its problem is listed and the rest of the bank still
 * loads. Unknown keys are gathered apart from problems and refuse nothing.
 */
#include "platform/audio/BankDefinition.h"

#include "engine/serialization/JsonDocument.h"
#include "platform/audio/BankKeys.h"

#include <json/value.h>
#include <set>
#include <sstream>

namespace FMOD::detail {
namespace {

// The message in ParseBank spells this number out, so the two change together.
constexpr int kFormatVersion = 1;

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // never scanned.
    return text.rfind(prefix, 0) == 0;
}

// Collects the problems of one event; the event is kept only when there are none.
class EventReader {
public:
    // Keeps references to the JSON value and the key list, so both must outlive the reader.
    EventReader(const Json::Value& value, int index, std::vector<std::string>& unknownKeys)
        : value(value), index(index), unknownKeys(unknownKeys) {}

    // Reads on after a failure, so unknown keys in later layers and parameters can still be
    // listed. The event may be half filled when this answers false and must then be dropped.
    bool Read(EventDefinition& event) {
        if (!value.isObject()) {
            Fail("is not an object");
            return false;
        }
        ListUnknownKeys(value, BankLevel::Event, Where(), unknownKeys);
        event.path = String("path");
        // The prefix alone is 7 characters long, so the size test refuses a path with nothing
        // after it.
        if (!StartsWith(event.path, "event:/") || event.path.size() <= 7) {
            Fail("\"path\" must be a string starting with \"event:/\"");
        }
        event.loop = Bool("loop", false);
        event.fadeOut = Number("fadeOut", 0.0f, 0.0f, 60.0f);
        event.volume = Number("volume", 1.0f, 0.0f, 16.0f);
        event.vca = String("vca");
        if (!event.vca.empty() && !StartsWith(event.vca, "vca:/")) {
            Fail("\"vca\" must start with \"vca:/\"");
        }
        // Layers come before parameters because a parameter's "layer" index is checked against the
        // layers read so far.
        ReadLayers(event);
        ReadParameters(event);
        return problem.empty();
    }

    // Makes sense only after Read has answered false; before that the problem text is empty.
    std::string Problem() const { return Where() + ": " + problem + "; the event is left out"; }

private:
    // "event 3" and, when it has one, its path: "event 3 ("event:/SFX/Step")".
    std::string Where() const {
        std::ostringstream out;
        out << "event " << index;
        // The type is tested first because this also runs for an entry that is not an object.
        if (value.isObject() && value["path"].isString()) {
            out << " (\"" << value["path"].asString() << "\")";
        }
        return out.str();
    }

    void Fail(const std::string& text) {
        // The first problem wins, so a later one that merely follows from it cannot hide the
        // cause. An event with neither "path" nor "layers" is reported for its path.
        if (problem.empty()) {
            problem = text;
        }
    }

    // A missing key and an explicit null both give an empty string without a problem; the caller
    // decides whether empty is allowed. A wrong type also gives an empty string but fails the
    // event.
    std::string String(const char* key) {
        const Json::Value& v = value[key];
        if (v.isNull()) {
            return {};
        }
        if (!v.isString()) {
            Fail(std::string("\"") + key + "\" must be a string");
            return {};
        }
        return v.asString();
    }

    bool Bool(const char* key, bool fallback) {
        const Json::Value& v = value[key];
        if (v.isNull()) {
            return fallback;
        }
        if (!v.isBool()) {
            Fail(std::string("\"") + key + "\" must be true or false");
            return fallback;
        }
        return v.asBool();
    }

    // Reads from the event itself unless `from` names a nested layer or parameter object. The
    // fallback is returned without a range check, so callers must pass one that is valid.
    float Number(const char* key, float fallback, float low, float high, const Json::Value* from = nullptr) {
        const Json::Value& v = (from != nullptr ? *from : value)[key];
        if (v.isNull()) {
            return fallback;
        }
        if (!v.isNumeric()) {
            Fail(std::string("\"") + key + "\" must be a number");
            return fallback;
        }
        const double number = v.asDouble();
        // Both bounds are allowed: for a volume limited to 0 to 16, 16 passes and 17 fails the
        // event.
        if (number < low || number > high) {
            std::ostringstream out;
            out << "\"" << key << "\" must lie between " << low << " and " << high;
            Fail(out.str());
            return fallback;
        }
        return static_cast<float>(number);
    }

    void ReadLayers(EventDefinition& event) {
        const Json::Value& layers = value["layers"];
        if (!layers.isArray() || layers.empty()) {
            Fail("\"layers\" must be a non-empty array: the event has no samples");
            return;
        }
        for (Json::ArrayIndex i = 0; i < layers.size(); ++i) {
            const Json::Value& layerValue = layers[i];
            // Runs before the layer is validated, so its unknown keys are listed even when the
            // layer then fails.
            ListUnknownKeys(layerValue, BankLevel::Layer, Where() + ", layer " + std::to_string(i),
                            unknownKeys);
            LayerDefinition layer;
            // Looking a key up in anything but an object throws.
            const Json::Value& samples =
                layerValue.isObject() ? layerValue["samples"] : Json::Value::nullSingleton();
            if (!samples.isArray() || samples.empty()) {
                Fail("every layer needs a non-empty \"samples\" array");
                return;
            }
            for (const Json::Value& sample : samples) {
                if (!sample.isString() || !IsSafeSampleName(sample.asString())) {
                    Fail("a sample name must be a relative path inside the bank's folder");
                    return;
                }
                layer.samples.push_back(sample.asString());
            }
            // The samples check above has already proved that layerValue is an object, so the
            // lookups from here on cannot throw.
            layer.volume = Number("volume", 1.0f, 0.0f, 16.0f, &layerValue);
            const Json::Value& stream = layerValue["stream"];
            if (!stream.isNull() && !stream.isBool()) {
                Fail("a layer's \"stream\" must be true or false");
                return;
            }
            // A missing "stream" is null here, which jsoncpp converts to false.
            layer.stream = stream.asBool();
            event.layers.push_back(std::move(layer));
        }
    }

    void ReadParameters(EventDefinition& event) {
        const Json::Value& parameters = value["parameters"];
        // Parameters are optional, unlike layers, so their absence is no problem.
        if (parameters.isNull()) {
            return;
        }
        if (!parameters.isArray()) {
            Fail("\"parameters\" must be an array");
            return;
        }
        for (Json::ArrayIndex i = 0; i < parameters.size(); ++i) {
            const Json::Value& p = parameters[i];
            ListUnknownKeys(p, BankLevel::Parameter, Where() + ", parameter " + std::to_string(i),
                            unknownKeys);
            if (!p.isObject() || !p["name"].isString() || p["name"].asString().empty()) {
                Fail("every parameter needs a \"name\"");
                return;
            }
            ParameterDefinition parameter;
            parameter.name = p["name"].asString();
            parameter.minimum = Number("min", 0.0f, -1e6f, 1e6f, &p);
            parameter.maximum = Number("max", 1.0f, -1e6f, 1e6f, &p);
            // The defaults count too: "min" 2 without "max" compares 2 with 1 and fails. A range
            // of zero width is refused as well, which keeps the span between the ends above zero
            // for the linear step from `from` to `to`.
            if (!(parameter.minimum < parameter.maximum)) {
                Fail("parameter \"" + parameter.name + "\": \"min\" must be below \"max\"");
                return;
            }
            parameter.initial =
                Number("default", parameter.minimum, parameter.minimum, parameter.maximum, &p);
            // A missing or non-string "drives" becomes empty text, matches no branch below and
            // ends in the failure.
            const std::string drives = p["drives"].isString() ? p["drives"].asString() : "";
            if (drives == "volume") {
                parameter.target = ParameterTarget::Volume;
                parameter.from = Number("from", 1.0f, 0.0f, 16.0f, &p);
                parameter.to = Number("to", 1.0f, 0.0f, 16.0f, &p);
            } else if (drives == "pitch") {
                parameter.target = ParameterTarget::Pitch;
                // A pitch factor starts at 1/16 rather than at 0, which a volume factor may reach.
                parameter.from = Number("from", 1.0f, 0.0625f, 16.0f, &p);
                parameter.to = Number("to", 1.0f, 0.0625f, 16.0f, &p);
            } else if (drives == "sample") {
                // A sample parameter keeps the default `from` and `to`, since it selects a sample
                // instead of scaling anything.
                parameter.target = ParameterTarget::Sample;
            } else {
                Fail("parameter \"" + parameter.name +
                     "\": \"drives\" must be \"volume\", \"pitch\" or \"sample\"");
                return;
            }
            const Json::Value& layer = p["layer"];
            if (!layer.isNull()) {
                // isInt guards asInt, which throws on other types. With two layers, -1, 0 and 1
                // are accepted; -1 means the whole event, as when the key is missing.
                if (!layer.isInt() || layer.asInt() < -1 ||
                    layer.asInt() >= static_cast<int>(event.layers.size())) {
                    Fail("parameter \"" + parameter.name + "\": \"layer\" names no layer of the event");
                    return;
                }
                parameter.layer = layer.asInt();
            }
            event.parameters.push_back(std::move(parameter));
        }
    }

    const Json::Value& value;
    int index;
    std::vector<std::string>& unknownKeys;
    std::string problem;
};

// Copies an optional array of strings to out; a missing list is fine and leaves out empty. With a
// null prefix any string is accepted. Unlike a bad event, one bad entry makes ParseBank give up
// the whole bank, and entries copied before it stay in out.
bool ReadPathList(const Json::Value& list, const char* key, const char* prefix, std::vector<std::string>& out,
                  std::vector<std::string>& problems) {
    if (list.isNull()) {
        return true;
    }
    if (!list.isArray()) {
        problems.push_back(std::string("\"") + key + "\" must be an array of paths");
        return false;
    }
    for (const Json::Value& entry : list) {
        if (!entry.isString() || (prefix != nullptr && !StartsWith(entry.asString(), prefix))) {
            problems.push_back(std::string("\"") + key + "\" holds an entry that is not a valid path");
            return false;
        }
        out.push_back(entry.asString());
    }
    return true;
}

} // namespace

// Refuses backslashes and colons anywhere and a leading slash, then splits the name at "/" and
// refuses empty, "." and ".." parts.
bool IsSafeSampleName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // The test includes size() so that a trailing slash is caught: "sfx/" gives "sfx", then start
    // is 4, equal to the size, and the empty part there is refused. For "a.wav" the only part ends
    // at 5, start becomes 6 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

ParsedBank ParseBank(const std::string& text) {
    ParsedBank parsed;
    Json::Value root;
    std::string problem;
    // The scenes' reader: its nesting limit turns a document nested too deep into a message, not a throw.
    if (!JsonDocument::Parse(text, root, problem, JsonDocument::DuplicateKeys::Refused)) {
        parsed.problems.push_back("not valid JSON: " + problem);
        return parsed;
    }
    if (!root.isObject()) {
        parsed.problems.push_back("the document is not a JSON object");
        return parsed;
    }
    ListUnknownKeys(root, BankLevel::Document, "the document", parsed.unknownKeys);
    // Checked before anything else is read from the document, so another format yields this single
    // problem.
    if (!root["format"].isInt() || root["format"].asInt() != kFormatVersion) {
        parsed.problems.push_back("\"format\" must be 1");
        return parsed;
    }
    if (!ReadPathList(root["vcas"], "vcas", "vca:/", parsed.bank.vcas, parsed.problems) ||
        !ReadPathList(root["strings"], "strings", nullptr, parsed.bank.strings, parsed.problems)) {
        return parsed;
    }
    const Json::Value& events = root["events"];
    if (!events.isNull() && !events.isArray()) {
        parsed.problems.push_back("\"events\" must be an array");
        return parsed;
    }
    std::set<std::string> seen;
    // A missing "events" is null with size 0, so a bank holding only strings or mixer groups
    // parses well.
    for (Json::ArrayIndex i = 0; i < events.size(); ++i) {
        EventReader reader(events[i], static_cast<int>(i), parsed.unknownKeys);
        EventDefinition event;
        // The path is recorded in seen only after a successful read. A broken event therefore does
        // not claim its path, and a later good event with the same path is kept.
        if (!reader.Read(event)) {
            parsed.problems.push_back(reader.Problem());
        } else if (!seen.insert(event.path).second) {
            parsed.problems.push_back("event " + std::to_string(i) + " (\"" + event.path +
                                      "\"): the path is used twice; the second is left out");
        } else {
            parsed.bank.events.push_back(std::move(event));
        }
    }
    // Set even when events were left out; callers must look at problems to learn of those.
    parsed.ok = true;
    return parsed;
}

} // namespace FMOD::detail
