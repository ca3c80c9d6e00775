// Backdrop, hills, ground and grass.
#include "tools/artgen/Pieces.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/ValueNoise.h"

#include <algorithm>
#include <cmath>

using namespace shapes;

namespace {

float Ridge(const ValueNoise& noise, float x, float base, float amplitude, float cell, int period = 0) {
    return base + (noise.Fractal(x / cell, 0.5f, 4, period) - 0.5f) * 2.0f * amplitude;
}

// Alpha of a pixel row y under a ridge line, smoothed over one pixel.
float Below(float y, float ridge) {
    // A pixel centre right on the ridge gets 0.5, and one half a pixel lower is fully opaque.
    return std::clamp(y + 0.5f - ridge, 0.0f, 1.0f);
}

// The middle point has 0.6 of the height but only 0.3 of the lean, so a blade rises steeply first
// and bends over towards its tip.
void DrawBlade(Canvas& canvas, float x, float baseY, float height, float lean, float width, Rgba colour) {
    DrawCurve(canvas, x, baseY, x + lean * 0.3f, baseY - height * 0.6f, x + lean, baseY - height, width, 0.4f,
              colour, 8);
}

} // namespace

namespace pieces {

// Painted from back to front: sky, moon, then the hills, which may cover the moon. The sky is
// written with Set and fills every pixel, so the later blends have an opaque base.
Canvas Backdrop() {
    const int w = 640;
    const int h = 360;
    Canvas canvas(w, h);
    const ValueNoise noise(101);
    const Rgba top = Hex(0x110430);
    const Rgba middle = Hex(0x3b1f6e);
    const Rgba horizon = Hex(0xc07aa0);
    const Rgba farHill = Hex(0x5a4690);
    const Rgba nearHill = Hex(0x2e2260);
    const Rgba haze = Hex(0xd9a6c8);
    const float moonX = 470.0f;
    const float moonY = 78.0f;
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        const float t = fy / static_cast<float>(h);
        // Two gradients meet at 0.45 of the height; the horizon colour is reached at 0.75, which
        // is row 270 of 360.
        Rgba sky = t < 0.45f ? Mix(top, middle, t / 0.45f) : Mix(middle, horizon, (t - 0.45f) / 0.3f);
        const float cloud = noise.Fractal(fx / 90.0f, fy / 30.0f, 5);
        // Only noise above 0.55 shows as cloud, and the factor t makes it fade towards the top.
        // Noise cells 90 wide and 30 high stretch the clouds sideways.
        sky = Mix(sky, haze, std::max(0.0f, cloud - 0.55f) * 0.6f * t);
        const float moonDistance = std::hypot(fx - moonX, fy - moonY);
        const float halo = std::max(0.0f, 1.0f - moonDistance / 110.0f);
        sky = Mix(sky, Hex(0xf4d9ee), halo * halo * 0.35f);
        // A star appears where the pixel's hash is very high, above row 216 only. Its brightness
        // comes from the hash with swapped coordinates, because the first one is always close to 1
        // here.
        if (t < 0.6f && noise.Hash(x, y) > 0.9975f) {
            sky = Mix(sky, Hex(0xfff4ff), 0.5f + 0.5f * noise.Hash(y, x));
        }
        canvas.Set(x, y, sky);
    });
    // The box reaches 4 pixels beyond the radius, leaving room for the smoothed edge.
    DrawShape(canvas, moonX, moonY, 26.0f, Circle(moonX, moonY, 22.0f), [&](float x, float y) {
        const float shade = noise.Fractal(x / 8.0f, y / 8.0f, 3);
        return Mix(Hex(0xfff3fb), Hex(0xd8c2e6), shade * 0.6f);
    });
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        const float farRidge = Ridge(noise, fx, 225.0f, 38.0f, 160.0f);
        // A second seed keeps the near ridge from following the shape of the far one.
        const float nearRidge = Ridge(ValueNoise(202), fx, 268.0f, 30.0f, 110.0f);
        const float depth = std::clamp((fy - farRidge) / 120.0f, 0.0f, 1.0f);
        canvas.Blend(x, y, Mix(Mix(farHill, haze, 0.25f), farHill, depth), Below(fy, farRidge));
        // A soft band of mist centred on row 262; 14 rows away it has dropped to about 0.37.
        // Blended between the two ridges, it lies over the far hills but behind the near ones.
        const float mist = std::exp(-std::pow((fy - 262.0f) / 14.0f, 2.0f));
        canvas.Blend(x, y, haze, mist * 0.3f * noise.Fractal(fx / 70.0f, 3.0f, 3));
        canvas.Blend(x, y, Mix(nearHill, Hex(0x1a1240), (fy - nearRidge) / 90.0f), Below(fy, nearRidge));
    });
    return canvas;
}

