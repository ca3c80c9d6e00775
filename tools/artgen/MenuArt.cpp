// Menu art in the demo's dusk colours: deep indigo panels edged in lavender with mint sprigs; entries are
// lavender type on a faint pill, rose-lit and glowing when highlighted, mint when entered.
#include "tools/artgen/MenuArt.h"

#include "tools/artgen/Lettering.h"
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace shapes;

namespace pieces {
namespace {

// Screen size of a picture on a 1920 x 1080 screen from its scale in screen units.
int PixelsX(float scale) {
    // One screen unit is half the screen's width, 960 pixels. A scale of 0.218 gives 209.28,
    // rounded to 209.
    return static_cast<int>(std::lround(scale * 960.0f));
}
int PixelsY(float scale) {
    // Vertically one unit is 540 pixels, so 0.1384 gives 74.7, rounded to 75.
    return static_cast<int>(std::lround(scale * 540.0f));
}

// The label colour of an entered entry, which sits on mint and not on a dark pill.
const Rgba kInk = Hex(0x1a1240);
const Rgba kPanelTop = Hex(0x2a1f5c);
const Rgba kPanelBottom = Hex(0x140c33);
const Rgba kLavender = Hex(0xd8c2e6);
const Rgba kPaleRose = Hex(0xfff3fb);
const Rgba kRose = Hex(0xc07aa0);
const Rgba kRoseDeep = Hex(0x7a3f78);
const Rgba kMint = Hex(0x9fd0a0);
const Rgba kMintDeep = Hex(0x4f8a6c);

// Grows up from its root at (x, y); `direction` is 1 to lean right and -1 to lean left, which
// mirrors the stem and the leaves alike.
void Sprig(Canvas& canvas, float x, float y, float size, float direction) {
    DrawCurve(canvas, x, y, x + direction * size * 0.4f, y - size * 0.5f, x + direction * size,
              y - size * 0.7f, size * 0.06f, size * 0.03f, kMintDeep, 10);
    // Leaves start at 0.3, 0.55 and 0.8 of the sprig's reach, so 18, 33 and 48 pixels from the
    // root for a size of 60. Their bases follow a straight line near the curved stem, and each is
    // darker than the one before.
    for (int i = 0; i < 3; ++i) {
        const float t = 0.3f + 0.25f * static_cast<float>(i);
        const float bx = x + direction * size * t;
        const float by = y - size * 0.55f * t - size * 0.05f;
        DrawShape(canvas, bx, by, size * 0.35f,
                  Leaf(bx, by, bx + direction * size * 0.22f, by - size * 0.26f, size * 0.14f),
                  Mix(kMint, kMintDeep, 0.3f * static_cast<float>(i)));
    }
}

// A deep panel with a lavender edge, a soft inner light and sprigs in two corners; `title` across the top.
Canvas Panel(int width, int height, const std::string& title, float titleSize) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float radius = std::min(w, h) * 0.08f;
    // The 3 pixel inset leaves room for the border inside the picture. The result is a distance
    // that is negative inside the shape, and the edge lines below are derived from it.
    const auto outer = RoundedBox(w * 0.5f, h * 0.5f, w * 0.5f - 3.0f, h * 0.5f - 3.0f, radius);
    canvas.Fill(0, 0, width, height, outer, [&](float x, float y) {
        Rgba colour = Mix(kPanelTop, kPanelBottom, y / h);
        // An oval light centred a fifth of the way down. It is 1 at its centre and reaches 0 at
        // 1/2.2, about 0.45 of the panel's width sideways; the max stops it from going negative
        // further out.
        const float glow = std::max(0.0f, 1.0f - std::hypot((x - w * 0.5f) / w, (y - h * 0.2f) / h) * 2.2f);
        colour = Mix(colour, Hex(0x4a3a86), glow * 0.5f);
        return WithAlpha(colour, 0.93f);
    });
    const auto edge = [=](float x, float y) { return std::abs(outer(x, y) + 4.0f) - 1.4f; };
    canvas.Fill(0, 0, width, height, edge, WithAlpha(kLavender, 0.85f));
    const auto inner = [=](float x, float y) { return std::abs(outer(x, y) + 10.0f) - 0.6f; };
    canvas.Fill(0, 0, width, height, inner, WithAlpha(kLavender, 0.3f));
    const float sprig = std::min(w, h) * 0.16f;
    // Rooted 14 pixels in from the two bottom corners and leaning towards each other.
    Sprig(canvas, 14.0f, h - 14.0f, sprig, 1.0f);
    Sprig(canvas, w - 14.0f, h - 14.0f, sprig, -1.0f);
    // Panels without a title pass an empty string and a size of 0; the whole block, rule and dot
    // included, is then left out.
    if (!title.empty()) {
        const Lettering& face = Lettering::Display();
        // For the usual size of 52 the baseline is at 74 and the rule under it at about 92. Page
        // contents have to start below that.
        const float baseline = 22.0f + titleSize;
        // The dark copy goes first, slightly to the right and down, so that the title painted over
        // it leaves just a shadow showing.
        face.DrawCentred(canvas, title, w * 0.5f + 1.5f, baseline + 2.0f, titleSize,
                         WithAlpha(Hex(0x07031a), 0.7f));
        face.DrawCentred(canvas, title, w * 0.5f, baseline, titleSize, kPaleRose);
        const float rule = baseline + titleSize * 0.35f;
        canvas.Fill(0, 0, width, height, RoundedBox(w * 0.5f, rule, w * 0.3f, 1.0f, 1.0f),
                    WithAlpha(kRose, 0.8f));
        DrawShape(canvas, w * 0.5f, rule, 6.0f, Circle(w * 0.5f, rule, 3.5f), kPaleRose);
    }
    return canvas;
}

// The form picks the pill, its ornaments and the label colour. Each one is written to its own file
// by MenuPieces.
enum class Form { Plain, Highlighted, Entered };

// One entry: its label on a pill that shows the form.
Canvas Entry(int width, int height, const std::string& label, Form form) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The corner radius equals the half height, which gives the pill fully round ends. The 4 pixel
    // margin is needed by the highlighted form, whose glow reaches 3.5 pixels past the pill.
    const float halfH = h * 0.5f - 4.0f;
    const auto pill = RoundedBox(w * 0.5f, h * 0.5f, w * 0.5f - 4.0f, halfH, halfH);
    Rgba text = kLavender;
    if (form == Form::Plain) {
        canvas.Fill(0, 0, width, height, pill, WithAlpha(Hex(0x2a2050), 0.55f));
        canvas.Fill(
            0, 0, width, height, [=](float x, float y) { return std::abs(pill(x, y) + 1.5f) - 0.8f; },
            WithAlpha(kLavender, 0.45f));
    } else if (form == Form::Highlighted) {
        // A rose glow around a lit pill, as if the lantern shone on it.
        canvas.Fill(
            0, 0, width, height, [=](float x, float y) { return pill(x, y) - 3.5f; },
            [=](float x, float y) {
                // Alpha stays at 0.6 up to 1.2 pixels outside the pill and then falls, to about
                // 0.03 at 3.5 pixels, so the glow has no hard rim.
                return WithAlpha(kRose, std::clamp(-pill(x, y) / 4.0f + 0.9f, 0.0f, 0.6f));
            });
        // Painted over the glow, so that the glow shows just around the outside.
        canvas.Fill(0, 0, width, height, pill,
                    [=](float, float y) { return Mix(Hex(0xe7a2c6), kRoseDeep, y / h); });
        canvas.Fill(
            0, 0, width, height, [=](float x, float y) { return std::abs(pill(x, y) + 1.5f) - 1.2f; },
            kPaleRose);
        // The dots scale with the entry's height: 75 pixels give a radius of 5.25. The lower bound
        // would matter for entries under about 36 pixels high.
        const float dot = std::max(2.5f, h * 0.07f);
        // One lantern dot near each round end, at equal distances from the two sides.
        for (const float x : {halfH * 0.9f + 4.0f, w - halfH * 0.9f - 4.0f}) {
            // The wide, faint disc is the halo and has to go under the solid dot.
            DrawShape(canvas, x, h * 0.5f, dot * 3.0f, Circle(x, h * 0.5f, dot * 2.2f),
                      WithAlpha(kPaleRose, 0.35f));
            DrawShape(canvas, x, h * 0.5f, dot * 2.0f, Circle(x, h * 0.5f, dot), Hex(0xffffff));
        }
        text = Hex(0xffffff);
    } else {
        canvas.Fill(0, 0, width, height, pill, [=](float, float y) { return Mix(kMint, kMintDeep, y / h); });
        canvas.Fill(
            0, 0, width, height, [=](float x, float y) { return std::abs(pill(x, y) + 1.5f) - 1.2f; },
            Hex(0xeef2ee));
        // The entered form has a single leaf at the left end, at the place of the highlighted
        // form's left dot, pointing up and to the right.
        const float leaf = h * 0.22f;
        const float lx = halfH * 0.9f + 4.0f;
        DrawShape(canvas, lx, h * 0.5f, leaf * 2.0f,
                  Leaf(lx - leaf * 0.6f, h * 0.5f + leaf, lx + leaf * 0.6f, h * 0.5f - leaf, leaf),
                  Hex(0xeef2ee));
        text = kInk;
    }
    const Lettering& face = Lettering::Display();
    // The form plays no part in the size or the baseline, so the label stays in place when the
    // game swaps one form's picture for another.
    float size = h * 0.46f;
    const float room = w - 2.0f * (halfH * 0.9f + 4.0f) - h * 0.4f;
    if (face.Width(label, size) > room) {
        size *= room / face.Width(label, size);
    }
    const float baseline = face.BaselineForCentre(h * 0.5f, size);
    // Just the plain form gets a shadow under its label, since its pill is partly transparent.
    if (form == Form::Plain) {
        face.DrawCentred(canvas, label, w * 0.5f + 1.0f, baseline + 1.5f, size,
                         WithAlpha(Hex(0x07031a), 0.8f));
    }
    face.DrawCentred(canvas, label, w * 0.5f, baseline, size, text);
    // Comes after the last drawing call, so that it works on the finished picture.
    canvas.BleedEdges(2);
    return canvas;
}

