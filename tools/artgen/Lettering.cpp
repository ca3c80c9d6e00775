/*
 * Loads a TrueType face and uses stb_truetype to measure text and paint it onto a canvas. The
 * constructor reads the whole font file into memory and sets up the stb record over those bytes;
 * the other methods read both buffers and change neither. Width and Draw step through a string by
 * the same sum of advance and kerning, which is what lets DrawCentred turn a measured width into a
 * starting x. If loading failed, measuring gives 0 and drawing leaves the canvas as it was, so
 * callers need no check of their own.
 */
#include "tools/artgen/Lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace {

// File names are appended directly, so the trailing slash has to stay.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Views the byte buffer as the stb record again. This holds because the constructor sizes the
// buffer to sizeof(stbtt_fontinfo) before stb fills it in.
const stbtt_fontinfo* Info(const std::vector<unsigned char>& info) {
    return reinterpret_cast<const stbtt_fontinfo*>(info.data());
}

} // namespace

// The stb record keeps a pointer to the font bytes instead of a copy, so `file` must not be
// resized or replaced once the font is set up.
Lettering::Lettering(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    info.resize(sizeof(stbtt_fontinfo));
    auto* font = reinterpret_cast<stbtt_fontinfo*>(info.data());
    // The empty test comes first because stb would otherwise read a header from a buffer that has
    // none. A missing file ends up here too, as the failed stream yields no bytes.
    if (file.empty() || stbtt_InitFont(font, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)) == 0) {
        std::fprintf(stderr, "artgen: cannot read the font %s (install fonts-dejavu-core)\n", path.c_str());
        // Emptying the bytes is what makes Loaded() return false, also for a file that was read
        // but is not a usable font.
        file.clear();
    }
}

// The face is loaded on the first call and shared from then on, so a failed load is reported once
// and not tried again.
const Lettering& Lettering::Display() {
    static const Lettering face(std::string(kFontFolder) + "DejaVuSerif-Bold.ttf");
    return face;
}

const Lettering& Lettering::Body() {
    static const Lettering face(std::string(kFontFolder) + "DejaVuSerif.ttf");
    return face;
}

float Lettering::Width(const std::string& text, float pixelHeight) const {
    if (!Loaded()) {
        return 0.0f;
    }
    const stbtt_fontinfo* font = Info(info);
    const float scale = stbtt_ScaleForPixelHeight(font, pixelHeight);
    float width = 0.0f;
    // Each byte counts as one code point. The cast to unsigned char keeps bytes above 127 from
    // turning into negative code points.
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(font, static_cast<unsigned char>(text[i]), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        // Kerning belongs to a pair of characters, so the last one adds none.
        if (i + 1 < text.size()) {
            width +=
                static_cast<float>(stbtt_GetCodepointKernAdvance(font, static_cast<unsigned char>(text[i]),
                                                                 static_cast<unsigned char>(text[i + 1]))) *
                scale;
        }
    }
    return width;
}

float Lettering::BaselineForCentre(float cy, float pixelHeight) const {
    if (!Loaded()) {
        return cy;
    }
    const stbtt_fontinfo* font = Info(info);
    const float scale = stbtt_ScaleForPixelHeight(font, pixelHeight);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The capital H has a flat top and stands on the baseline, so its upper edge y1 gives the
    // height of the capitals in font units.
    stbtt_GetCodepointBox(font, 'H', &x0, &y0, &x1, &y1);
    // Canvas rows count downwards, so the baseline lies half a capital's height below the centre:
    // capitals 20 pixels high centred on 50 get baseline 60.
    return cy + static_cast<float>(y1) * scale * 0.5f;
}

void Lettering::DrawCentred(Canvas& canvas, const std::string& text, float cx, float baseline,
                            float pixelHeight, Rgba colour) const {
    Draw(canvas, text, cx - Width(text, pixelHeight) * 0.5f, baseline, pixelHeight, colour);
}

void Lettering::Draw(Canvas& canvas, const std::string& text, float x, float baseline, float pixelHeight,
                     Rgba colour) const {
    if (!Loaded()) {
        return;
    }
    const stbtt_fontinfo* font = Info(info);
    const float scale = stbtt_ScaleForPixelHeight(font, pixelHeight);
    // Position is split into a whole pixel and a fraction that stb uses to shift the glyph. Floor,
    // unlike a cast alone, keeps the fraction from 0 up to 1 left of or above the canvas too:
    // -0.25 gives pixel -1 and shift 0.75.
    const int baseRow = static_cast<int>(std::floor(baseline));
    const float shiftY = baseline - static_cast<float>(baseRow);
    float pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        const int penColumn = static_cast<int>(std::floor(pen));
        const float shiftX = pen - static_cast<float>(penColumn);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        // The box is relative to the pen and the baseline, so y0 is negative for the part of a
        // glyph above the baseline.
        stbtt_GetCodepointBitmapBoxSubpixel(font, code, scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A space has an empty box: nothing is painted, but the pen still moves on below.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(w * h));
            stbtt_MakeCodepointBitmapSubpixel(font, glyph.data(), w, h, w, scale, scale, shiftX, shiftY,
                                              code);
            for (int gy = 0; gy < h; ++gy) {
                for (int gx = 0; gx < w; ++gx) {
                    const int px = penColumn + x0 + gx;
                    const int py = baseRow + y0 + gy;
                    // Clipped pixel by pixel, so a glyph that crosses the border keeps its visible
                    // part.
                    if (px < 0 || py < 0 || px >= canvas.Width() || py >= canvas.Height()) {
                        continue;
                    }
                    const float coverage =
                        static_cast<float>(glyph[static_cast<std::size_t>(gy * w + gx)]) / 255.0f;
                    if (coverage > 0.0f) {
                        canvas.Blend(px, py, colour, coverage);
                    }
                }
            }
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(font, code, &advance, &bearing);
        // Must stay in step with Width, or centred text would drift off its centre.
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < text.size()) {
            pen += static_cast<float>(
                       stbtt_GetCodepointKernAdvance(font, code, static_cast<unsigned char>(text[i + 1]))) *
                   scale;
        }
    }
}
