// Clipping of triangles against a clipping attachment's polygon, and the range of slots a clip covers.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace spine_test;

namespace {

// Builds a JSON skeleton whose slots are 0 "mask", 1 "inside" and 2 "after"; the tests address
// them by these indices. The polygon is a JSON array holding two numbers per vertex, so it must
// have 2 * vertexCount entries. The root bone has no transform, so polygon coordinates are world
// coordinates.
std::string clippedSkeleton(const char* polygon, int vertexCount) {
    return std::string(R"({"skeleton": {"spine": "3.6.32"}, "bones": [{"name": "root"}],
      "slots": [{"name": "mask", "bone": "root", "attachment": "mask"}, {"name": "inside", "bone": "root"},
                {"name": "after", "bone": "root"}],
      "skins": {"default": {"mask": {"mask": {"type": "clipping", "end": "inside", "vertexCount": )") +
           std::to_string(vertexCount) + R"(, "vertices": )" + polygon + "}}}}}";
}

// Adds up half the absolute cross product of each triangle. Indices count vertices of two floats,
// hence the * 2. The absolute value makes the winding irrelevant, and it also means that
// overlapping triangles count twice. For (1,1), (9,1), (1,9) the result is 8 * 8 / 2 = 32.
float area(const float* v, const unsigned short* triangles, int count) {
    float total = 0;
    for (int i = 0; i < count; i += 3) {
        const float* a = v + triangles[i] * 2;
        const float* b = v + triangles[i + 1] * 2;
        const float* c = v + triangles[i + 2] * 2;
        total += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
    }
    return total;
}

class Clipping : public ::testing::Test {
protected:
    // Each test calls this first with its own polygon. It leaves the clipper already started on
    // the mask slot, with the number of convex pieces in pieces_.
    void load(const char* polygon, int vertexCount) {
        std::string error;
        // No atlas is needed, because a clipping attachment has no texture region.
        data_ = readJson(nullptr, clippedSkeleton(polygon, vertexCount), &error);
        ASSERT_NE(data_, nullptr) << error;
        skeleton_.reset(spSkeleton_create(data_.get()));
        // The clip polygon is placed through the slot's bone, so world transforms must be computed
        // before clipStart.
        spSkeleton_updateWorldTransform(skeleton_.get());
        clipper_ = spSkeletonClipping_create();
        spSlot* mask = skeleton_->slots[0];
        ASSERT_NE(mask->attachment, nullptr);
        ASSERT_EQ(mask->attachment->type, SP_ATTACHMENT_CLIPPING);
        pieces_ = spSkeletonClipping_clipStart(clipper_, mask,
                                               reinterpret_cast<spClippingAttachment*>(mask->attachment));
    }
    void TearDown() override { spSkeletonClipping_dispose(clipper_); }

    // Clips one triangle whose uvs are its positions divided by 20.
    void clip(float x1, float y1, float x2, float y2, float x3, float y3) {
        float vertices[6] = {x1, y1, x2, y2, x3, y3};
        float uvs[6];
        for (int i = 0; i < 6; ++i) {
            // Making the uvs a linear function of the position lets a test predict them at any cut
            // point: a new vertex at x = 10 must have u = 0.5.
            uvs[i] = vertices[i] / 20;
        }
        unsigned short triangle[3] = {0, 1, 2};
        // The 6 counts floats rather than vertices, the 3 counts indices, and the 2 is the step
        // between vertices in the array.
        spSkeletonClipping_clipTriangles(clipper_, vertices, 6, triangle, 3, uvs, 2);
    }
    float clippedArea() const {
        return area(clipper_->clippedVertices->items, clipper_->clippedTriangles->items,
                    clipper_->clippedTriangles->size);
    }

    // Members are destroyed in reverse order, so the skeleton goes before the data it was created
    // from. Keep data_ declared ahead of skeleton_.
    DataPtr data_;
    SkeletonPtr skeleton_;
    spSkeletonClipping* clipper_ = nullptr;
    int pieces_ = 0;
};

const char* const kSquare = "[0, 0, 10, 0, 10, 10, 0, 10]";

} // namespace

TEST_F(Clipping, TrianglesInsidePassOutsideVanishAcrossAreCut) {
    load(kSquare, 4);
    ASSERT_EQ(pieces_, 1);
    ASSERT_TRUE(spSkeletonClipping_isClipping(clipper_));
    // In the "across" case the long edge lies on x + y = 20 and touches the square's corner
    // (10,10), so the whole 5 x 5 corner remains: 25. In the last case that edge is x + y = 30,
    // beyond the corner, so all 100 remain. Vertex counts are left open for cut triangles, since
    // they depend on how the result is divided.
    struct Case {
        const char* what;
        float triangle[6];
        float expectedArea;
        int expectedVertices; // -1: any
    } const cases[] = {
        {"inside", {1, 1, 9, 1, 1, 9}, 32, 3},
        {"outside", {11, 11, 19, 11, 11, 19}, 0, 0},
        {"across: the square's corner [5,10] x [5,10]", {5, 5, 15, 5, 5, 15}, 25, -1},
        {"covering the whole square", {-10, -10, 40, -10, -10, 40}, 100, -1},
    };
    for (const Case& c : cases) {
        clip(c.triangle[0], c.triangle[1], c.triangle[2], c.triangle[3], c.triangle[4], c.triangle[5]);
        EXPECT_NEAR(clippedArea(), c.expectedArea, 1e-3f) << c.what;
        if (c.expectedVertices >= 0) {
            EXPECT_EQ(clipper_->clippedVertices->size / 2, c.expectedVertices) << c.what;
        }
        // The loop below reads both arrays with one index, so their sizes must match before it
        // starts.
        ASSERT_EQ(clipper_->clippedUVs->size, clipper_->clippedVertices->size);
        for (int i = 0; i < clipper_->clippedVertices->size; ++i) {
            const float v = clipper_->clippedVertices->items[i];
            EXPECT_GE(v, -1e-4f) << c.what;
            EXPECT_LE(v, 10 + 1e-4f) << c.what;
            EXPECT_NEAR(clipper_->clippedUVs->items[i], v / 20, 1e-5f) << c.what << ": uvs follow the cut";
        }
    }
}

TEST_F(Clipping, AConcavePolygonClipsByItsConvexPieces) {
    // An L: the square [0,20]^2 without its top-right quarter; area 300.
    load("[0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20]", 6);
    // A concave polygon cannot be a single convex piece, so at least two are expected; the exact
    // split is left open.
    EXPECT_GE(pieces_, 2);
    // The triangle's long edge is x + y = 55, far beyond the L, so the result is the L itself: 400
    // - 100 = 300. Overlapping pieces would push the sum above 300, and gaps would lower it.
    clip(-5, -5, 60, -5, -5, 60);
    EXPECT_NEAR(clippedArea(), 300, 1e-2f);
    // A triangle inside the missing quarter is clipped away entirely.
    clip(12, 12, 19, 12, 12, 19);
    EXPECT_NEAR(clippedArea(), 0, 1e-4f);
}

TEST_F(Clipping, AClipEndsAfterItsEndSlot) {
    load(kSquare, 4);
    spSlot* inside = skeleton_->slots[1];
    spSlot* after = skeleton_->slots[2];
    // clipEnd is called with a slot and closes the clip only if that slot is the attachment's end
    // slot, here "inside". The mask slot must leave it running.
    spSkeletonClipping_clipEnd(clipper_, skeleton_->slots[0]);
    EXPECT_TRUE(spSkeletonClipping_isClipping(clipper_)) << "the clip's own slot does not end it";
    EXPECT_EQ(spSkeletonClipping_clipStart(
                  clipper_, skeleton_->slots[0],
                  reinterpret_cast<spClippingAttachment*>(skeleton_->slots[0]->attachment)),
              0)
        << "one clip at a time";
    spSkeletonClipping_clipEnd(clipper_, inside);
    EXPECT_FALSE(spSkeletonClipping_isClipping(clipper_));
    // With no clip active, both ways of ending one must change nothing, so a caller may end a clip
    // after every slot without tracking its state.
    spSkeletonClipping_clipEnd(clipper_, after);
    spSkeletonClipping_clipEnd2(clipper_);
    EXPECT_FALSE(spSkeletonClipping_isClipping(clipper_));
}

TEST_F(Clipping, TriangleIndicesOutsideTheVerticesAreSkipped) {
    load(kSquare, 4);
    float vertices[6] = {1, 1, 9, 1, 1, 9};
    float uvs[6] = {};
    // Only vertices 0 to 2 exist, so the second triangle's index 7 points past the array. The
    // first triangle lies wholly inside the square and keeps its three indices, which makes 3 the
    // expected total.
    unsigned short triangles[6] = {0, 1, 2, 0, 1, 7};
    spSkeletonClipping_clipTriangles(clipper_, vertices, 6, triangles, 6, uvs, 2);
    EXPECT_EQ(clipper_->clippedTriangles->size, 3);
}
