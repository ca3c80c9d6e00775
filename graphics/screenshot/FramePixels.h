#pragma once

#include <cstdint>
#include <vector>

// An opaque RGB picture, row by row from the top-left corner.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width x height x 3 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
};

// Reads the window's back buffer (the frame composed for presenting, before the swap) of the current
// context: width x height pixels from its bottom-left corner, returned top row first. Leaves the read
// frame buffer and the pack alignment as it found them. Empty without a current context or a size.
FramePixels ReadPresentedFrame(int width, int height);
// The same, at the drawable size of the window whose context is current.
FramePixels ReadPresentedWindowFrame();
