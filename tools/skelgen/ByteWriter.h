#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Big-endian output in the primitives of the binary skeleton format: bytes, booleans, shorts, ints, floats,
// 7-bit varints and length-prefixed UTF-8 strings. The offset of every float is kept so a comparison with a
// file written by another tool can allow for rounding in exactly those places.
class ByteWriter {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void Short(std::int32_t value);
    void Int(std::uint32_t value);
    void Float(float value);
    // optimizePositive: the value is written as is (negative values take five bytes); otherwise it is
    // zigzag-encoded so small negative values stay short.
    void Varint(std::int32_t value, bool optimizePositive);
    // Length + 1 as a varint, then the bytes; 0 stands for no string.
    void String(const std::string& value);
    void NullString() { Byte(0); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }
    const std::vector<std::size_t>& FloatOffsets() const { return floatOffsets; }

private:
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> floatOffsets;
};
