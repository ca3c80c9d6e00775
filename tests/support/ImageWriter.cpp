/*
 * Builds a picture in memory by asking a callback for the colour at each position, row by row from
 * the top, then hands the finished bytes to the shared image writer.
 */
#include "tests/support/ImageWriter.h"

#include "tests/support/TestImage.h"

#include <vector>

namespace rendertest {
namespace {
unsigned char ToByte(float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // Adding 0.5 before the cast rounds to the nearest byte instead of down: 0.5 becomes 127.5,
    // then 128.
    return static_cast<unsigned char>(clamped * 255.0f + 0.5f);
}
} // namespace

bool WriteImage(const std::string& path, int width, int height,
                const std::function<Rgba(int x, int y)>& pixel) {
    std::vector<unsigned char> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            unsigned char* p = &data[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
    return testsupport::WriteTestImage(path, width, height, data);
}
} // namespace rendertest
