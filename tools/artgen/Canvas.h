#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One straight-alpha colour, each channel from 0 to 1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// An RGBA image in floats that shapes are painted onto with anti-aliased edges. Pixel (0, 0) is the
// top-left corner; coordinates are in pixels, a pixel's centre at (x + 0.5, y + 0.5).
class Canvas {
public:
    // Signed distance in pixels from a point to a shape's edge, negative inside.
    using DistanceFn = std::function<float(float x, float y)>;
    using PaintFn = std::function<Rgba(float x, float y)>;

    Canvas(int width, int height, Rgba fill = {});

    int Width() const { return width; }
    int Height() const { return height; }

    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba colour);
    // Composites `colour` over the pixel with its alpha scaled by coverage (0 to 1).
    void Blend(int x, int y, Rgba colour, float coverage);

    // Paints every pixel of the box [x0, x1) x [y0, y1) whose centre lies inside the shape; the edge is
    // smoothed over one pixel.
    void Fill(int x0, int y0, int x1, int y1, const DistanceFn& distance, const PaintFn& paint);
    void Fill(int x0, int y0, int x1, int y1, const DistanceFn& distance, Rgba colour);

    // Makes the bottom row fully transparent. Textures repeat, so filtering at the top edge of a band
    // whose top is transparent would otherwise pull in the opaque bottom row as a thin line.
    void ClearBottomRow();

    // Gives fully transparent pixels the colour of their visible neighbours, so linear filtering at a
    // sprite's edge does not pull in black.
    void BleedEdges(int passes);

    // The image as 8-bit RGBA, row by row from the top: what WritePng stores.
    std::vector<std::uint8_t> Bytes() const;
    // Writes an 8-bit RGBA PNG; false when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};