Canvas CheckBox(bool checked, bool highlighted) {
    const int width = PixelsX(0.0852f);
    const int height = PixelsY(0.148f);
    Canvas canvas(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The picture is 82 by 80 pixels, so `half` is 30. The 10 pixel margin holds the highlight's
    // glow, which extends 8 pixels past the box.
    const float half = std::min(w, h) * 0.5f - 10.0f;
    const auto box = RoundedBox(w * 0.5f, h * 0.5f, half, half, half * 0.3f);
    if (highlighted) {
        canvas.Fill(
            0, 0, width, height, [=](float x, float y) { return box(x, y) - 8.0f; },
            [=](float x, float y) {
                // Alpha is 0.7 at the box's edge and drops to about 0.23 where the glow ends, 8
                // pixels out.
                return WithAlpha(kRose, std::clamp(0.7f - box(x, y) / 12.0f * 0.7f, 0.0f, 0.7f));
            });
    }
    if (highlighted) {
        canvas.Fill(0, 0, width, height, box,
                    [=](float, float y) { return Mix(Hex(0xe7a2c6), kRoseDeep, y / h); });
    } else {
        canvas.Fill(0, 0, width, height, box, WithAlpha(Hex(0x2a2050), 0.9f));
    }
    // The outline is centred 2 pixels inside the box and gets thicker with the highlight, from 2.8
    // to 4.4 pixels.
    canvas.Fill(
        0, 0, width, height,
        [=](float x, float y) { return std::abs(box(x, y) + 2.0f) - (highlighted ? 2.2f : 1.4f); },
        highlighted ? kPaleRose : kLavender);
    if (checked) {
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        // The tick is two strokes that share the point (36.5, 53.5) on the 82 by 80 picture. The
        // first ends with the width the second starts with, so the joint shows no step; change
        // both together.
        DrawCurve(canvas, cx - half * 0.55f, cy, cx - half * 0.35f, cy + half * 0.2f, cx - half * 0.15f,
                  cy + half * 0.45f, half * 0.13f, half * 0.13f, kMint, 8);
        DrawCurve(canvas, cx - half * 0.15f, cy + half * 0.45f, cx + half * 0.2f, cy - half * 0.1f,
                  cx + half * 0.6f, cy - half * 0.6f, half * 0.13f, half * 0.09f, kMint, 12);
    }
    canvas.BleedEdges(2);
    return canvas;
}

// Shared by the full pages, which come out at 584 by 779 pixels. PageX and PageY depend on the
// same numbers, so contents placed through them follow a change of size.
constexpr float kPageScaleX = 0.6084f;
constexpr float kPageScaleY = 1.4424f;

int PageWidth() {
    return PixelsX(kPageScaleX);
}
int PageHeight() {
    return PixelsY(kPageScaleY);
}

// Where a point given in screen units relative to the page's centre lies on the page picture.
float PageX(float screenX) {
    // An x of -0.24 on this 584 pixel page gives 292 - 230.4 = 61.6, the left margin used by the
    // options and controls pages.
    return static_cast<float>(PageWidth()) * 0.5f + screenX * 960.0f;
}
float PageY(float screenY) {
    // Screen units grow upwards and picture rows downwards, hence the minus sign: 0.2904 lands at
    // about row 233, above the centre at 389.5.
    return static_cast<float>(PageHeight()) * 0.5f - screenY * 540.0f;
}

// `top` is the baseline of the first line, not its upper edge, and `step` is the distance between
// baselines. Lines are drawn as given, without wrapping.
void Lines(Canvas& canvas, const std::vector<std::string>& lines, float x, float top, float size, float step,
           Rgba colour, const Lettering& face) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        face.Draw(canvas, lines[i], x, top + step * static_cast<float>(i), size, colour);
    }
}