Canvas Hills() {
    const int w = 1024;
    const int h = 256;
    Canvas canvas(w, h);
    const ValueNoise noise(303);
    const int period = 8;
    // Eight cells of 128 pixels fill the width of 1024 exactly, so the ridge ends where it began
    // and the strip tiles. The grain below does the same with 32 cells of 32 pixels. Changing the
    // width or a cell size has to keep these divisions whole.
    const float cell = static_cast<float>(w) / static_cast<float>(period);
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        const float ridge = Ridge(noise, fx, 110.0f, 70.0f, cell, period);
        const float depth = std::clamp((fy - ridge) / 30.0f, 0.0f, 1.0f);
        const float grain = noise.Fractal(fx / 32.0f, fy / 32.0f, 3, w / 32) * 0.15f;
        Rgba colour = Mix(Hex(0x6e5aa8), Hex(0x2a2050), depth);
        colour = Mix(colour, Hex(0x1c153c), grain + (fy - ridge) / 400.0f);
        canvas.Blend(x, y, colour, Below(fy, ridge));
    });
    // The row is cleared before the bleeding, so that it is treated as transparent there.
    canvas.ClearBottomRow();
    canvas.BleedEdges(2);
    return canvas;
}

Canvas Ground() {
    const int w = 512;
    const int h = 128;
    Canvas canvas(w, h);
    const ValueNoise noise(404);
    const int period = 8;
    const float cell = static_cast<float>(w) / static_cast<float>(period);
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        // The blades further down compute their edge with the same arguments; change both
        // together, or the grass will float above the turf or sink into it.
        const float edge = Ridge(noise, fx, 30.0f, 8.0f, cell, period);
        const float grain = noise.Fractal(fx / 16.0f, fy / 16.0f, 4, w / 16);
        const float depth = std::clamp((fy - edge) / 100.0f, 0.0f, 1.0f);
        Rgba soil = Mix(Hex(0x4a3150), Hex(0x24162c), depth);
        soil = Mix(soil, Hex(0x6b4a66), std::max(0.0f, grain - 0.6f) * 1.5f);
        const Rgba turf =
            Mix(Hex(0x7fb08a), Hex(0x3f7060), std::clamp((fy - edge + 4.0f) / 14.0f, 0.0f, 1.0f));
        // The top 10 pixels under the edge are turf, everything deeper is soil.
        const Rgba colour = fy < edge + 10.0f ? Mix(turf, Hex(0x9fd0a0), grain * 0.3f) : soil;
        canvas.Blend(x, y, colour, Below(fy, edge));
    });
    // Pebbles and blades; each drawn at x and x - width so the strip still tiles.
    for (int i = 0; i < 40; ++i) {
        // The second argument of Hash differs for each property, so an item's position, size and
        // tilt vary independently of one another.
        const float px = noise.Hash(i, 1) * static_cast<float>(w);
        const float py = 50.0f + noise.Hash(i, 2) * 70.0f;
        const float r = 2.0f + noise.Hash(i, 3) * 4.0f;
        // A pebble at x 510 runs over the right edge, and its copy at -2 draws the missing part on
        // the left. The copy at x + width serves those that cross the left edge. All copies must
        // use the same values, or the seam would show.
        for (const float shift : {0.0f, -static_cast<float>(w), static_cast<float>(w)}) {
            DrawShape(canvas, px + shift, py, r * 1.6f,
                      Ellipse(px + shift, py, r * 1.5f, r, noise.Hash(i, 4)), Hex(0x5e4670));
        }
    }
    for (int i = 0; i < 160; ++i) {
        const float bx = noise.Hash(i, 5) * static_cast<float>(w);
        const float edge = Ridge(noise, bx, 30.0f, 8.0f, cell, period);
        const float height = 6.0f + noise.Hash(i, 6) * 14.0f;
        const float lean = (noise.Hash(i, 7) - 0.5f) * 10.0f;
        const Rgba colour = Mix(Hex(0x5f9a78), Hex(0xa8dcae), noise.Hash(i, 8));
        for (const float shift : {0.0f, -static_cast<float>(w), static_cast<float>(w)}) {
            // Rooted 3 pixels below the edge, so that no gap opens between blade and turf.
            DrawBlade(canvas, bx + shift, edge + 3.0f, height, lean, 1.6f, colour);
        }
    }
    canvas.ClearBottomRow();
    canvas.BleedEdges(2);
    return canvas;
}

// A single sprite that does not tile: nothing is drawn twice and the bottom row stays opaque where
// the blades stand.
Canvas GrassTuft() {
    Canvas canvas(128, 64);
    const ValueNoise noise(505);
    for (int i = 0; i < 26; ++i) {
        const float bx = 64.0f + (noise.Hash(i, 1) - 0.5f) * 70.0f;
        const float height = 22.0f + noise.Hash(i, 2) * 36.0f;
        // Blades lean away from the centre, the more so the further out they stand. For hashes
        // from 0 to 1 the outermost base at x 99 leans by 21 plus at most 8, so its tip ends at
        // 128, the edge of the canvas.
        const float lean = (bx - 64.0f) * 0.6f + (noise.Hash(i, 3) - 0.5f) * 16.0f;
        const Rgba colour = Mix(Hex(0x4f8a6c), Hex(0xb6e6bc), noise.Hash(i, 4));
        DrawBlade(canvas, bx, 63.0f, height, lean, 2.2f, colour);
    }
    canvas.BleedEdges(2);
    return canvas;
}

} // namespace pieces
