#pragma once
// Skeletons of a chosen shape, written into a scratch project's "Spine" folder as the component reads them
// (".atlas", page ".png", ".skel"). The document is built in the editor's JSON layout and converted to the
// binary by the skeleton tool's writer, so the test controls exactly how many attachments and mesh vertices
// there are.

#include <string>
#include <vector>

namespace spine_testing {

struct SkeletonShape {
    // Slots with a 16 x 16 region each, side by side along x from the origin, 20 units apart.
    int regions = 0;
    // One slot per entry with an unweighted mesh of that many vertices (a strip 100 units wide and 10 high,
    // at y = 40 + 20 x its position in this list), placed in draw order after the regions.
    std::vector<int> meshVertexCounts;
    // One slot each without attachment, with a bounding box, a point and a path, first in draw order.
    bool undrawnSlots = false;
    // A clipping slot right before the regions (needs two regions at least): its polygon is `clipPolygon`,
    // or a square that encloses region 0 only when that is empty; the clipping ends at the slot `clipEnd`.
    bool clipFirstRegion = false;
    // x, y pairs in editor units, in the order of the polygon's outline.
    std::vector<double> clipPolygon;
    // "region<i>" or "mesh<i>".
    std::string clipEnd = "region1";
};

// Writes <project>/Spine/<name>.atlas, .png and .skel. The skeleton has one animation, "turn", that rotates
// the root by 90 degrees over a second. False with a message in `error` when a file cannot be made.
bool WriteGeneratedSkeleton(const std::string& project, const std::string& name, const SkeletonShape& shape,
                            std::string& error);

} // namespace spine_testing
