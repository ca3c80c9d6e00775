/*
 * Reads pixels back from OpenGL and compares colours for test assertions. Single pixels and whole
 * frames go through the same rectangle read, which wraps the bytes in a FramePixels, so both share
 * one layout and one indexing rule. The assertion helpers return GoogleTest results that carry the
 * colours when a comparison fails.
 */
#include "tests/support/PixelReader.h"

#include <GL/glew.h>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace rendertest {
namespace {
FramePixels ReadRectangle(int x, int y, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The buffer has no room for padding between rows. With an alignment of 8 left by earlier
    // code, a row 3 pixels wide would take 16 bytes instead of 12 and the read would overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return FramePixels(width, height, std::move(rgba));
}
} // namespace

Rgba ToRgba(const Pixel& pixel) {
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Pixel ReadPixel(int x, int y) {
    return ReadRectangle(x, y, 1, 1).At(0, 0);
}

FramePixels::FramePixels(int pictureWidth, int pictureHeight, std::vector<std::uint8_t> bytes)
    : width(pictureWidth), height(pictureHeight), rgba(std::move(bytes)) {}

Pixel FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Four bytes per pixel, rows packed tightly: in a picture 4 wide, (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    const auto i = static_cast<std::size_t>((y * width + x) * 4);
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::array<int, 3> FramePixels::Rgb(int x, int y) const {
    const Pixel pixel = At(x, y);
    return {pixel[0], pixel[1], pixel[2]};
}

std::vector<std::uint8_t> FramePixels::TopRowFirst() const {
    const auto stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topFirst;
    topFirst.reserve(rgba.size());
    // The test happens before the decrement, so the body sees height - 1 down to 0, and a height
    // of 0 copies nothing although the counter is unsigned.
    for (auto row = static_cast<std::size_t>(height); row-- > 0;) {
        topFirst.insert(topFirst.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * stride),
                        rgba.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride));
    }
    return topFirst;
}

FramePixels ReadFrame(int width, int height) {
    return ReadRectangle(0, 0, width, height);
}

bool Near(const Rgba& actual, const Rgba& expected, float tolerance) {
    // A negative expected alpha, such as -1, can't be a real colour, so it serves as the mark for
    // leaving alpha out.
    const bool alphaOk = expected.a < 0.0f || std::fabs(actual.a - expected.a) <= tolerance;
    return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
           std::fabs(actual.b - expected.b) <= tolerance && alphaOk;
}

testing::AssertionResult PixelNear(const Rgba& actual, const Rgba& expected, float tolerance) {
    if (Near(actual, expected, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}

testing::AssertionResult RgbNear(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                                 int tolerance) {
    for (std::size_t i = 0; i < 3; ++i) {
        // The channels are ints, so the difference may be negative without wrapping. A difference
        // equal to the tolerance passes: 250 against 253 is accepted with a tolerance of 3.
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return testing::AssertionFailure()
                   << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
                   << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
        }
    }
    return testing::AssertionSuccess();
}
} // namespace rendertest
