#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The one writer of test images: `rgba` holds width x height pixels of four bytes, the top row first. Writes
// a PNG when the path ends in ".png", else a run-length encoded TGA. False when it cannot be written.
bool WriteTestImage(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace testsupport
