#pragma once

#include "graphics/screenshot/FramePixels.h"

#include <string>

// Writes the picture as an RGB PNG file; false when it is empty or the file cannot be written.
bool WritePngFile(const std::string& path, const FramePixels& picture);
