/*
 * Appends numbers and strings to one growing buffer, the fixed-size numbers with their most
 * significant byte first.
 */
#include "tools/skelgen/ByteWriter.h"

#include <bit>

void ByteWriter::Short(std::int32_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    Byte(static_cast<std::uint8_t>(v >> 8));
    Byte(static_cast<std::uint8_t>(v));
}

void ByteWriter::Int(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        Byte(static_cast<std::uint8_t>(value >> shift));
    }
}

void ByteWriter::Float(float value) {
    // Noted before the bytes go in, so it is the offset of the float's first byte.
    floatOffsets.push_back(bytes.size());
    Int(std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::Varint(std::int32_t value, bool optimizePositive) {
    auto v = static_cast<std::uint32_t>(value);
    if (!optimizePositive) {
        // Maps 0, -1, 1, -2 to 0, 1, 2, 3; the right shift gives all ones for a negative value.
        v = (v << 1) ^ static_cast<std::uint32_t>(value >> 31);
    }
    // Low seven bits go first, and the high bit says more follow: 300 becomes 0xAC 0x02.
    while (v >= 0x80) {
        Byte(static_cast<std::uint8_t>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
}

void ByteWriter::String(const std::string& value) {
    Varint(static_cast<std::int32_t>(value.size() + 1), true);
    bytes.insert(bytes.end(), value.begin(), value.end());
}
