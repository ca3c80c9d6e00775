#pragma once
// The one place that decides how scene and data documents are parsed and printed, so that the reader
// accepts every document the writer produces: the same nesting limit on both sides, and string bytes
// written as they stand (a name that is not UTF-8 survives a save and a load).

#include <iosfwd>
#include <json/value.h>
#include <string>

namespace JsonDocument {

// The deepest value a document may hold; the root is depth 0, each object or array one level more.
// jsoncpp's reader recurses once per level; this keeps it (and every recursive walk over a loaded
// document) far from the end of the stack.
inline constexpr unsigned kMaxDepth = 2000;

// How strict a parse is beyond the grammar.
enum class DuplicateKeys { Allowed, Refused };

// Parses text into root. False, with a one-line reason in `problem`, for malformed text and for
// nesting deeper than kMaxDepth (and, when refused, for an object naming a key twice); never throws.
bool Parse(const std::string& text, Json::Value& root, std::string& problem,
           DuplicateKeys duplicates = DuplicateKeys::Allowed);

// The nesting depth of value (0 for a scalar or an empty container at the root); no recursion.
unsigned DepthOf(const Json::Value& value);

// Prints root the way jsoncpp's stream operator does, except that string bytes are written raw.
void Write(std::ostream& out, const Json::Value& root);

} // namespace JsonDocument
