/*
 * Walks the chunks of an in-memory PNG and describes the first one whose declared length runs past
 * the data. An empty result means that no such chunk was met, which includes data without the PNG
 * signature and a tail too short for a chunk header. CRC values and chunk contents are not
 * checked.
 */
#include "graphics/render/PngChunkLengths.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kHeaderBytes = 8; // length, then type

// Bytes are widened before shifting, since a top byte of 0x80 or more would not fit a signed int.
std::uint32_t BigEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// The four type letters, with anything unprintable shown as "?".
std::string TypeName(const unsigned char* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        name += p[i] >= 0x20 && p[i] < 0x7f ? static_cast<char>(p[i]) : '?';
    }
    return name;
}

} // namespace

std::string detail::CheckPngChunkLengths(const unsigned char* bytes, std::size_t size) {
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        return {};
    }
    std::size_t at = sizeof kSignature;
    while (size - at >= kHeaderBytes) {
        const std::uint32_t length = BigEndian32(bytes + at);
        // With 20 bytes in all and a chunk at 8, 4 remain: a length of 4 passes, 5 is reported.
        const std::size_t remaining = size - at - kHeaderBytes;
        if (length > remaining) {
            return "chunk \"" + TypeName(bytes + at + 4) + "\" at byte " + std::to_string(at) + " claims " +
                   std::to_string(length) + " bytes, but only " + std::to_string(remaining) + " remain";
        }
        // Bytes after IEND are not parsed as chunks.
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            break;
        }
        // The check above leaves at least `length` bytes; the CRC after them may be cut short.
        at += kHeaderBytes + length + std::min<std::size_t>(4, remaining - length);
    }
    return {};
}
