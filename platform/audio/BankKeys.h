#pragma once
// The keys a bank document may hold at each level, and the check that names every other key: the parser
// ignores what it does not know, so a misspelt key ("Loop", "fadeout") would silently do nothing.

#include <json/value.h>
#include <string>
#include <vector>

namespace FMOD::detail {

enum class BankLevel { Document, Event, Layer, Parameter };

// Appends one line per member of `object` (a JSON object) that `level` does not know: `where`, the key,
// the known key it probably means (same letters in another case, or at most two edits away), and that it
// is ignored.
void ListUnknownKeys(const Json::Value& object, BankLevel level, const std::string& where,
                     std::vector<std::string>& out);

} // namespace FMOD::detail
