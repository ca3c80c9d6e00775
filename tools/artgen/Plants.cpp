// The plants that answer the lantern. They are drawn in pale, low-saturation tones so that a tint
// (pink, blue or green) reads clearly on them.
#include "tools/artgen/Pieces.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/ValueNoise.h"

#include <algorithm>
#include <cmath>

using namespace shapes;

namespace {

const Rgba kStem = Hex(0x3d6a5a);
const Rgba kStemLight = Hex(0x6f9c88);
const Rgba kLeaf = Hex(0x8fbfa6);
const Rgba kLeafDark = Hex(0x4f7f6c);
const Rgba kPale = Hex(0xeef2ee);
const Rgba kPaleShade = Hex(0xb9c8c4);

// Draws a leaf from its base (bx, by) to its tip (tx, ty) in two tones, with the midrib on top.
void DrawLeaf(Canvas& canvas, float bx, float by, float tx, float ty, float width) {
    // The extent handed to DrawShape is measured from the leaf's middle. A leaf 47 pixels long and
    // 22 wide gets about 42, well over half its length, which leaves room for the width and soft
    // edges.
    const float reach = std::hypot(tx - bx, ty - by) + width;
    DrawShape(canvas, (bx + tx) * 0.5f, (by + ty) * 0.5f, reach * 0.6f, Leaf(bx, by, tx, ty, width),
              [=](float x, float y) {
                  // The sign of this cross product tells on which side of the midrib a point lies.
                  // It turns with the leaf: one pointing right is light above the rib, one
                  // pointing left is light below it.
                  const float side = (x - bx) * (ty - by) - (y - by) * (tx - bx);
                  return side > 0.0f ? kLeaf : kLeafDark;
              });
    // The control point is the middle of base and tip, so the rib is straight and covers the seam
    // between the tones.
    DrawCurve(canvas, bx, by, (bx + tx) * 0.5f, (by + ty) * 0.5f, tx, ty, 0.8f, 0.3f, kLeafDark, 6);
}

// A radial gradient from `core` at the centre to `rim` at the given radius.
Canvas::PaintFn Radial(float cx, float cy, float radius, Rgba core, Rgba rim) {
    // Captures by value because the returned function outlives this call's arguments.
    return [=](float x, float y) { return Mix(core, rim, std::hypot(x - cx, y - cy) / radius); };
}

} // namespace

