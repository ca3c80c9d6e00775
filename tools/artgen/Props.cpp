// Light, lantern, collectibles and the player's stand-in figure.
#include "tools/artgen/Pieces.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/ValueNoise.h"

#include <algorithm>
#include <cmath>

using namespace shapes;

namespace pieces {

// White is written to every pixel and only alpha varies, as the square of 1 - r, where r is the
// distance in half-widths: 0.25 halfway out and 0 at the edge. The clamp matters in the corners,
// where r is about 1.4: squaring the negative result would bring back an alpha of about 0.16.
Canvas LanternGlow() {
    const int size = 128;
    Canvas canvas(size, size);
    const float centre = static_cast<float>(size) * 0.5f;
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        const float r = std::hypot(fx - centre, fy - centre) / centre;
        const float falloff = std::clamp(1.0f - r, 0.0f, 1.0f);
        canvas.Set(x, y, {1.0f, 1.0f, 1.0f, falloff * falloff});
    });
    return canvas;
}

Canvas Lantern() {
    Canvas canvas(48, 64);
    const Rgba metal = Hex(0x40324a);
    const Rgba metalLight = Hex(0x8a7494);
    // Taking abs(distance - 4.5) - 1.3 turns a circle into a ring, solid between radii 3.2 and
    // 5.8. It goes first so that the cap below covers its lower edge.
    DrawShape(
        canvas, 24.0f, 6.0f, 7.0f,
        [](float x, float y) { return std::abs(std::hypot(x - 24.0f, y - 7.0f) - 4.5f) - 1.3f; }, metal);
    DrawShape(canvas, 24.0f, 15.0f, 14.0f, RoundedBox(24.0f, 15.0f, 12.0f, 4.0f, 3.0f), metal);
    // The gradient is centred at y 34, a little above the middle of the glass, and reaches its
    // darker colour 14 pixels out. Mix clamps, so the far ends stay at that colour.
    DrawShape(canvas, 24.0f, 36.0f, 20.0f, RoundedBox(24.0f, 36.0f, 10.0f, 17.0f, 5.0f),
              [](float x, float y) {
                  return Mix(Hex(0xffffff), Hex(0xdfe6e2), std::hypot(x - 24.0f, y - 34.0f) / 14.0f);
              });
    DrawShape(canvas, 24.0f, 36.0f, 4.0f, RoundedBox(24.0f, 36.0f, 1.2f, 16.0f, 1.0f), metalLight);
    DrawShape(canvas, 24.0f, 56.0f, 14.0f, RoundedBox(24.0f, 56.0f, 13.0f, 4.0f, 3.0f), metal);
    canvas.BleedEdges(2);
    return canvas;
}

Canvas Sample() {
    const int size = 48;
    Canvas canvas(size, size);
    const float c = 24.0f;
    // The halo goes down first because it touches every pixel; the shapes are then painted over
    // it. Its alpha peaks near 0.6 and is 0.15 halfway to the edge.
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        const float r = std::hypot(fx - c, fy - c) / c;
        const float halo = std::clamp(1.0f - r, 0.0f, 1.0f);
        canvas.Set(x, y, WithAlpha(Hex(0xf6e8ff), halo * halo * 0.6f));
    });
    // The leaf stands upright, base at y 38 and tip at y 12. Its gradient is centred at (21, 21),
    // so the bright spot sits up and to the left.
    DrawShape(canvas, c, c + 2.0f, 14.0f, Leaf(c, c + 14.0f, c, c - 12.0f, 18.0f), [=](float x, float y) {
        return Mix(Hex(0xfff8e0), Hex(0xd8a860), std::hypot(x - c + 3.0f, y - c + 3.0f) / 14.0f);
    });
    DrawCurve(canvas, c, c + 12.0f, c + 1.0f, c, c, c - 10.0f, 0.9f, 0.4f, Hex(0xb07840), 8);
    DrawShape(canvas, c - 4.0f, c - 3.0f, 3.0f, Circle(c - 4.0f, c - 3.0f, 2.0f), Hex(0xffffff, 0.9f));
    canvas.BleedEdges(2);
    return canvas;
}

