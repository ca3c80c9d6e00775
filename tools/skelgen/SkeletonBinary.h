#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ByteWriter;
class KeyOrder;
namespace Json {
class Value;
}

// Writes a skeleton document of the editor's 3.6 JSON export as the binary `.skel` of the same version. Named
// entries (skins, attachments, events, animations and their timelines) are written in the order `order`
// gives, which is the document's own order when it was scanned from the text.
class SkeletonBinary {
public:
    // Empty on success; otherwise what is wrong with the document (unknown bone, slot, skin or event names,
    // another version). Nothing useful is left in `out` after a failure.
    static std::string Write(const Json::Value& document, const KeyOrder& order, ByteWriter& out);

    // Parses and converts a JSON text. On failure returns false with a message in `error`.
    static bool Convert(const std::string& jsonText, std::vector<std::uint8_t>& bytes, std::string& error);
    // The same with an order of named entries given by the caller, and the offset of every float written.
    static bool Convert(const std::string& jsonText, const KeyOrder& order, std::vector<std::uint8_t>& bytes,
                        std::string& error, std::vector<std::size_t>* floatOffsets);
};
