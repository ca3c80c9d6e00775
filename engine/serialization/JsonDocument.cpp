#include "engine/serialization/JsonDocument.h"

#include <algorithm>
#include <exception>
#include <json/reader.h>
#include <json/writer.h>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// jsoncpp lists each error as "* Line 3, Column 7\n  Missing ...\n"; this puts them on one line:
// "Line 3, Column 7: Missing ...", errors separated by "; ".
std::string FlattenParseErrors(const std::string& errors) {
    std::string flat;
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string::npos) {
            end = errors.size();
        }
        std::string_view line(errors.data() + start, end - start);
        const bool opensError = line.starts_with("* ");
        line.remove_prefix(opensError ? 2 : std::min(line.find_first_not_of(' '), line.size()));
        if (!line.empty()) {
            if (!flat.empty()) {
                flat += opensError ? "; " : ": ";
            }
            flat += line;
        }
        start = end + 1;
    }
    return flat;
}

std::unique_ptr<Json::CharReader> MakeReader(JsonDocument::DuplicateKeys duplicates) {
    // Default settings (the grammar of jsoncpp's stream operator) but our nesting limit. jsoncpp counts
    // the value being read together with its enclosing ones, hence the one extra.
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = JsonDocument::kMaxDepth + 1;
    builder["rejectDupKeys"] = duplicates == JsonDocument::DuplicateKeys::Refused;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

} // namespace

bool JsonDocument::Parse(const std::string& text, Json::Value& root, std::string& problem,
                         DuplicateKeys duplicates) {
    // A reader keeps parse state, so each parse has its own.
    const std::unique_ptr<Json::CharReader> reader = MakeReader(duplicates);
    std::string errors;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            return true;
        }
        problem = FlattenParseErrors(errors);
    } catch (const std::exception&) {
        // jsoncpp throws only when the nesting limit is passed.
        problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    }
    root = Json::Value();
    return false;
}

unsigned JsonDocument::DepthOf(const Json::Value& value) {
    std::vector<std::pair<const Json::Value*, unsigned>> pending{{&value, 0u}};
    unsigned deepest = 0;
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        if (node->isObject() || node->isArray()) {
            for (const Json::Value& child : *node) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return deepest;
}

void JsonDocument::Write(std::ostream& out, const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    writer->write(root, &out);
}