Canvas OptionsBox() {
    Canvas canvas = Panel(PageWidth(), PageHeight(), "Options", 52.0f);
    const Lettering& face = Lettering::Display();
    const float x = PageX(-0.24f);
    // Heights are in screen units from the page's centre and mark the middle of each label, at
    // about rows 233, 357 and 544.
    for (const auto& [label, y] :
         {std::pair{"Music", 0.2904f}, std::pair{"Sound", 0.06f}, std::pair{"Display", -0.2856f}}) {
        // The size is passed twice and must be the same both times, or the capitals would no
        // longer be centred on the row.
        face.Draw(canvas, label, x, face.BaselineForCentre(PageY(y), 34.0f), 34.0f, kLavender);
    }
    return canvas;
}

Canvas ControlsBox() {
    Canvas canvas = Panel(PageWidth(), PageHeight(), "Controls", 52.0f);
    // The key on the left, its action on the right. Seven rows at 78 pixels put the last baseline
    // at 658.
    const std::vector<std::pair<const char*, const char*>> rows{
        {"A  /  D", "walk"},  {"Space", "jump"},        {"E", "use a plant"},   {"W  /  S", "choose"},
        {"Enter", "confirm"}, {"Escape", "menu, back"}, {"F11", "full screen"},
    };
    const Lettering& keys = Lettering::Display();
    const Lettering& body = Lettering::Body();
    const float top = 190.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top + 78.0f * static_cast<float>(i);
        const float kx = PageX(-0.24f);
        // Measured at the size the key is drawn with, so the plate behind it fits names as
        // different as E and Escape.
        const float keyWidth = keys.Width(rows[i].first, 30.0f);
        // The plate runs from 34 pixels above the baseline to 14 below and sticks out 14 pixels on
        // both sides. It has to be filled before the text that lies on it.
        canvas.Fill(0, 0, canvas.Width(), canvas.Height(),
                    RoundedBox(kx + keyWidth * 0.5f, y - 10.0f, keyWidth * 0.5f + 14.0f, 24.0f, 10.0f),
                    WithAlpha(Hex(0x3b1f6e), 0.9f));
        keys.Draw(canvas, rows[i].first, kx, y, 30.0f, kPaleRose);
        // The actions start in a fixed column, whatever the width of the key, so they line up.
        body.Draw(canvas, rows[i].second, PageX(0.02f), y, 30.0f, kLavender);
    }
    return canvas;
}

