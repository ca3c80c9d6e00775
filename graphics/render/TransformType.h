#pragma once

#include <cstdint>

// The space a drawable's matrix is given in; the renderer picks the matrix that takes it to device space.
enum eTransformType : std::int32_t {
    TRANSFORM_WORLD = 0,  // multiplied by the camera's world-to-device matrix
    TRANSFORM_SCREEN = 1, // multiplied by the view rotation matrix
    TRANSFORM_DEVICE = 2, // used unchanged; the texture is flipped vertically, as frame buffer textures need
};
