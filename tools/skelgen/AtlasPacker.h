#pragma once

#include "tools/artgen/Canvas.h"
#include "tools/artgen/SkeletonParts.h"

#include <string>
#include <vector>

// Where one part image sits on the page, in pixels from the top-left corner.
struct PackedRegion {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One page of packed part images and the atlas text that describes it.
struct PackedAtlas {
    Canvas page{1, 1};
    std::string text;
    std::vector<PackedRegion> regions;

    const PackedRegion* Find(const std::string& name) const;
};

// Packs the images into one page (rows of images, tallest first, `padding` transparent pixels around each),
// the page a power of two on each side. The result depends only on the images and their names. Names must be
// unique; a repeated name is packed once.
PackedAtlas PackAtlas(const std::string& pageFileName, const std::vector<PartImage>& images, int padding = 2);
