#pragma once

#include <cstddef>
#include <string>

namespace detail {

// A PNG's chunks, walked by their declared lengths before the decoder sees them: the decoder grows its
// buffer to what a data chunk claims before reading it, so a few bytes claiming a gigabyte would take a
// gigabyte. Returns the problem with the first chunk longer than the bytes that remain after its header,
// or an empty string (also for files that are not PNGs, and for a file cut short inside a chunk header,
// which the decoder refuses by itself).
std::string CheckPngChunkLengths(const unsigned char* bytes, std::size_t size);

} // namespace detail
