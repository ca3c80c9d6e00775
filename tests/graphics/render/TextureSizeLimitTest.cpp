#include "graphics/render/TextureSizeLimit.h"

#include <gtest/gtest.h>

namespace {
TEST(TextureSizeLimitTest, LargeArtIsCappedUnlessExempt) {
    struct Case {
        detail::ImageSize decoded;
        const char* path;
        detail::ImageSize expected;
    };
    const Case table[] = {
        {{4000, 2000}, "Art/sky.png", {2160, 1080}},    // landscape: height capped at 1080
        {{2048, 2048}, "Art/square.png", {1920, 1920}}, // square counts as portrait: width capped at 1920
        {{4001, 2001}, "Art/odd.png", {4001, 2001}},    // neither side a multiple of 4
        {{4001, 2000}, "Art/one.png", {2160, 1080}},    // one side a multiple of 4 is enough
        {{4000, 2000}, "proj/Spine/page.png", {4000, 2000}}, // skeleton pages keep their size
        {{1000, 5000}, "Art/tall.png", {1000, 5000}},        // portrait, not wider than 1920
        {{3000, 1080}, "Art/strip.png", {3000, 1080}},       // landscape, exactly 1080 high
        {{1920, 4000}, "Art/tower.png", {1920, 4000}},       // portrait, exactly 1920 wide
        {{2400, 3000}, "Art/poster.png", {1920, 2400}},      // portrait above 1920 wide
        {{2004, 1081}, "Art/trunc.png", {2002, 1080}},       // truncation: 2004 x 1080 / 1081 = 2002.15
        {{0, 0}, "Art/broken.png", {0, 0}},
    };
    for (const Case& c : table) {
        EXPECT_EQ(detail::LimitTextureSize(c.decoded, c.path), c.expected)
            << c.path << " " << c.decoded.width << " x " << c.decoded.height;
    }
}
} // namespace
