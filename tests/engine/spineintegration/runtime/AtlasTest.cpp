// The atlas reader: pages, rotated regions, stripped whitespace, and what region attachments make of them.
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace spine_test;

namespace {

// Two pages; "arm" is rotated, "eye" had whitespace stripped (orig 20x20, packed 10x8 at offset 4,6).
const char* const kTwoPages = R"(
first.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
arm
  rotate: true
  xy: 2, 4
  size: 10, 20
  orig: 10, 20
  offset: 0, 0
  index: -1
eye
  rotate: false
  xy: 30, 2
  size: 10, 8
  orig: 20, 20
  offset: 4, 6
  index: -1

second.png
size: 16,16
format: RGBA8888
filter: Nearest,Nearest
repeat: xy
dot
  bounds: 1, 2, 3, 4
)";

// The length is passed explicitly from strlen, and dir is joined to each page name with a slash,
// so page "first.png" asks for the texture "folder/first.png". The returned AtlasPtr owns the
// atlas, and regions found in it are valid only while it lives.
AtlasPtr parse(const char* text, const char* dir = "folder") {
    return AtlasPtr(spAtlas_create(text, static_cast<int>(std::strlen(text)), dir, nullptr));
}

} // namespace

TEST(Atlas, ReadsPagesAndRegionsWithTheirTextureCoordinates) {
    resetCallbacks();
    AtlasPtr atlas = parse(kTwoPages);
    ASSERT_NE(atlas, nullptr);
    // One texture is requested per page, in file order. The exact count relies on resetCallbacks()
    // having run first, because the callback record is shared between tests.
    ASSERT_EQ(callbacks().createdTextures.size(), 2u);
    EXPECT_EQ(callbacks().createdTextures[0], "folder/first.png");
    EXPECT_EQ(callbacks().createdTextures[1], "folder/second.png");

    // Pages form a singly linked list in file order, so the second page must be the last and its
    // next pointer null.
    const spAtlasPage* first = atlas->pages;
    ASSERT_NE(first, nullptr);
    const spAtlasPage* second = first->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(first->width, 64);
    EXPECT_EQ(first->minFilter, SP_ATLAS_LINEAR);
    EXPECT_EQ(second->magFilter, SP_ATLAS_NEAREST);
    // "repeat: xy" makes the u direction repeat, while "repeat: none" on the first page clamps it
    // to the edge.
    EXPECT_EQ(second->uWrap, SP_ATLAS_REPEAT);
    EXPECT_EQ(first->uWrap, SP_ATLAS_CLAMPTOEDGE);

    const spAtlasRegion* arm = spAtlas_findRegion(atlas.get(), "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->page, first);
    EXPECT_TRUE(arm->rotate);
    // A rotated region covers height x width page pixels.
    EXPECT_FLOAT_EQ(arm->u, 2 / 64.0f);
    EXPECT_FLOAT_EQ(arm->v, 4 / 32.0f);
    // The packed size is 10 x 20, but the rotated region runs 20 pixels across and 10 down the
    // page: u2 = 22/64 = 0.34375 and v2 = 14/32 = 0.4375. Without the swap u2 would be 12/64.
    EXPECT_FLOAT_EQ(arm->u2, (2 + 20) / 64.0f);
    EXPECT_FLOAT_EQ(arm->v2, (4 + 10) / 32.0f);

    const spAtlasRegion* eye = spAtlas_findRegion(atlas.get(), "eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->offsetX, 4);
    EXPECT_EQ(eye->offsetY, 6);
    EXPECT_EQ(eye->originalWidth, 20);
    // The right edge comes from the packed width, not the original one: (30 + 10) / 64 = 0.625.
    // Using the original width of 20 would reach into pixels that belong to other regions.
    EXPECT_FLOAT_EQ(eye->u2, 40 / 64.0f);

    // "dot" gives its place and size in a single "bounds" line: x 1, y 2, width 3, height 4. It
    // follows the second page's header, so it must belong to that page.
    const spAtlasRegion* dot = spAtlas_findRegion(atlas.get(), "dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->page, second);
    EXPECT_EQ(dot->width, 3);
    EXPECT_EQ(dot->originalWidth, 3) << "without orig the packed size is the original size";
    EXPECT_EQ(spAtlas_findRegion(atlas.get(), "missing"), nullptr);

    // The atlas is released by hand so that the texture count can be checked inside the test: two
    // pages, two disposals. The page and region pointers taken above dangle from here on.
    atlas.reset();
    EXPECT_EQ(callbacks().disposedTextures, 2);
}

TEST(Atlas, RegionAttachmentsPlaceTheirCornersAndUVs) {
    resetCallbacks();
    AtlasPtr atlas = parse(kTwoPages);
    ASSERT_NE(atlas, nullptr);
    // The loader looks regions up in the atlas it is given, so the atlas has to outlive it.
    // Neither the loader nor the attachments are held by a smart pointer, so the test disposes of
    // them at its end.
    spAtlasAttachmentLoader* loader = spAtlasAttachmentLoader_create(atlas.get());

    // Stripped whitespace: the quad covers only the packed pixels, placed where they were in the original.
    auto* eye = reinterpret_cast<spRegionAttachment*>(
        spAttachmentLoader_createAttachment(&loader->super, nullptr, SP_ATTACHMENT_REGION, "eye", "eye"));
    ASSERT_NE(eye, nullptr);
    eye->width = 40; // drawn at twice the image size
    eye->height = 40;
    // The corner offsets are computed from width and height, so this call must follow any change
    // to them. The scale is 40 / 20 = 2: the stripped margins 4 and 6 become 8 and 12, and the
    // packed 10 x 8 becomes 20 x 16. The quad is centred on the origin, so it spans x from -12 to
    // 8 and y from -8 to 8.
    spRegionAttachment_updateOffset(eye);
    // Corners in the order bottom-right, bottom-left, top-left, top-right.
    const float expected[8] = {-20 + 8 + 20, -20 + 12,      -20 + 8,      -20 + 12,
                               -20 + 8,      -20 + 12 + 16, -20 + 8 + 20, -20 + 12 + 16};
    // Offsets are stored as x, y pairs, so an even index in a failure message means an x and an
    // odd one a y.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(eye->offset[i], expected[i]) << i;
    }
    // Unrotated: bottom-right is (u2, v2), top-left (u, v).
    EXPECT_FLOAT_EQ(eye->uvs[0], 40 / 64.0f);
    // v grows downwards on the page, so the bottom edge is the larger value: (2 + 8) / 32, with 8
    // being the packed height.
    EXPECT_FLOAT_EQ(eye->uvs[1], 10 / 32.0f);
    EXPECT_FLOAT_EQ(eye->uvs[4], 30 / 64.0f);
    EXPECT_FLOAT_EQ(eye->uvs[5], 2 / 32.0f);

    // Rotated a quarter turn on the page: the image's top-left corner lies at (u, v2).
    auto* arm = reinterpret_cast<spRegionAttachment*>(
        spAttachmentLoader_createAttachment(&loader->super, nullptr, SP_ATTACHMENT_REGION, "arm", "arm"));
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->uvs[4], arm->uvs[4]);
    // The attachment is compared with the region's own coordinates, which the first test pins to
    // numbers. For "arm" the top-left corner is (2/64, 14/32) and the bottom-right is (22/64,
    // 4/32), so both axes differ from the unrotated layout.
    const spAtlasRegion* region = spAtlas_findRegion(atlas.get(), "arm");
    EXPECT_FLOAT_EQ(arm->uvs[4], region->u) << "top-left u";
    EXPECT_FLOAT_EQ(arm->uvs[5], region->v2) << "top-left v";
    EXPECT_FLOAT_EQ(arm->uvs[0], region->u2) << "bottom-right u";
    EXPECT_FLOAT_EQ(arm->uvs[1], region->v) << "bottom-right v";

    // A missing region is an error of the loader, not a crash.
    EXPECT_EQ(
        spAttachmentLoader_createAttachment(&loader->super, nullptr, SP_ATTACHMENT_REGION, "x", "nothing"),
        nullptr);
    // The null result alone does not say why creation failed; the loader must also have left a
    // message behind.
    EXPECT_NE(loader->super.error1, nullptr);

    // No skin has taken these attachments, so they are disposed of here one by one through their
    // base struct. The loader follows, and the atlas goes last, when its AtlasPtr leaves scope.
    spAttachment_dispose(&eye->super);
    spAttachment_dispose(&arm->super);
    spAttachmentLoader_dispose(&loader->super);
}

TEST(Atlas, MeshUVsFollowARotatedRegion) {
    resetCallbacks();
    AtlasPtr atlas = parse(kTwoPages);
    ASSERT_NE(atlas, nullptr);
    spAtlasAttachmentLoader* loader = spAtlasAttachmentLoader_create(atlas.get());
    auto* mesh = reinterpret_cast<spMeshAttachment*>(
        spAttachmentLoader_createAttachment(&loader->super, nullptr, SP_ATTACHMENT_MESH, "arm", "arm"));
    ASSERT_NE(mesh, nullptr);
    float regionUVs[4] = {0, 0, 1, 0.5f}; // image top-left and the middle of its right edge
    mesh->regionUVs = new float[4];
    std::copy(regionUVs, regionUVs + 4, mesh->regionUVs);
    // This counts floats, not points: two points of two coordinates make 4.
    // spMeshAttachment_updateUVs takes the number of UVs to compute from it, so it has to be set
    // before the call.
    mesh->super.worldVerticesLength = 4;
    spMeshAttachment_updateUVs(mesh);
    const spAtlasRegion* region = spAtlas_findRegion(atlas.get(), "arm");
    EXPECT_FLOAT_EQ(mesh->uvs[0], region->u);
    EXPECT_FLOAT_EQ(mesh->uvs[1], region->v2);
    // On a rotated region the image's vertical position moves along the page's u axis. The second
    // point is halfway down the image, so u = (2 + 0.5 * 20) / 64 = 0.1875.
    EXPECT_FLOAT_EQ(mesh->uvs[2], region->u + 0.5f * (region->u2 - region->u));
    // The image's horizontal position runs against the page's v axis, from v2 at the left edge to
    // v at the right. The second point has x = 1, so it lands on v = 4/32.
    EXPECT_FLOAT_EQ(mesh->uvs[3], region->v);
    spAttachment_dispose(&mesh->super.super);
    spAttachmentLoader_dispose(&loader->super);
}

TEST(Atlas, TheTextureSizeReplacesThePageSize) {
    resetCallbacks();
    // The texture size has to be set after resetCallbacks() and before parsing, because pages get
    // their size and regions their coordinates while the atlas is read.
    callbacks().textureWidth = 128;
    callbacks().textureHeight = 64;
    AtlasPtr atlas = parse(kTwoPages);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->pages->width, 128);
    // The same x of 30 is now divided by the texture's 128 instead of the 64 written in the text.
    // Dividing by the written size would give 0.46875 rather than 0.234375.
    EXPECT_FLOAT_EQ(spAtlas_findRegion(atlas.get(), "eye")->u, 30 / 128.0f);
    // The callback settings are shared, so the size is cleared again to keep it from reaching
    // later tests.
    resetCallbacks();
}

