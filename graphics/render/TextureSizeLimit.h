#pragma once

#include <string>

namespace detail {
struct ImageSize {
    int width = 0;
    int height = 0;

    bool operator==(const ImageSize&) const = default;
};

// The longest side an image file may declare; larger files are refused before decoding. The scaling
// below brings nothing the game shows beyond 1920 x 1080, and skeleton pages stay far below this, so a
// larger side only means a damaged or hostile file (a few bytes can declare gigabytes of pixels).
inline constexpr int kMaxDecodedSide = 8192;

// True when a declared size is worth decoding: both sides between 1 and kMaxDecodedSide.
bool IsDecodableSize(ImageSize declared);

// The size a decoded image is scaled down to before upload. Large art is capped at 1080 pixels high
// (landscape) or 1920 pixels wide (portrait and square), keeping the aspect ratio with truncation. The cap
// applies only when a side is a multiple of 4, and never to skeleton atlas pages (paths containing "Spine"),
// whose texture coordinates are tied to their pixel size.
ImageSize LimitTextureSize(ImageSize decoded, const std::string& path);
} // namespace detail
