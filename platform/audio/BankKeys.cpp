/*
 * Finds the keys of a JSON object that its level does not define and writes a line for each, with
 * a likely correction. ListUnknownKeys compares names exactly; a key that fails goes to
 * Suggestion, which measures its edit distance to the known keys of that level. Nothing is kept
 * between calls.
 */
#include "platform/audio/BankKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace FMOD::detail {
namespace {

constexpr std::size_t kMostEdits = 2;

// These tables must follow what ParseBank and EventReader read: a key read there but absent here
// would be reported as ignored although it takes effect.
constexpr std::array<const char*, 4> kDocumentKeys = {"format", "vcas", "strings", "events"};
constexpr std::array<const char*, 7> kEventKeys = {"path", "loop",   "fadeOut",   "volume",
                                                   "vca",  "layers", "parameters"};
constexpr std::array<const char*, 3> kLayerKeys = {"samples", "volume", "stream"};
constexpr std::array<const char*, 8> kParameterKeys = {"name",   "min",  "max", "default",
                                                       "drives", "from", "to",  "layer"};

std::span<const char* const> KnownKeys(BankLevel level) {
    switch (level) {
    case BankLevel::Document:
        return kDocumentKeys;
    case BankLevel::Event:
        return kEventKeys;
    case BankLevel::Layer:
        return kLayerKeys;
    case BankLevel::Parameter:
        return kParameterKeys;
    }
    return {};
}

std::string Lower(std::string text) {
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Edits (insert, delete, replace) between two short keys, ignoring case.
std::size_t Distance(const std::string& a, const std::string& b) {
    const std::string x = Lower(a);
    const std::string y = Lower(b);
    // One row of the edit table is enough: after round i, row[j] is the distance from the first i
    // characters of x to the first j of y.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

std::string Suggestion(const std::string& key, BankLevel level) {
    std::string best;
    // Starting one above the limit means that only distances of 0 to 2 can win. Ties keep the
    // earlier key: "mix" is 1 away from both "min" and "max", and "min" is suggested.
    std::size_t bestDistance = kMostEdits + 1;
    for (const char* known : KnownKeys(level)) {
        const std::size_t distance = Distance(key, known);
        if (distance < bestDistance) {
            best = known;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void ListUnknownKeys(const Json::Value& object, BankLevel level, const std::string& where,
                     std::vector<std::string>& out) {
    // The parser calls this before checking types; it reports a non-object itself.
    if (!object.isObject()) {
        return;
    }
    const std::span<const char* const> known = KnownKeys(level);
    for (const std::string& key : object.getMemberNames()) {
        // Case counts here, so "Loop" is unknown, and Suggestion then finds "loop" at distance 0.
        if (std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            continue;
        }
        std::string line = where + ": unknown key \"" + key + "\"";
        // Very long keys are not compared: the distance table grows with both lengths.
        const std::string meant = key.size() <= 64 ? Suggestion(key, level) : std::string();
        if (!meant.empty()) {
            line += " (did you mean \"" + meant + "\"?)";
        }
        out.push_back(line + "; it is ignored");
    }
}

} // namespace FMOD::detail