TEST(DamagedAtlas, SaysWhichLineIsWrongAndWhatWasExpected) {
    resetCallbacks();
    const std::vector<unsigned char> bytes =
        readBytes(std::string(VELMORA_SOURCE_DIR) + "/demo/Spine/Ysel.atlas");
    const std::string ysel(bytes.begin(), bytes.end());
    // Swaps the first occurrence of a piece of the sample atlas. If the piece is absent, the test
    // is marked as failed and the text comes back unchanged, which keeps substr from throwing on
    // npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        const std::size_t at = ysel.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? ysel : ysel.substr(0, at) + to + ysel.substr(at + from.size());
    };
    auto cutAfter = [&](const std::string& text) { return ysel.substr(0, ysel.find(text) + text.size()); };
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } const cases[] = {
        {"a region number missing", replaced("  xy: 60, 102\n", "  xy: 60\n"),
         "line 16: expected two whole numbers after \"xy:\", found \"xy: 60\""},
        {"a page size missing a number", replaced("size: 256,256", "size: 256"),
         "line 3: expected the page size as \"size: width,height\", found \"size: 256\""},
        {"cut after a region's name", cutAfter("\nforearm\n"),
         "line 14: region \"forearm\" ends before its \"xy:\" line (the atlas may be cut short)"},
        {"cut after a region's place", cutAfter("  xy: 60, 102\n"),
         "line 14: region \"forearm\" ends before its \"size:\" line (the atlas may be cut short)"},
        {"a negative region size", replaced("  size: 16, 38\n", "  size: 16, -38\n"),
         "line 14: region \"forearm\" has a negative size"},
        {"no text at all", "", "the atlas has no page"},
    };
    for (const Case& c : cases) {
        char error[256] = "";
        spAtlas* atlas = spAtlas_createWithError(c.text.data(), static_cast<int>(c.text.size()), "", nullptr,
                                                 error, sizeof error);
        EXPECT_EQ(atlas, nullptr) << c.what;
        // The expected atlas is null, so this call also relies on dispose accepting null. If a
        // damaged text were read after all, the atlas would still be released.
        spAtlas_dispose(atlas);
        EXPECT_NE(std::string(error).find(c.message), std::string::npos) << c.what << ": " << error;
    }
    char error[256] = "";
    EXPECT_EQ(spAtlas_createFromFileWithError("no/such/folder/none.atlas", nullptr, error, sizeof error),
              nullptr);
    EXPECT_STREQ(error, "the file cannot be read");
    // The whole file still reads, and a message that does not fit is cut, still terminated.
    spAtlas* whole =
        spAtlas_createWithError(ysel.data(), static_cast<int>(ysel.size()), "", nullptr, error, 4);
    EXPECT_NE(whole, nullptr);
    spAtlas_dispose(whole);
    const std::string cut = replaced("size: 256,256", "size: 256");
    EXPECT_EQ(spAtlas_createWithError(cut.data(), static_cast<int>(cut.size()), "", nullptr, error, 4),
              nullptr);
    EXPECT_STREQ(error, "lin");
}
