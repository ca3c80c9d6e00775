/*
 * Works on sizes alone, never on pixels: one check rejects declared sizes before decoding, the
 * other picks the upload size afterwards.
 */
#include "graphics/render/TextureSizeLimit.h"

#include <cstdint>

namespace {
constexpr int kMaxLandscapeHeight = 1080;
constexpr int kMaxPortraitWidth = 1920;

// Multiplies in 64 bits before dividing, so a large side cannot overflow int and the ratio is
// truncated only once.
int ScaleSide(int side, int newReference, int oldReference) {
    return static_cast<int>(static_cast<std::int64_t>(side) * newReference / oldReference);
}
} // namespace

detail::ImageSize detail::LimitTextureSize(ImageSize decoded, const std::string& path) {
    const bool sideMultipleOf4 = decoded.width % 4 == 0 || decoded.height % 4 == 0;
    if (!sideMultipleOf4 || path.find("Spine") != std::string::npos || decoded.width <= 0 ||
        decoded.height <= 0) {
        return decoded;
    }
    if (decoded.width > decoded.height) {
        if (decoded.height > kMaxLandscapeHeight) {
            // 3000 x 1500 becomes 3000 * 1080 / 1500 = 2160 wide and 1080 high.
            return {ScaleSide(decoded.width, kMaxLandscapeHeight, decoded.height), kMaxLandscapeHeight};
        }
    } else if (decoded.width > kMaxPortraitWidth) {
        // Squares land here too: 2048 x 2048 becomes 1920 x 1920.
        return {kMaxPortraitWidth, ScaleSide(decoded.height, kMaxPortraitWidth, decoded.width)};
    }
    return decoded;
}

bool detail::IsDecodableSize(ImageSize declared) {
    return declared.width > 0 && declared.height > 0 && declared.width <= kMaxDecodedSide &&
           declared.height <= kMaxDecodedSide;
}