Canvas CreditsBox() {
    Canvas canvas = Panel(PageWidth(), PageHeight(), "Credits", 52.0f);
    const Lettering& display = Lettering::Display();
    const Lettering& body = Lettering::Body();
    const float cx = static_cast<float>(canvas.Width()) * 0.5f;
    const std::vector<std::pair<const char*, const char*>> rows{
        {"A game about", "light and growing things"},
        {"Engine", "Velmora"},
        {"Pictures and sounds", "drawn and played from code"},
        {"Lettering", "the DejaVu typefaces"},
        {"Thank you", "for walking with Ysel"},
    };
    // A small, dim caption with its larger answer 40 pixels below. With 110 pixels per row, the
    // five answers end at baseline 680.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 200.0f + 110.0f * static_cast<float>(i);
        body.DrawCentred(canvas, rows[i].first, cx, y, 26.0f, WithAlpha(kLavender, 0.8f));
        display.DrawCentred(canvas, rows[i].second, cx, y + 40.0f, 32.0f, kPaleRose);
    }
    return canvas;
}

// Frame and title alone: Resume and the other entries are separate pictures made by Entry.
Canvas PauseBox() {
    return Panel(PageWidth(), PageHeight(), "Paused", 52.0f);
}

Canvas SmallBox() {
    return Panel(PixelsX(0.2788f), PixelsY(1.1024f), "", 0.0f);
}

