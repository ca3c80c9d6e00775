#pragma once
// Real type for the menu pictures: a TrueType face from the system's fonts package, rasterised with
// anti-aliasing onto a canvas. Rasterising is deterministic, so the pictures are reproducible.

#include "tools/artgen/Canvas.h"

#include <string>
#include <vector>

class Lettering {
public:
    // The faces the menus use; both from fonts-dejavu-core.
    static const Lettering& Display(); // titles and entries
    static const Lettering& Body();    // running text

    // False when the font file could not be read; drawing then draws nothing.
    bool Loaded() const { return !file.empty(); }
    // Width in pixels of `text` set at `pixelHeight` (the height of the face's ascent plus descent).
    float Width(const std::string& text, float pixelHeight) const;
    // Draws `text` centred on cx, its baseline at `baseline`.
    void DrawCentred(Canvas& canvas, const std::string& text, float cx, float baseline, float pixelHeight,
                     Rgba colour) const;
    // Draws `text` from x on, its baseline at `baseline`.
    void Draw(Canvas& canvas, const std::string& text, float x, float baseline, float pixelHeight,
              Rgba colour) const;
    // The baseline that centres capital letters of that size on cy.
    float BaselineForCentre(float cy, float pixelHeight) const;

    explicit Lettering(const std::string& path);

private:
    std::vector<unsigned char> file;
    std::vector<unsigned char> info; // stbtt_fontinfo, kept opaque so the header stays free of stb
};