namespace pieces {

// Painted from back to front: stem, leaves, sepals, then the bulb, which covers the inner ends of
// the sepals.
Canvas LanternPlant() {
    Canvas canvas(128, 192);
    DrawCurve(canvas, 64.0f, 192.0f, 78.0f, 130.0f, 60.0f, 78.0f, 6.0f, 3.5f, kStem, 20);
    // A thinner, lighter line that follows the stem a pixel or two to the right and reads as its
    // lit side.
    DrawCurve(canvas, 66.0f, 190.0f, 79.0f, 130.0f, 62.0f, 80.0f, 2.0f, 1.0f, kStemLight, 20);
    DrawLeaf(canvas, 70.0f, 150.0f, 112.0f, 128.0f, 22.0f);
    DrawLeaf(canvas, 70.0f, 170.0f, 20.0f, 150.0f, 24.0f);
    DrawLeaf(canvas, 68.0f, 112.0f, 100.0f, 96.0f, 14.0f);
    // Sepals cupping the bulb, then the bulb with its glowing core.
    DrawLeaf(canvas, 60.0f, 82.0f, 34.0f, 58.0f, 14.0f);
    DrawLeaf(canvas, 60.0f, 82.0f, 86.0f, 58.0f, 14.0f);
    // The gradient is centred up and left of the bulb's middle, so the shade gathers at the lower
    // right.
    DrawShape(canvas, 60.0f, 50.0f, 36.0f, Ellipse(60.0f, 50.0f, 26.0f, 32.0f),
              Radial(56.0f, 44.0f, 34.0f, kPale, kPaleShade));
    DrawShape(canvas, 60.0f, 50.0f, 16.0f, Ellipse(60.0f, 52.0f, 11.0f, 15.0f),
              Radial(60.0f, 52.0f, 15.0f, Hex(0xffffff), Hex(0xf2f6f2)));
    DrawShape(canvas, 50.0f, 32.0f, 6.0f, Ellipse(50.0f, 32.0f, 4.0f, 6.0f, 0.4f), Hex(0xffffff, 0.8f));
    DrawCurve(canvas, 60.0f, 18.0f, 62.0f, 10.0f, 68.0f, 6.0f, 2.5f, 1.0f, kStem, 6);
    canvas.BleedEdges(2);
    return canvas;
}

Canvas PlatformPlant() {
    Canvas canvas(256, 96);
    // The fixed seed makes the speckles come out the same on each run.
    const ValueNoise noise(606);
    DrawCurve(canvas, 128.0f, 96.0f, 120.0f, 64.0f, 128.0f, 36.0f, 9.0f, 6.0f, kStem, 16);
    DrawLeaf(canvas, 126.0f, 80.0f, 92.0f, 62.0f, 12.0f);
    DrawLeaf(canvas, 130.0f, 74.0f, 164.0f, 58.0f, 12.0f);
    DrawShape(canvas, 128.0f, 32.0f, 124.0f, Ellipse(128.0f, 34.0f, 120.0f, 22.0f), [&](float x, float y) {
        // Full light down to row 16, none from row 46 on; the speckle is then subtracted and
        // darkens the pad unevenly.
        const float light = std::clamp((46.0f - y) / 30.0f, 0.0f, 1.0f);
        const float speckle = noise.Fractal(x / 6.0f, y / 6.0f, 3) * 0.25f;
        return Mix(kPaleShade, kPale, light - speckle);
    });
    // A flatter, translucent ellipse forms the pad's upper face. Its alpha waves between 0.4 and
    // 0.8 across the width.
    DrawShape(canvas, 128.0f, 28.0f, 112.0f, Ellipse(128.0f, 28.0f, 108.0f, 12.0f),
              [&](float x, float) { return WithAlpha(kPale, 0.6f + 0.2f * std::sin(x * 0.08f)); });
    // Nine veins fan out from (128, 40) at angles from -1.2 to 1.2. Their tips lie on a flat arc,
    // from about x 24 to x 232, inside the pad.
    for (int i = 0; i < 9; ++i) {
        const float angle = -1.2f + static_cast<float>(i) * 0.3f;
        const float tx = 128.0f + std::sin(angle) * 112.0f;
        const float ty = 34.0f - std::cos(angle) * 14.0f;
        DrawCurve(canvas, 128.0f, 40.0f, (128.0f + tx) * 0.5f, 34.0f, tx, ty, 1.4f, 0.4f, kPaleShade, 10);
    }
    canvas.BleedEdges(2);
    return canvas;
}

Canvas CurtainPlant() {
    Canvas canvas(128, 256);
    const ValueNoise noise(707);
    DrawCurve(canvas, 0.0f, 10.0f, 64.0f, 2.0f, 128.0f, 12.0f, 6.0f, 6.0f, kStem, 24);
    for (int v = 0; v < 6; ++v) {
        // Six vines, spaced from x 12 to x 116. The second argument of Hash separates the draws,
        // so length and sway do not share a value.
        const float x = 12.0f + static_cast<float>(v) * 20.8f;
        const float length = 170.0f + noise.Hash(v, 1) * 70.0f;
        const float sway = (noise.Hash(v, 2) - 0.5f) * 30.0f;
        // `length` serves as the row where the vine ends, not as a distance from the branch at row
        // 10.
        DrawCurve(canvas, x, 10.0f, x + sway, length * 0.5f, x - sway * 0.3f, length, 2.4f, 1.2f, kStem, 24);
        for (int k = 1; k < 9; ++k) {
            const float t = static_cast<float>(k) / 9.0f;
            float px = 0.0f;
            float py = 0.0f;
            // Needs the same three points as the curve above, or the leaves would come off the
            // vine. The eight leaves sit at 1/9 to 8/9, odd ones to the left and even ones to the
            // right.
            Quadratic(x, 10.0f, x + sway, length * 0.5f, x - sway * 0.3f, length, t, px, py);
            const float dir = (k % 2 == 0) ? 1.0f : -1.0f;
            DrawLeaf(canvas, px, py, px + dir * 11.0f, py + 7.0f, 7.0f);
        }
        float ex = 0.0f;
        float ey = 0.0f;
        // At t = 1 this is the vine's end point, where the closing bud hangs.
        Quadratic(x, 10.0f, x + sway, length * 0.5f, x - sway * 0.3f, length, 1.0f, ex, ey);
        DrawShape(canvas, ex, ey + 3.0f, 6.0f, Circle(ex, ey + 3.0f, 4.5f),
                  Radial(ex - 1.0f, ey + 2.0f, 5.0f, kPale, kPaleShade));
    }
    canvas.BleedEdges(2);
    return canvas;
}

Canvas BouncePlant() {
    Canvas canvas(128, 128);
    const ValueNoise noise(808);
    DrawLeaf(canvas, 64.0f, 124.0f, 14.0f, 104.0f, 18.0f);
    DrawLeaf(canvas, 64.0f, 124.0f, 114.0f, 104.0f, 18.0f);
    DrawCurve(canvas, 64.0f, 126.0f, 58.0f, 104.0f, 64.0f, 84.0f, 10.0f, 8.0f, kStem, 12);
    // A coiled spring in the stalk shows what the plant does.
    for (int k = 0; k < 3; ++k) {
        // The coils sit at rows 118, 108 and 98, drawn over the stalk and before the cap.
        const float y = 118.0f - static_cast<float>(k) * 10.0f;
        DrawCurve(canvas, 54.0f, y, 64.0f, y - 8.0f, 74.0f, y - 2.0f, 1.6f, 1.6f, kStemLight, 8);
    }
    DrawShape(canvas, 64.0f, 66.0f, 58.0f, Ellipse(64.0f, 66.0f, 54.0f, 30.0f), [&](float, float y) {
        // The cap is fully light down to row 40 and fully shaded from row 80, so its underside
        // looks dark.
        const float light = std::clamp((80.0f - y) / 40.0f, 0.0f, 1.0f);
        return Mix(kPaleShade, kPale, light);
    });
    DrawShape(canvas, 64.0f, 82.0f, 50.0f, Ellipse(64.0f, 84.0f, 46.0f, 8.0f), kPaleShade);
    // Each spot takes x, y and radius from separate Hash channels, so its size is not tied to its
    // place.
    for (int i = 0; i < 7; ++i) {
        const float sx = 30.0f + noise.Hash(i, 1) * 68.0f;
        const float sy = 50.0f + noise.Hash(i, 2) * 22.0f;
        const float r = 3.0f + noise.Hash(i, 3) * 4.0f;
        DrawShape(canvas, sx, sy, r + 1.0f, Circle(sx, sy, r), Hex(0xffffff, 0.85f));
    }
    canvas.BleedEdges(2);
    return canvas;
}

Canvas Bramble() {
    Canvas canvas(256, 96);
    const ValueNoise noise(909);
    const Rgba dark = Hex(0x3a1e34);
    const Rgba light = Hex(0x74405c);
    const Rgba thorn = Hex(0xd6b0c4);
    for (int s = 0; s < 7; ++s) {
        // Stems start near the left edge and end near the right one, with the control point higher
        // up, so they arch across the picture and tangle.
        const float ax = noise.Hash(s, 1) * 60.0f;
        const float bx = 196.0f + noise.Hash(s, 2) * 60.0f;
        const float ay = 70.0f + noise.Hash(s, 3) * 26.0f;
        const float by = 70.0f + noise.Hash(s, 4) * 26.0f;
        const float cy = 10.0f + noise.Hash(s, 5) * 50.0f;
        const float cx = 60.0f + noise.Hash(s, 6) * 136.0f;
        DrawCurve(canvas, ax, ay, cx, cy, bx, by, 3.2f, 2.4f, dark, 28);
        // The same curve one pixel higher and thinner, as a lit upper edge.
        DrawCurve(canvas, ax, ay - 1.0f, cx, cy - 1.0f, bx, by - 1.0f, 1.0f, 0.8f, light, 28);
        for (int k = 1; k < 12; ++k) {
            const float t = static_cast<float>(k) / 12.0f;
            float px = 0.0f;
            float py = 0.0f;
            Quadratic(ax, ay, cx, cy, bx, by, t, px, py);
            // With k below 12, s * 16 + k differs for each thorn: stem 1, thorn 2 gives 18. The
            // factor 6.2831853 spreads the value over a full turn.
            const float angle = noise.Hash(s * 16 + k, 7) * 6.2831853f;
            // A 7 pixel stroke that narrows from 2 to 0.2, which gives the thorn its point.
            DrawShape(canvas, px, py, 8.0f,
                      Stroke(px, py, px + std::cos(angle) * 7.0f, py + std::sin(angle) * 7.0f, 2.0f, 0.2f),
                      thorn);
        }
    }
    canvas.BleedEdges(2);
    return canvas;
}

} // namespace pieces
