/*
 * Holds a picture as one row-by-row list of pixels and answers questions about it: how much of it
 * differs from given colours, how many colours it has, what a part of it looks like. The
 * constructor ensures that the list fits the size, and the row arithmetic in Crop depends on that.
 * A 0 x 0 picture stands for "nothing" throughout.
 */
#include "tests/app/Screenshot.h"

#include "tests/support/TestImage.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

} // namespace

Screenshot::Screenshot(int width, int height, std::vector<Rgb> pixels)
    : width(width), height(height), pixels(std::move(pixels)) {
    // The parameter hides the member and has already been moved from, so this-> is needed to count
    // the pixels really held.
    if (this->pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        *this = Screenshot();
    }
}

bool Screenshot::Save(const std::string& path) const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    for (const Rgb& pixel : pixels) {
        rgba.insert(rgba.end(), {pixel.red, pixel.green, pixel.blue, 255});
    }
    return testsupport::WriteTestImage(path, width, height, rgba);
}

double Screenshot::ShareUnlike(const std::vector<Rgb>& colours, int tolerance) const {
    if (pixels.empty()) {
        return 0.0;
    }
    size_t unlike = 0;
    for (const Rgb& pixel : pixels) {
        bool matched = false;
        for (const Rgb& colour : colours) {
            matched = matched || Near(pixel, colour, tolerance);
        }
        unlike += matched ? 0 : 1;
    }
    return static_cast<double>(unlike) / static_cast<double>(pixels.size());
}

Screenshot Screenshot::Crop(int x, int y, int w, int h) const {
    Screenshot part;
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    // The right edge comes from the unclipped x: x = -2 with w = 5 gives columns 0 to 2, a width
    // of 3.
    const int right = std::min(width, x + w);
    const int bottom = std::min(height, y + h);
    if (right <= left || bottom <= top) {
        return part;
    }
    part.width = right - left;
    part.height = bottom - top;
    part.pixels.reserve(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
    for (int row = top; row < bottom; ++row) {
        const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + left;
        part.pixels.insert(part.pixels.end(), start, start + part.width);
    }
    return part;
}

int Screenshot::DistinctColours(int cap) const {
    std::set<std::uint32_t> seen;
    for (const Rgb& pixel : pixels) {
        seen.insert(static_cast<std::uint32_t>(pixel.red) << 16 |
                    static_cast<std::uint32_t>(pixel.green) << 8 | pixel.blue);
        // Stops as soon as the answer reaches the cap, so a large picture is seldom read to its
        // end.
        if (static_cast<int>(seen.size()) >= cap) {
            break;
        }
    }
    return static_cast<int>(seen.size());
}