Canvas Confirm() {
    Canvas canvas = Panel(PixelsX(0.278f), PixelsY(0.596f), "", 0.0f);
    const float cx = static_cast<float>(canvas.Width()) * 0.5f;
    // The text does not wrap, so the warning is split by hand into two lines that fit this 267
    // pixel wide box.
    Lettering::Display().DrawCentred(canvas, "Are you sure?", cx, 92.0f, 34.0f, kPaleRose);
    Lettering::Body().DrawCentred(canvas, "This scene's progress", cx, 140.0f, 22.0f, kLavender);
    Lettering::Body().DrawCentred(canvas, "will be lost.", cx, 170.0f, 22.0f, kLavender);
    return canvas;
}

// The four samples: each a seed of its own colour.
struct SampleLook {
    const char* name;
    // Plain RGB numbers that SamplesBox passes through Hex: `light` for the glow and the seed's
    // bright side, `deep` for its far side and its vein.
    unsigned light;
    unsigned deep;
};
// The order sets the number in "1 of 4" and in the file name. A longer list also needs the count
// text and the right arrow's test in SamplesBox changed, and the loop in MenuPieces.
constexpr std::array<SampleLook, 4> kSamples{{
    {"Lantern bloom seed", 0xffd2ea, 0xc0608f},
    {"Tide leaf seed", 0xcfe4ff, 0x5a7fc0},
    {"Moss pad seed", 0xd8f5d2, 0x5f9a78},
    {"Bramble heart seed", 0xffe6c4, 0xc08a50},
}};

// `index` runs from 0 to 3 and goes straight into kSamples. `collected` chooses between the
// glowing seed and a dashed outline with a question mark; the count and arrows are the same for
// both.
Canvas SamplesBox(int index, bool collected) {
    Canvas canvas = Panel(PageWidth(), PageHeight(), "Samples", 52.0f);
    const float cx = static_cast<float>(canvas.Width()) * 0.5f;
    const float cy = 360.0f;
    const float r = 150.0f;
    const SampleLook& look = kSamples[static_cast<std::size_t>(index)];
    if (collected) {
        canvas.Fill(0, 0, canvas.Width(), canvas.Height(), Circle(cx, cy, r + 40.0f), [&](float x, float y) {
            const float t = std::clamp(std::hypot(x - cx, y - cy) / (r + 40.0f), 0.0f, 1.0f);
            // The square makes the glow fade quickly: alpha 0.5 at the centre, 0.125 halfway out
            // and 0 at the rim.
            return WithAlpha(Hex(look.light), (1.0f - t) * (1.0f - t) * 0.5f);
        });
        DrawShape(canvas, cx, cy + 10.0f, r, Leaf(cx, cy + r * 0.8f, cx, cy - r * 0.7f, r * 1.0f),
                  [&](float x, float y) {
                      // The gradient's centre lies 30 pixels up and left of the seed's, close to
                      // the white highlight drawn below, so both suggest one light.
                      return Mix(Hex(look.light), Hex(look.deep),
                                 std::hypot(x - cx + 30.0f, y - cy + 30.0f) / (r * 1.2f));
                  });
        DrawCurve(canvas, cx, cy + r * 0.7f, cx + 10.0f, cy, cx, cy - r * 0.55f, 5.0f, 2.0f, Hex(look.deep),
                  14);
        DrawShape(canvas, cx - 28.0f, cy - 30.0f, 16.0f, Circle(cx - 28.0f, cy - 30.0f, 11.0f),
                  Hex(0xffffff, 0.85f));
        Lettering::Display().DrawCentred(canvas, look.name, cx, 600.0f, 34.0f, kPaleRose);
    } else {
        canvas.Fill(
            0, 0, canvas.Width(), canvas.Height(),
            [=](float x, float y) {
                // The absolute value leaves a 4 pixel line along the leaf's outline, and sampling
                // at y - 10 moves it 10 pixels down.
                return std::abs(Leaf(cx, cy + r * 0.8f, cx, cy - r * 0.7f, r * 1.0f)(x, y - 10.0f)) - 2.0f;
            },
            [=](float x, float y) {
                // Dashes around the outline: a sample still to be found.
                const float angle = std::atan2(y - cy, x - cx);
                // The sine goes through 24 periods in a full turn and is positive for half of
                // each, giving 24 dashes of 7.5 degrees with equal gaps.
                return WithAlpha(kLavender, std::sin(angle * 24.0f) > 0.0f ? 0.7f : 0.0f);
            });
        Lettering::Display().DrawCentred(canvas, "?", cx, cy + 40.0f, 120.0f, WithAlpha(kLavender, 0.35f));
        Lettering::Display().DrawCentred(canvas, "Not yet found", cx, 600.0f, 34.0f,
                                         WithAlpha(kLavender, 0.8f));
    }
    const std::string count = std::to_string(index + 1) + " of 4";
    Lettering::Body().DrawCentred(canvas, count, cx, 660.0f, 26.0f, kLavender);
    const Lettering& face = Lettering::Display();
    // An arrow appears only where there is a neighbour: the first sample has no left arrow, the
    // fourth no right one.
    if (index > 0) {
        face.DrawCentred(canvas, "<", 60.0f, cy + 20.0f, 60.0f, WithAlpha(kPaleRose, 0.8f));
    }
    if (index < 3) {
        face.DrawCentred(canvas, ">", static_cast<float>(canvas.Width()) - 60.0f, cy + 20.0f, 60.0f,
                         WithAlpha(kPaleRose, 0.8f));
    }
    return canvas;
}

