#pragma once
// The one way tests read pixels back: ReadPixel for one, ReadFrame for a whole picture, both from the
// frame buffer bound for reading (bind a Framebuffer first, or frame buffer 0 for the window).

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace rendertest {
// The RGBA bytes of one pixel.
using Pixel = std::array<std::uint8_t, 4>;

// One pixel as four floats from 0 to 1, for comparisons within a tolerance.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

Rgba ToRgba(const Pixel& pixel);
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// The pixel at (x, y), counted from the bottom-left corner.
Pixel ReadPixel(int x, int y);

// A picture read back at once, kept bottom row first as OpenGL counts.
class FramePixels {
public:
    FramePixels() = default;
    // rgba: width x height pixels of four bytes, the bottom row first.
    FramePixels(int pictureWidth, int pictureHeight, std::vector<std::uint8_t> bytes);

    int Width() const { return width; }
    int Height() const { return height; }
    // x from the left, y from the bottom; (0, 0, 0, 0) outside the picture.
    Pixel At(int x, int y) const;
    // Red, green and blue of At as integers, for differences.
    std::array<int, 3> Rgb(int x, int y) const;
    // The bytes top row first, as image files store them (testsupport::WriteTestImage).
    std::vector<std::uint8_t> TopRowFirst() const;

    bool operator==(const FramePixels&) const = default;

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The width x height pixels from the bottom-left corner.
FramePixels ReadFrame(int width, int height);

// True when every channel of actual is within tolerance of expected (alpha is skipped when it is < 0).
bool Near(const Rgba& actual, const Rgba& expected, float tolerance = 0.02f);
// Near, with both colours in the failure message.
testing::AssertionResult PixelNear(const Rgba& actual, const Rgba& expected, float tolerance = 0.02f);
// Red, green and blue (0 to 255, as FramePixels::Rgb gives them) each within tolerance of expected, with
// both colours in the failure message.
testing::AssertionResult RgbNear(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                                 int tolerance);
} // namespace rendertest
