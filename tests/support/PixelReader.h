#pragma once

#include <gtest/gtest.h>
#include <ostream>

class Framebuffer;

namespace rendertest {
// One pixel as four floats from 0 to 1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c);

// Reads the pixel at (x, y), counted from the bottom-left corner, from the frame buffer (null: the
// window's back buffer). Leaves the frame buffer bound.
Rgba ReadPixel(Framebuffer* buffer, int x, int y);

// True when every channel of actual is within tolerance of expected (alpha is skipped when it is < 0).
bool Near(const Rgba& actual, const Rgba& expected, float tolerance = 0.02f);
// Near, with both colours in the failure message.
testing::AssertionResult PixelNear(const Rgba& actual, const Rgba& expected, float tolerance = 0.02f);
} // namespace rendertest
