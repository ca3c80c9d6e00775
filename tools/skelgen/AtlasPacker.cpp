/*
 * Packs part images onto one page and writes the text that says where each one lies. PackAtlas
 * drops repeated names, sorts by height and has Shelves lay out rows at growing widths until the
 * page is no taller than it is wide; then it copies the pixels and writes the text. The regions
 * stay in packing order, so index i means the same image in the sorted list and in the regions,
 * and only the text goes by name.
 */
#include "tools/skelgen/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>

namespace {

// Rounds up: 300 gives 512, 256 stays 256, and anything below 1 gives 1.
int PowerOfTwoAtLeast(int value) {
    int p = 1;
    while (p < value) {
        p *= 2;
    }
    return p;
}

// Shelf packing into rows of `width` pixels; returns the height used.
int Shelves(const std::vector<const PartImage*>& order, int width, int padding,
            std::vector<PackedRegion>& regions) {
    regions.clear();
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const PartImage* image : order) {
        const int w = image->canvas.Width() + 2 * padding;
        const int h = image->canvas.Height() + 2 * padding;
        // A row breaks only if it already holds something, so an image wider than the page is
        // still placed instead of leaving an empty row. At width 64, a cell of 40 followed by one
        // of 30 would reach 70, so the second starts a new row.
        if (x + w > width && x > 0) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        // The region leaves out the padding, while x and the row height advance by the padded
        // cell.
        regions.push_back(
            {image->name, x + padding, y + padding, image->canvas.Width(), image->canvas.Height()});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return y + rowHeight;
}

} // namespace

// The pointer leads into this atlas's own list, so it is good only while that list is unchanged;
// an unknown name gives null.
const PackedRegion* PackedAtlas::Find(const std::string& name) const {
    for (const PackedRegion& region : regions) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

PackedAtlas PackAtlas(const std::string& pageFileName, const std::vector<PartImage>& images, int padding) {
    std::vector<const PartImage*> order;
    std::set<std::string> seen;
    int widest = 1;
    for (const PartImage& image : images) {
        // The first image of a name wins. The list holds pointers into the caller's images, which
        // are not copied until their pixels go onto the page.
        if (seen.insert(image.name).second) {
            order.push_back(&image);
            widest = std::max(widest, image.canvas.Width() + 2 * padding);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const PartImage* a, const PartImage* b) {
        if (a->canvas.Height() != b->canvas.Height()) {
            return a->canvas.Height() > b->canvas.Height();
        }
        // Names are unique by now, so images of equal height still have one fixed order.
        return a->name < b->name;
    });

    PackedAtlas atlas;
    // The narrowest power-of-two page that is at least as wide as it is tall.
    int width = PowerOfTwoAtLeast(widest);
    int used = Shelves(order, width, padding, atlas.regions);
    // If 256 pixels of width need 300 of height, the width becomes 512 and everything is laid out
    // afresh. As the width is a power of two, a used height within it also rounds up to no more
    // than the width. Without images the page is 1 x 1.
    while (used > width) {
        width *= 2;
        used = Shelves(order, width, padding, atlas.regions);
    }
    const int height = PowerOfTwoAtLeast(used);

    atlas.page = Canvas(width, height);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Canvas& source = order[i]->canvas;
        const PackedRegion& region = atlas.regions[i];
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                atlas.page.Set(region.x + x, region.y + y, source.At(x, y));
            }
        }
    }
    // Colour the padding like the images' edges so filtering at a region's border pulls in no black.
    atlas.page.BleedEdges(padding);

    std::vector<std::size_t> byName(atlas.regions.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(),
              [&](std::size_t a, std::size_t b) { return atlas.regions[a].name < atlas.regions[b].name; });
    std::ostringstream text;
    text << "\n"
         << pageFileName << "\nsize: " << width << "," << height
         << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const std::size_t i : byName) {
        const PackedRegion& r = atlas.regions[i];
        // Images are placed whole, so the original size equals the packed size and the offset is
        // zero.
        text << r.name << "\n  rotate: false\n  xy: " << r.x << ", " << r.y << "\n  size: " << r.width << ", "
             << r.height << "\n  orig: " << r.width << ", " << r.height << "\n  offset: 0, 0\n  index: -1\n";
    }
    atlas.text = text.str();
    return atlas;
}
