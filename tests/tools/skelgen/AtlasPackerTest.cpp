/*
 * Packs a handful of plainly coloured images and checks the page, the regions and the text
 * description against each other. Each image has its own red value, so a pixel read back from the
 * page shows which source was copied there. The expected text is rebuilt from the returned
 * regions, so the test fixes no particular placement, only the rules a placement must keep.
 */
#include "tools/skelgen/AtlasPacker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

PartImage Solid(const std::string& name, int w, int h, float red) {
    return {name, Canvas(w, h, Rgba{red, 0.5f, 0.25f, 1.0f})};
}

// Regions exactly gap apart do not count as overlapping: with x 2, width 8 and gap 2, a neighbour
// at x 12 passes and one at 11 does not.
bool Overlap(const PackedRegion& a, const PackedRegion& b, int gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

TEST(AtlasPacker, PlacesEveryImageOnceApartAndCopiesItsPixels) {
    const std::vector<PartImage> images = {Solid("wide", 120, 20, 0.1f), Solid("tall", 30, 90, 0.2f),
                                           Solid("small", 8, 8, 0.3f),   Solid("mid", 50, 50, 0.4f),
                                           Solid("small", 9, 9, 0.9f),   Solid("square", 64, 64, 0.5f)};
    const PackedAtlas atlas = PackAtlas("page.png", images, 2);

    ASSERT_EQ(atlas.regions.size(), 5u) << "a repeated name is packed once";
    const int w = atlas.page.Width();
    const int h = atlas.page.Height();
    // A power of two has a single bit set, so 128 & 127 is 0 while 96 & 95 is not.
    EXPECT_EQ(w & (w - 1), 0) << "page width " << w << " is a power of two";
    EXPECT_EQ(h & (h - 1), 0) << "page height " << h << " is a power of two";
    for (std::size_t i = 0; i < atlas.regions.size(); ++i) {
        const PackedRegion& r = atlas.regions[i];
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.width + 2, w) << r.name;
        EXPECT_LE(r.y + r.height + 2, h) << r.name;
        for (std::size_t j = i + 1; j < atlas.regions.size(); ++j) {
            EXPECT_FALSE(Overlap(r, atlas.regions[j], 2)) << r.name << " and " << atlas.regions[j].name;
        }
        const PartImage* source = nullptr;
        // Stops at the first image of that name, so the 8 by 8 "small" is the one that must have
        // been packed, not the later 9 by 9.
        for (const PartImage& image : images) {
            if (image.name == r.name) {
                source = &image;
                break;
            }
        }
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(r.width, source->canvas.Width());
        EXPECT_EQ(atlas.page.At(r.x, r.y).r, source->canvas.At(0, 0).r) << r.name;
        EXPECT_EQ(atlas.page.At(r.x + r.width - 1, r.y + r.height - 1).r,
                  source->canvas.At(r.width - 1, r.height - 1).r)
            << r.name;
        const std::string entry = r.name + "\n  rotate: false\n  xy: " + std::to_string(r.x) + ", " +
                                  std::to_string(r.y) + "\n  size: " + std::to_string(r.width) + ", " +
                                  std::to_string(r.height) + "\n";
        EXPECT_NE(atlas.text.find(entry), std::string::npos) << atlas.text;
    }
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(atlas.text.rfind("\npage.png\nsize: " + std::to_string(w) + "," + std::to_string(h) + "\n", 0),
              0u);
    EXPECT_EQ(PackAtlas("page.png", images, 2).text, atlas.text) << "packing is repeatable";
}

} // namespace
