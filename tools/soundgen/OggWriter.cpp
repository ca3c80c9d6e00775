/*
 * Encodes a buffer to disk, then reads the finished file back, patches it in memory and writes it
 * again. FixSerial walks the bytes page by page, and since the serial number is covered by each
 * page's checksum, PageCrc must recompute that as well. Failures are reported on stderr and end in
 * a false result.
 */
#include "tools/soundgen/OggWriter.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sndfile.h>
#include <vector>

namespace soundgen {
namespace {

// Any constant would do, but every page must carry the same one, since readers use it to tell
// which stream a page belongs to.
constexpr std::uint32_t kSerial = 0x56454C4Du;

// The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, initial value 0.
std::uint32_t PageCrc(const unsigned char* data, std::size_t size) {
    // Built once, on the first call. Entry i is the checksum of the single byte i: for 1, seven
    // shifts bring the bit to the top and the eighth leaves 0x04C11DB7.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFFu];
    }
    return crc;
}

// Writes the low byte first whatever the machine's byte order: 0x04C11DB7 is stored as B7 1D C1
// 04.
void PutLittleEndian(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Succeeds only if the bytes are whole pages from start to end. On failure earlier pages may
// already be changed, so the caller must discard the bytes.
bool FixSerial(std::vector<unsigned char>& bytes) {
    std::size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S') {
            return false;
        }
        const std::size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size()) {
            return false;
        }
        // The header is 27 bytes plus one length byte per segment, and the body is the sum of
        // those lengths. Segments of 255, 255 and 10 give 27 + 3 + 520 = 550 bytes.
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) {
            body += bytes[at + 27 + s];
        }
        const std::size_t size = 27 + segments + body;
        if (at + size > bytes.size()) {
            return false;
        }
        PutLittleEndian(&bytes[at + 14], kSerial);
        // The checksum is defined over the page with its own field set to zero, so the new serial
        // goes in first, then the zeros, then the result.
        PutLittleEndian(&bytes[at + 22], 0);
        PutLittleEndian(&bytes[at + 22], PageCrc(&bytes[at], size));
        at += size;
    }
    // Fewer than 27 bytes left over end the loop early and fail here.
    return at == bytes.size();
}

} // namespace

bool WriteOgg(const std::string& file, const Buffer& sound, double quality) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    // The encoder takes this setting only before the first samples are written.
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const sf_count_t frames = static_cast<sf_count_t>(sound.Frames());
    const bool written = sf_writef_float(out, sound.data.data(), frames) == frames;
    // Closing comes before the result is checked, so the handle is released on both paths and the
    // last pages are on disk before the file is read back.
    sf_close(out);
    if (!written) {
        std::fprintf(stderr, "soundgen: writing %s failed\n", file.c_str());
        return false;
    }
    std::vector<unsigned char> bytes;
    {
        // The inner scope closes the reader before the same file is truncated and rewritten.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!FixSerial(bytes)) {
        std::fprintf(stderr, "soundgen: %s is not the Ogg stream the encoder should have written\n",
                     file.c_str());
        return false;
    }
    std::ofstream rewrite(file, std::ios::binary | std::ios::trunc);
    rewrite.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(rewrite);
}

} // namespace soundgen
