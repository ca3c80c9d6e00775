#pragma once

#include "tests/support/PixelReader.h"

#include <functional>
#include <string>

namespace rendertest {
// Writes a width x height PNG to path (testsupport::WriteTestImage) with the colour the function gives for
// each pixel (x from the left, y from the top). False when it cannot be written.
bool WriteImage(const std::string& path, int width, int height,
                const std::function<Rgba(int x, int y)>& pixel);

} // namespace rendertest
