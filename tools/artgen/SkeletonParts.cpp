// Body parts of the player character and the plants, drawn in the palette of the whole pieces so a character
// assembled from them looks like the sprites it replaces. Plants stay pale so tints read clearly on them.
#include "tools/artgen/SkeletonParts.h"

#include "tools/artgen/Shapes.h"
#include "tools/artgen/ValueNoise.h"

#include <algorithm>
#include <cmath>

using namespace shapes;

namespace {

const Rgba kSkin = Hex(0xf3dccb);
const Rgba kSkinShade = Hex(0xd9b8a6);
const Rgba kHair = Hex(0x3b3556);
const Rgba kHairLight = Hex(0x5d5680);
const Rgba kTunic = Hex(0x6f8f8a);
const Rgba kTunicShade = Hex(0x4d6b68);
const Rgba kTrousers = Hex(0x464c66);
const Rgba kBoot = Hex(0x5a4038);
const Rgba kBootLight = Hex(0x7d5a4e);
const Rgba kMetal = Hex(0x40324a);
const Rgba kStem = Hex(0x3d6a5a);
const Rgba kStemLight = Hex(0x6f9c88);
const Rgba kLeaf = Hex(0x8fbfa6);
const Rgba kLeafDark = Hex(0x4f7f6c);
const Rgba kPale = Hex(0xeef2ee);
const Rgba kPaleShade = Hex(0xb9c8c4);

// Bleeding has to be the last step, once all shapes are on the canvas. The canvas is taken by
// value, so callers move theirs in and must not draw on it afterwards.
PartImage Finish(std::string name, Canvas canvas) {
    canvas.BleedEdges(2);
    return {std::move(name), std::move(canvas)};
}

// Blends from core at the centre to rim at `radius`, and stays at rim beyond it because Mix
// clamps. The radius must not be zero.
Canvas::PaintFn Radial(float cx, float cy, float radius, Rgba core, Rgba rim) {
    return [=](float x, float y) { return Mix(core, rim, std::hypot(x - cx, y - cy) / radius); };
}

// A limb segment from the top centre down, widths at both ends, with a darker back edge for volume.
Canvas Limb(int width, int height, float topRadius, float bottomRadius, Rgba colour, Rgba shade) {
    Canvas canvas(width, height);
    const float cx = static_cast<float>(width) * 0.5f;
    // Each round end stays one pixel inside the canvas. For a height of 36 with radii 6.5 and 5,
    // the centres lie at y 7.5 and 30 and the limb spans y 1 to 35.
    const float top = topRadius + 1.0f;
    const float bottom = static_cast<float>(height) - bottomRadius - 1.0f;
    // The reach is half the height, so the limb has to be at least as tall as it is wide to be
    // painted in full.
    DrawShape(canvas, cx, static_cast<float>(height) * 0.5f, static_cast<float>(height) * 0.5f,
              Stroke(cx, top, cx, bottom, topRadius, bottomRadius),
              [=](float x, float) { return x < cx - topRadius * 0.45f ? shade : colour; });
    return canvas;
}

// A leaf lying along x: base at the left edge, tip at the right.
Canvas LeafImage(int width, int height, Rgba light, Rgba dark) {
    Canvas canvas(width, height);
    const float cy = static_cast<float>(height) * 0.5f;
    // Base and tip both sit 2 pixels in from the sides. At 52 by 24 the leaf runs from x 2 to 50
    // and is 20 wide at most, and the reach of 30 around x 25 covers it.
    const float tip = static_cast<float>(width) - 2.0f;
    DrawShape(canvas, tip * 0.5f, cy, tip * 0.6f, Leaf(2.0f, cy, tip, cy, static_cast<float>(height) - 4.0f),
              [=](float, float y) { return y < cy ? light : dark; });
    // The midrib is drawn after the blade so that it hides the hard line where the light upper
    // half meets the dark lower half.
    DrawCurve(canvas, 2.0f, cy, tip * 0.5f, cy + 1.0f, tip, cy, 0.9f, 0.3f, dark, 8);
    return canvas;
}

// Alpha is the squared falloff from the centre, 0.25 halfway out, and reaches zero at the middle
// of each side. The clamp holds the corners at zero, so no square outline shows.
Canvas Glow(int size) {
    Canvas canvas(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    ForEachPixel(canvas, [&](int x, int y, float fx, float fy) {
        const float falloff = std::clamp(1.0f - std::hypot(fx - c, fy - c) / c, 0.0f, 1.0f);
        canvas.Set(x, y, {1.0f, 1.0f, 1.0f, falloff * falloff});
    });
    return canvas;
}

} // namespace

namespace parts {

// Builds each part on its own canvas, from back to front, and moves it into the list under its
// name. There is one image per limb segment, with no left and right versions.
std::vector<PartImage> Ysel() {
    std::vector<PartImage> images;

    Canvas head(64, 72);
    // Hair spans x 0 to 54 and the face, painted over it, x 15 to 57. The hair therefore shows
    // mainly on the left, and the head looks to the right.
    DrawShape(head, 30.0f, 36.0f, 34.0f, Ellipse(27.0f, 34.0f, 27.0f, 28.0f), kHair);
    DrawShape(head, 34.0f, 42.0f, 26.0f, Ellipse(36.0f, 42.0f, 21.0f, 23.0f),
              Radial(40.0f, 38.0f, 26.0f, kSkin, kSkinShade));
    // Fringe over the brow and a lock falling behind the ear.
    DrawShape(head, 38.0f, 22.0f, 24.0f, Ellipse(38.0f, 22.0f, 22.0f, 11.0f, -0.2f), kHair);
    DrawCurve(head, 12.0f, 30.0f, 4.0f, 52.0f, 12.0f, 68.0f, 7.0f, 3.0f, kHair, 12);
    DrawCurve(head, 22.0f, 14.0f, 34.0f, 6.0f, 50.0f, 14.0f, 2.0f, 1.0f, kHairLight, 10);
    DrawShape(head, 46.0f, 42.0f, 5.0f, Ellipse(46.0f, 42.0f, 2.6f, 3.6f), Hex(0x2a2438));
    DrawShape(head, 47.0f, 41.0f, 2.0f, Circle(47.0f, 41.0f, 1.0f), Hex(0xffffff, 0.9f));
    DrawShape(head, 44.0f, 52.0f, 5.0f, Ellipse(44.0f, 52.0f, 4.0f, 2.4f), Hex(0xe8a0a0, 0.6f));
    DrawShape(head, 26.0f, 44.0f, 5.0f, Ellipse(26.0f, 44.0f, 3.5f, 5.0f), kSkinShade);
    images.push_back(Finish("head", std::move(head)));

    Canvas torso(52, 76);
    // The reach of 40 takes in the whole height, y 4 to 72, which is more than the width needs.
    DrawShape(
        torso, 26.0f, 38.0f, 40.0f,
        [](float x, float y) {
            // A tunic widening from the shoulders to a flared hem.
            const float t = std::clamp((y - 4.0f) / 68.0f, 0.0f, 1.0f);
            // Squaring t keeps the shoulders narrow and puts most of the flare near the hem: the
            // half-width is 14 at the top, 16.25 halfway down and 23 at the bottom.
            const float half = 14.0f + 9.0f * t * t;
            // The largest of the three terms is negative only where all are, so the flared sides
            // are cut off flat at y 4 and y 72.
            return std::max({std::abs(x - 26.0f) - half, 4.0f - y, y - 72.0f});
        },
        [](float x, float y) {
            const Rgba base = x < 20.0f ? kTunicShade : kTunic;
            // The belt test comes before the side shading, so the band between y 40 and 45 has one
            // colour across the full width.
            return (y > 40.0f && y < 45.0f) ? kBoot : base;
        });
    DrawShape(torso, 26.0f, 8.0f, 10.0f, Ellipse(28.0f, 6.0f, 8.0f, 4.0f), kTunicShade);
    images.push_back(Finish("torso", std::move(torso)));

    // The lower radius of 5 equals the forearm's upper radius, just as thigh and shin share 7 at
    // the knee. Change such a pair together, or the limb's width jumps at the joint.
    images.push_back(Finish("upper_arm", Limb(16, 36, 6.5f, 5.0f, kTunic, kTunicShade)));
    Canvas forearm = Limb(16, 38, 5.0f, 4.0f, kTunic, kTunicShade);
    // The hand has radius 5.5 against the sleeve's 4 at that end, so it covers the sleeve's width
    // and stands out on both sides.
    DrawShape(forearm, 8.0f, 31.0f, 7.0f, Circle(8.0f, 31.0f, 5.5f), kSkin);
    images.push_back(Finish("forearm", std::move(forearm)));
    images.push_back(Finish("thigh", Limb(22, 54, 9.0f, 7.0f, kTrousers, Hex(0x343950))));
    Canvas shin = Limb(20, 50, 7.0f, 6.0f, kTrousers, Hex(0x343950));
    // The boot covers y 27 to 49 and is wider than the shin, so the trouser leg seems to go into
    // it.
    DrawShape(shin, 10.0f, 38.0f, 12.0f, RoundedBox(10.0f, 38.0f, 7.5f, 11.0f, 4.0f), kBoot);
    images.push_back(Finish("shin", std::move(shin)));
    Canvas foot(34, 18);
    // The sole and heel span x 2 to 28; the toe painted next carries the foot on to x 33, so it
    // points right.
    DrawShape(foot, 17.0f, 9.0f, 17.0f, RoundedBox(15.0f, 9.0f, 13.0f, 6.5f, 5.0f),
              [](float, float y) { return y < 8.0f ? kBootLight : kBoot; });
    DrawShape(foot, 26.0f, 11.0f, 8.0f, Ellipse(26.0f, 11.0f, 7.0f, 5.0f), kBoot);
    images.push_back(Finish("foot", std::move(foot)));

    // The lantern is drawn pale so each skin can colour its glass.
    Canvas lantern(30, 44);
    // The handle is a ring between radii 2.4 and 4.6. The cap drawn after it hides the part below
    // y 8.5.
    DrawShape(
        lantern, 15.0f, 5.0f, 6.0f,
        [](float x, float y) { return std::abs(std::hypot(x - 15.0f, y - 5.5f) - 3.5f) - 1.1f; }, kMetal);
    DrawShape(lantern, 15.0f, 11.0f, 12.0f, RoundedBox(15.0f, 11.0f, 9.0f, 2.5f, 2.0f), kMetal);
    DrawShape(lantern, 15.0f, 25.0f, 14.0f, RoundedBox(15.0f, 25.0f, 8.0f, 12.0f, 4.0f),
              Radial(15.0f, 24.0f, 12.0f, Hex(0xffffff), Hex(0xd8dcdc)));
    DrawShape(lantern, 15.0f, 25.0f, 3.0f, RoundedBox(15.0f, 25.0f, 1.0f, 11.0f, 1.0f), Hex(0x8a7494));
    DrawShape(lantern, 15.0f, 39.0f, 12.0f, RoundedBox(15.0f, 39.0f, 10.0f, 3.0f, 2.0f), kMetal);
    images.push_back(Finish("lantern", std::move(lantern)));
    // The glow skips Finish: all its pixels are already white, whatever their alpha, so there is
    // no edge colour to spread.
    images.push_back({"glow", Glow(96)});
    return images;
}

std::vector<PartImage> LanternPlant() {
    std::vector<PartImage> images;
    Canvas stem(20, 150);
    // The stem runs from the ground up, so the first radius, 6, is the thick foot and 3.5 the top.
    // The highlight follows the same bend a little to the right.
    DrawCurve(stem, 10.0f, 148.0f, 12.0f, 75.0f, 10.0f, 2.0f, 6.0f, 3.5f, kStem, 24);
    DrawCurve(stem, 11.5f, 146.0f, 13.0f, 75.0f, 11.0f, 4.0f, 1.8f, 1.0f, kStemLight, 24);
    images.push_back(Finish("stem", std::move(stem)));
    images.push_back(Finish("leaf", LeafImage(52, 24, kLeaf, kLeafDark)));
    Canvas bulb(60, 76);
    // Both leaves start at (30, 74) and are painted before the bulb, which then overlaps their
    // upper parts.
    DrawShape(bulb, 30.0f, 66.0f, 14.0f, Leaf(30.0f, 74.0f, 8.0f, 58.0f, 12.0f), kLeafDark);
    DrawShape(bulb, 30.0f, 66.0f, 14.0f, Leaf(30.0f, 74.0f, 52.0f, 58.0f, 12.0f), kLeaf);
    // The gradient's centre is 4 left and 6 above that of the ellipse, which places the light at
    // the upper left, on the same side as the glint added below.
    DrawShape(bulb, 30.0f, 36.0f, 32.0f, Ellipse(30.0f, 36.0f, 25.0f, 31.0f),
              Radial(26.0f, 30.0f, 33.0f, kPale, kPaleShade));
    DrawShape(bulb, 30.0f, 38.0f, 16.0f, Ellipse(30.0f, 38.0f, 11.0f, 15.0f),
              Radial(30.0f, 38.0f, 15.0f, Hex(0xffffff), Hex(0xf2f6f2)));
    DrawShape(bulb, 20.0f, 18.0f, 6.0f, Ellipse(20.0f, 18.0f, 4.0f, 6.0f, 0.4f), Hex(0xffffff, 0.8f));
    DrawCurve(bulb, 30.0f, 6.0f, 32.0f, 2.0f, 38.0f, 1.0f, 2.2f, 1.0f, kStem, 6);
    images.push_back(Finish("bulb", std::move(bulb)));
    images.push_back({"glow", Glow(128)});
    return images;
}

std::vector<PartImage> PlatformPlant() {
    std::vector<PartImage> images;
    Canvas pad(244, 56);
    const ValueNoise noise(616);
    // The pad is far wider than tall, so the reach follows its width; the square then extends well
    // above and below the canvas.
    DrawShape(pad, 122.0f, 28.0f, 122.0f, Ellipse(122.0f, 28.0f, 118.0f, 22.0f), [&](float x, float y) {
        // Light is full at y 10 and above, 0.5 at y 25 and gone from y 40 down. Subtracting the
        // speckle can make the sum negative, which Mix clamps to the shade colour.
        const float light = std::clamp((40.0f - y) / 30.0f, 0.0f, 1.0f);
        const float speckle = noise.Fractal(x / 6.0f, y / 6.0f, 3) * 0.25f;
        return Mix(kPaleShade, kPale, light - speckle);
    });
    // The sine moves the alpha between 0.4 and 0.8 along x, one wave taking about 79 pixels, so
    // the lighter top looks uneven.
    DrawShape(pad, 122.0f, 22.0f, 110.0f, Ellipse(122.0f, 22.0f, 106.0f, 11.0f),
              [](float x, float) { return WithAlpha(kPale, 0.6f + 0.2f * std::sin(x * 0.08f)); });
    for (int i = 0; i < 9; ++i) {
        // Nine angles from -1.2 to 1.2 mirror each other around i = 4, whose vein ends at (122,
        // 15). The outermost veins end about 102 pixels to each side, at y 23.
        const float angle = -1.2f + static_cast<float>(i) * 0.3f;
        const float tx = 122.0f + std::sin(angle) * 110.0f;
        const float ty = 28.0f - std::cos(angle) * 13.0f;
        DrawCurve(pad, 122.0f, 34.0f, (122.0f + tx) * 0.5f, 28.0f, tx, ty, 1.4f, 0.4f, kPaleShade, 10);
    }
    images.push_back(Finish("pad", std::move(pad)));
    images.push_back(Finish("leaf", LeafImage(64, 24, kLeaf, kLeafDark)));
    return images;
}

std::vector<PartImage> PlatformPlantRoots() {
    std::vector<PartImage> images;
    Canvas roots(128, 64);
    const ValueNoise noise(717);
    // The ends are spread evenly from x 8 to about 120, while hashes shift the starts by up to 10
    // pixels and set the depth between y 50 and 62. The second Hash argument gives each root a
    // separate value for each use.
    for (int r = 0; r < 7; ++r) {
        const float ax = 64.0f + (noise.Hash(r, 1) - 0.5f) * 20.0f;
        const float bx = 8.0f + static_cast<float>(r) * 18.6f;
        const float by = 50.0f + noise.Hash(r, 2) * 12.0f;
        DrawCurve(roots, ax, 8.0f, (ax + bx) * 0.5f, 40.0f, bx, by, 4.0f, 1.0f, kStem, 16);
    }
    // The mound comes after the roots to hide where they start at y 8. The darker ellipse on top
    // leaves a light rim, thicker below than above.
    DrawShape(roots, 64.0f, 14.0f, 30.0f, Ellipse(64.0f, 14.0f, 28.0f, 12.0f), kStemLight);
    DrawShape(roots, 64.0f, 12.0f, 24.0f, Ellipse(64.0f, 11.0f, 22.0f, 7.0f), kStem);
    images.push_back(Finish("roots", std::move(roots)));
    images.push_back(Finish("sprout", LeafImage(44, 18, kLeaf, kLeafDark)));
    return images;
}

std::vector<PartImage> CurtainPlant() {
    std::vector<PartImage> images;
    Canvas branch(140, 28);
    DrawCurve(branch, 2.0f, 16.0f, 70.0f, 6.0f, 138.0f, 16.0f, 7.0f, 6.0f, kStem, 24);
    // The highlight keeps the branch's bend but lies 3 pixels higher, so the two curves need to be
    // changed together.
    DrawCurve(branch, 4.0f, 13.0f, 70.0f, 3.0f, 136.0f, 13.0f, 2.0f, 1.5f, kStemLight, 24);
    images.push_back(Finish("branch", std::move(branch)));
    Canvas vine(28, 200);
    DrawCurve(vine, 14.0f, 2.0f, 15.0f, 100.0f, 14.0f, 190.0f, 2.6f, 1.4f, kStem, 24);
    for (int k = 1; k < 10; ++k) {
        const float y = static_cast<float>(k) * 19.0f;
        // Odd leaves point left and are dark, even ones point right and are light. They sit 19
        // pixels apart, from y 19 to 171, which leaves room for the bud at the end.
        const float dir = (k % 2 == 0) ? 1.0f : -1.0f;
        // The box is centred near the middle of the leaf, not at its base, so a reach of 9 is
        // enough for a leaf about 13 long.
        DrawShape(vine, 14.0f + dir * 6.0f, y + 4.0f, 9.0f,
                  Leaf(14.0f, y, 14.0f + dir * 11.0f, y + 7.0f, 7.0f), dir > 0 ? kLeaf : kLeafDark);
    }
    // The bud spans y 188.5 to 197.5 and is painted last, over the vine's end at y 190.
    DrawShape(vine, 14.0f, 193.0f, 6.0f, Circle(14.0f, 193.0f, 4.5f),
              Radial(13.0f, 192.0f, 5.0f, kPale, kPaleShade));
    images.push_back(Finish("vine", std::move(vine)));
    return images;
}

std::vector<PartImage> BouncePlant() {
    std::vector<PartImage> images;
    Canvas cap(116, 68);
    const ValueNoise noise(818);
    DrawShape(cap, 58.0f, 34.0f, 58.0f, Ellipse(58.0f, 34.0f, 54.0f, 30.0f), [](float, float y) {
        // The cap is palest from y 8 up, evenly mixed at y 28 and fully shaded from y 48 down.
        return Mix(kPaleShade, kPale, std::clamp((48.0f - y) / 40.0f, 0.0f, 1.0f));
    });
    DrawShape(cap, 58.0f, 52.0f, 50.0f, Ellipse(58.0f, 54.0f, 46.0f, 8.0f), kPaleShade);
    for (int i = 0; i < 7; ++i) {
        // Three hash columns give each spot its own x from 24 to 92, y from 18 to 40 and radius
        // from 3 to 7. These ranges keep the spots inside the cap's outline, and the fixed seed
        // keeps them in place on every run.
        const float sx = 24.0f + noise.Hash(i, 1) * 68.0f;
        const float sy = 18.0f + noise.Hash(i, 2) * 22.0f;
        const float r = 3.0f + noise.Hash(i, 3) * 4.0f;
        // The reach follows the radius, so larger spots are not cut off.
        DrawShape(cap, sx, sy, r + 1.0f, Circle(sx, sy, r), Hex(0xffffff, 0.85f));
    }
    images.push_back(Finish("cap", std::move(cap)));
    Canvas stalk(28, 52);
    DrawShape(stalk, 14.0f, 26.0f, 26.0f, Stroke(14.0f, 4.0f, 14.0f, 48.0f, 8.0f, 10.0f), kStem);
    for (int k = 0; k < 3; ++k) {
        // The bands lie at y 42, 30 and 18. Their control point is 8 pixels higher, which bows
        // them upwards and makes the stalk look round.
        const float y = 42.0f - static_cast<float>(k) * 12.0f;
        DrawCurve(stalk, 5.0f, y, 14.0f, y - 8.0f, 23.0f, y - 2.0f, 1.6f, 1.6f, kStemLight, 8);
    }
    images.push_back(Finish("stalk", std::move(stalk)));
    return images;
}

std::vector<PartImage> BouncePlantBase() {
    std::vector<PartImage> images;
    images.push_back(Finish("leaf", LeafImage(60, 26, kLeaf, kLeafDark)));
    Canvas tuft(64, 28);
    for (int b = 0; b < 9; ++b) {
        const float x = 6.0f + static_cast<float>(b) * 6.5f;
        // Lean runs from -6.4 for the first blade through 0 for the middle one to 6.4 for the
        // last, so the tuft fans out. Adding its size to the tip's y makes the middle blade the
        // tallest, at y 3 against 9.4 at the sides.
        const float lean = (static_cast<float>(b) - 4.0f) * 1.6f;
        DrawCurve(tuft, x, 27.0f, x + lean * 0.5f, 14.0f, x + lean, 3.0f + std::abs(lean), 2.0f, 0.5f,
                  b % 2 == 0 ? kStem : kStemLight, 8);
    }
    images.push_back(Finish("tuft", std::move(tuft)));
    return images;
}

} // namespace parts
