/*
 * Paints shapes into a buffer of float colours with straight alpha and turns the result into 8-bit
 * RGBA for a PNG. Fill converts each pixel centre's distance to a shape into coverage and hands it
 * to Blend, so later shapes lie over earlier ones, while Set replaces a pixel outright. Access
 * outside the image is ignored or reads as transparent black. BleedEdges belongs after the
 * painting, as it works from the finished alpha.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stb_image_write.h>

namespace {

// Clamping first keeps values beyond 0 to 1 from wrapping round in a byte; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Canvas::Canvas(int width_, int height_, Rgba fill)
    : width(width_), height(height_), pixels(static_cast<std::size_t>(width_ * height_), fill) {}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    return pixels[static_cast<std::size_t>(y * width + x)];
}

void Canvas::Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    pixels[static_cast<std::size_t>(y * width + x)] = colour;
}

void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    Rgba& dst = pixels[static_cast<std::size_t>(y * width + x)];
    const float sa = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    // Straight alpha needs the colours weighted by their share and divided by the new alpha. Half
    // coverage over a pixel of alpha 0.5 gives 0.5 + 0.25 = 0.75, with the new colour counting 0.5
    // / 0.75, two thirds.
    const float outA = sa + dst.a * (1.0f - sa);
    // Nothing visible on either side: returning here avoids a division by zero.
    if (outA <= 0.0f) {
        return;
    }
    const float keep = dst.a * (1.0f - sa);
    dst.r = (colour.r * sa + dst.r * keep) / outA;
    dst.g = (colour.g * sa + dst.g * keep) / outA;
    dst.b = (colour.b * sa + dst.b * keep) / outA;
    dst.a = outA;
}

void Canvas::Fill(int x0, int y0, int x1, int y1, const DistanceFn& distance, const PaintFn& paint) {
    // The box is cut to the image, so callers may pass shapes that hang over an edge.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // A centre right on the edge gets 0.5, one half a pixel or more inside gets 1, and one
            // half a pixel or more outside gets 0 and is never painted.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(x, y, paint(px, py), coverage);
            }
        }
    }
}

void Canvas::Fill(int x0, int y0, int x1, int y1, const DistanceFn& distance, Rgba colour) {
    Fill(x0, y0, x1, y1, distance, [colour](float, float) { return colour; });
}

void Canvas::ClearBottomRow() {
    for (int x = 0; x < width; ++x) {
        Rgba p = At(x, height - 1);
        p.a = 0.0f;
        Set(x, height - 1, p);
    }
}

void Canvas::BleedEdges(int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads the old pixels and writes to a copy, so colour spreads by exactly one
        // pixel per pass whatever the scan order.
        std::vector<Rgba> next = pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (At(x, y).a > 0.0f) {
                    continue;
                }
                Rgba sum;
                float weight = 0.0f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Rgba n = At(x + dx, y + dy);
                        // A transparent pixel with colour was filled by an earlier pass or cleared
                        // after painting, and may pass its colour on. Pure transparent black
                        // counts as empty.
                        const bool coloured = n.a > 0.0f || n.r + n.g + n.b > 0.0f;
                        if ((dx != 0 || dy != 0) && coloured) {
                            sum.r += n.r;
                            sum.g += n.g;
                            sum.b += n.b;
                            weight += 1.0f;
                        }
                    }
                }
                if (weight > 0.0f) {
                    // Alpha stays 0, so the picture looks the same; only the colour that filtering
                    // picks up changes.
                    next[static_cast<std::size_t>(y * width + x)] = {sum.r / weight, sum.g / weight,
                                                                     sum.b / weight, 0.0f};
                }
            }
        }
        pixels = std::move(next);
    }
}

std::vector<std::uint8_t> Canvas::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const Rgba& p : pixels) {
        bytes.push_back(ToByte(p.r));
        bytes.push_back(ToByte(p.g));
        bytes.push_back(ToByte(p.b));
        bytes.push_back(ToByte(p.a));
    }
    return bytes;
}

bool Canvas::WritePng(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = Bytes();
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}
