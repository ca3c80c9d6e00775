#include "tests/app/Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

namespace {

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

} // namespace

Screenshot Screenshot::CaptureDisplay(const std::string& path) {
    Screenshot shot;
    const std::string command = "import -window root -depth 8 'ppm:" + path + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return shot;
    }
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> shot.width >> shot.height >> maxValue;
    in.get(); // the single white-space byte before the samples
    if (!in || magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) {
        return Screenshot();
    }
    shot.pixels.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height));
    in.read(reinterpret_cast<char*>(shot.pixels.data()),
            static_cast<std::streamsize>(shot.pixels.size() * 3));
    if (!in) {
        return Screenshot();
    }
    return shot;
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
        if (static_cast<int>(seen.size()) >= cap) {
            break;
        }
    }
    return static_cast<int>(seen.size());
}