// Each string is one line on the paper, broken by hand because Lines does not wrap; a longer one
// would run towards the paper's edge. The number of pages is repeated in JournalPage's text and in
// the loop of MenuPieces.
const std::array<std::vector<std::string>, 9> kJournal{{
    {"The lantern woke tonight.", "Its light leans towards", "the pale bulbs in the", "meadow, as if it knew",
     "them already."},
    {"Pink light and the pads", "rise to meet my feet.", "Without it they sink", "back into the grass."},
    {"The vines of the curtain", "plants part for blue.", "They close again the", "moment it fades."},
    {"Green makes the caps", "spring. I jumped higher", "than the old wall by", "the grove."},
    {"Brambles in the hollow.", "They do not care for", "any colour at all.", "I walk around them."},
    {"Four kinds of seed so", "far. Each one glows a", "little when I hold it", "near the lantern."},
    {"The moon is lower now.", "The plants sway when", "I pass, even without", "the light."},
    {"Someone walked this path", "before me. Their marks", "are on the stones by", "the cliff."},
    {"The lantern is quiet.", "I think it has shown", "me everything it can.", "The rest is mine to find."},
}};

// Pages are counted from 1 to 9, as in the file names, and shifted by one for the table.
Canvas JournalPage(int page) {
    Canvas canvas = Panel(PageWidth(), PageHeight(), "Journal", 52.0f);
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    // The page itself: pale paper with faint ruled lines.
    const auto paper = RoundedBox(w * 0.5f, h * 0.55f, w * 0.38f, h * 0.36f, 14.0f);
    canvas.Fill(0, 0, canvas.Width(), canvas.Height(), paper, [=](float x, float y) {
        Rgba colour = Mix(Hex(0xf6eef6), Hex(0xe4d6ea), y / h);
        // Rules fall at rows 200, 250, 300 and so on. Above row 200 the remainder is negative, so
        // the first test keeps the head of the paper blank.
        const float ruled = std::fmod(y - 200.0f, 50.0f);
        if (ruled >= 0.0f && ruled < 1.5f && x > w * 0.16f && x < w * 0.84f) {
            colour = Mix(colour, Hex(0xb9a6d0), 0.6f);
        }
        return colour;
    });
    const auto& lines = kJournal[static_cast<std::size_t>(page - 1)];
    Lines(canvas, lines, w * 0.17f, 245.0f, 28.0f, 50.0f, Hex(0x3a1e34), Lettering::Body());
    Sprig(canvas, w * 0.8f, h * 0.86f, 60.0f, -1.0f);
    const std::string number = "Page " + std::to_string(page) + " of 9";
    Lettering::Body().DrawCentred(canvas, number, w * 0.5f, h * 0.87f, 24.0f, Hex(0x5a3a66));
    return canvas;
}

