#pragma once
// A picture of the whole test display as RGB pixels (XDisplayProbe::CaptureScreen takes it).

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

static_assert(sizeof(Rgb) == 3, "pixels are read straight from the file");

class Screenshot {
public:
    Screenshot() = default;
    // `pixels` row by row from the top-left corner, width x height of them.
    Screenshot(int width, int height, std::vector<Rgb> pixels);

    // Writes the picture through the one test-image writer (a PNG for a ".png" path), for a look after a
    // failure; false when it cannot.
    bool Save(const std::string& path) const;

    bool IsValid() const { return width > 0 && height > 0; }
    // The same size and the same pixels.
    bool operator==(const Screenshot&) const = default;
    int Width() const { return width; }
    int Height() const { return height; }
    // Share of pixels farther than `tolerance` (per channel) from every listed colour.
    double ShareUnlike(const std::vector<Rgb>& colours, int tolerance) const;
    // The part of the picture w x h pixels at (x, y) from the top-left corner, clipped to the picture.
    Screenshot Crop(int x, int y, int w, int h) const;
    // Distinct colours among the pixels, counted up to `cap`.
    int DistinctColours(int cap) const;
    // Pixels of the box [x0, x1) x [y0, y1) (from the top-left corner) that the predicate accepts.
    template <typename Predicate> int CountIn(int x0, int y0, int x1, int y1, Predicate accepts) const {
        int count = 0;
        for (int y = y0; y < y1 && y < height; ++y) {
            for (int x = x0; x < x1 && x < width; ++x) {
                count +=
                    accepts(
                        pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)])
                        ? 1
                        : 0;
            }
        }
        return count;
    }

private:
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // row by row from the top-left corner
};