Canvas JournalPage() {
    Canvas canvas(48, 64);
    const ValueNoise noise(1111);
    DrawShape(canvas, 24.0f, 32.0f, 24.0f, RoundedBox(24.0f, 32.0f, 20.0f, 28.0f, 2.0f),
              [&](float x, float y) {
                  // One noise cell spans 7 pixels, and the factor 0.7 keeps the paper from ever
                  // reaching the full dark colour.
                  return Mix(Hex(0xf0e4c8), Hex(0xc8b48c), noise.Fractal(x / 7.0f, y / 7.0f, 3) * 0.7f);
              });
    for (int line = 0; line < 8; ++line) {
        const float y = 14.0f + static_cast<float>(line) * 5.5f;
        // Hash lies in [0, 1), so each line ends between x 24 and 36, at the same place on every
        // run.
        const float end = 36.0f - noise.Hash(line, 1) * 12.0f;
        DrawShape(canvas, 24.0f, y, 16.0f, Stroke(10.0f, y, end, y, 0.7f, 0.7f), Hex(0x6a5a70, 0.8f));
    }
    // The maximum of three half-planes is their intersection, here the triangle (38, 8), (44, 8),
    // (38, 14), whose right corner touches the page's edge at x 44.
    DrawShape(
        canvas, 38.0f, 10.0f, 8.0f,
        [](float x, float y) {
            return std::max({38.0f - x, 8.0f - y, (x - 38.0f) + (y - 8.0f) - 6.0f});
        },
        Hex(0xd8c8a4));
    canvas.BleedEdges(2);
    return canvas;
}

Canvas Ysel() {
    Canvas canvas(96, 160);
    const Rgba cloak = Hex(0x3a5a8a);
    const Rgba cloakDark = Hex(0x243a62);
    const Rgba skin = Hex(0xf0d2bc);
    const Rgba scarf = Hex(0xd86a8a);
    DrawShape(canvas, 40.0f, 150.0f, 8.0f, RoundedBox(40.0f, 152.0f, 6.0f, 5.0f, 2.5f), Hex(0x2a1e30));
    DrawShape(canvas, 56.0f, 150.0f, 8.0f, RoundedBox(56.0f, 152.0f, 6.0f, 5.0f, 2.5f), Hex(0x2a1e30));
    // The cloak widens from radius 12 to 30. Its round end would run to y 168, but the reach of 50
    // stops the painting near y 152, so the boots drawn before it still show below the hem.
    DrawShape(canvas, 48.0f, 100.0f, 50.0f, Stroke(48.0f, 60.0f, 48.0f, 138.0f, 12.0f, 30.0f),
              [&](float x, float) { return Mix(cloak, cloakDark, std::abs(x - 44.0f) / 30.0f); });
    DrawShape(canvas, 48.0f, 44.0f, 26.0f, Circle(48.0f, 44.0f, 23.0f), cloak);
    // The face sits 3 right and 4 down from the hood's centre, which leaves 12 pixels of hood on
    // the left and 6 on the right.
    DrawShape(canvas, 51.0f, 48.0f, 17.0f, Ellipse(51.0f, 48.0f, 14.0f, 15.0f), skin);
    DrawShape(canvas, 56.0f, 46.0f, 3.0f, Circle(56.0f, 46.0f, 2.0f), Hex(0x2a1e30));
    DrawShape(canvas, 44.0f, 46.0f, 3.0f, Circle(44.0f, 46.0f, 2.0f), Hex(0x2a1e30));
    DrawShape(canvas, 48.0f, 68.0f, 20.0f, RoundedBox(48.0f, 68.0f, 17.0f, 5.0f, 4.0f), scarf);
    DrawCurve(canvas, 60.0f, 70.0f, 70.0f, 84.0f, 66.0f, 96.0f, 4.0f, 3.0f, scarf, 10);
    // An arm stretched forward holding the lantern's pole.
    DrawCurve(canvas, 58.0f, 84.0f, 72.0f, 88.0f, 82.0f, 82.0f, 5.0f, 4.0f, cloakDark, 10);
    DrawShape(canvas, 84.0f, 81.0f, 5.0f, Circle(84.0f, 81.0f, 4.0f), skin);
    // The pole starts inside the hand and ends at y 100, exactly where the top of the lantern's
    // box begins, so moving one means moving the other.
    DrawCurve(canvas, 84.0f, 80.0f, 86.0f, 90.0f, 86.0f, 100.0f, 1.2f, 1.2f, Hex(0x40324a), 8);
    DrawShape(canvas, 86.0f, 108.0f, 10.0f, RoundedBox(86.0f, 108.0f, 5.0f, 8.0f, 2.5f), Hex(0xfffbea));
    canvas.BleedEdges(2);
    return canvas;
}

} // namespace pieces