struct EntryLook {
    // Start of the file name; MenuPieces adds _un, _hv or _sl for the form. An empty stem marks a
    // row to skip.
    const char* stem;
    const char* label;
    float scaleX;
    float scaleY;
    bool entered; // has an entered form
};

// Every entry of every page, with its size on screen.
constexpr std::array<EntryLook, 17> kEntryLooks{{
    {"resume", "Resume", 0.218f, 0.1384f, false},
    {"journal", "Journal", 0.218f, 0.1384f, true},
    {"samples", "Samples", 0.218f, 0.1384f, true},
    {"controls", "Controls", 0.218f, 0.1384f, true},
    {"options", "Options", 0.218f, 0.1384f, true},
    {"main", "Main Menu", 0.218f, 0.1384f, false},
    {"quit", "Quit Game", 0.218f, 0.1384f, false},
    {"yes", "Yes", 0.0788f, 0.116f, false},
    {"no", "No", 0.0788f, 0.116f, false},
    {"mainmenu_startgame", "Start Game", 0.4232f, 0.2288f, true},
    {"mainmenu_controls", "Controls", 0.2192f, 0.128f, true},
    {"mainmenu_options", "Options", 0.2192f, 0.128f, true},
    {"mainmenu_credits", "Credits", 0.2192f, 0.128f, true},
    {"mainmenu_quitgame", "Quit Game", 0.2392f, 0.1552f, true},
    {"fullscreen", "Full Screen", 0.242f, 0.1536f, true},
    {"windowed", "Window", 0.242f, 0.1536f, true},
    {"", "", 0.0f, 0.0f, false},
}};

} // namespace

// Builds the list of file names and drawing functions, 70 in all; no picture is drawn until its
// function is called.
std::vector<NamedPiece> MenuPieces() {
    std::vector<NamedPiece> list{
        {"Small Box.png", SmallBox},
        {"pause_box.png", PauseBox},
        {"quitgame_confirm.png", Confirm},
        {"controls_box.png", ControlsBox},
        {"credits_box.png", CreditsBox},
        {"options_box.png", OptionsBox},
        {"box_unchecked.png", [] { return CheckBox(false, false); }},
        {"box_unchecked_hv.png", [] { return CheckBox(false, true); }},
        {"box_checked.png", [] { return CheckBox(true, false); }},
        {"box_checked_hv.png", [] { return CheckBox(true, true); }},
    };
    for (const EntryLook& look : kEntryLooks) {
        // Passes over the blank row that ends the table.
        if (look.stem[0] == '\0') {
            continue;
        }
        const int width = PixelsX(look.scaleX);
        const int height = PixelsY(look.scaleY);
        // Copied into strings that the functions below capture by value, since they are called
        // after this loop has ended.
        const std::string stem = look.stem;
        const std::string label = look.label;
        list.push_back({stem + "_un.png", [=] { return Entry(width, height, label, Form::Plain); }});
        list.push_back({stem + "_hv.png", [=] { return Entry(width, height, label, Form::Highlighted); }});
        // Entries such as Resume or Yes have no entered form, so they get two files and not three.
        if (look.entered) {
            list.push_back({stem + "_sl.png", [=] { return Entry(width, height, label, Form::Entered); }});
        }
    }
    // Index 0 becomes samples_box_01.png for the found sample and samples_box_01_BLANK.png for the
    // missing one.
    for (int index = 0; index < 4; ++index) {
        const std::string stem = "samples_box_0" + std::to_string(index + 1);
        list.push_back({stem + ".png", [=] { return SamplesBox(index, true); }});
        list.push_back({stem + "_BLANK.png", [=] { return SamplesBox(index, false); }});
    }
    for (int page = 1; page <= 9; ++page) {
        list.push_back({"journal_page_" + std::to_string(page) + ".png", [=] { return JournalPage(page); }});
    }
    return list;
}

} // namespace pieces
