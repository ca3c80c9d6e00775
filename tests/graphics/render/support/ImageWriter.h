#pragma once

#include "tests/graphics/render/support/PixelReader.h"

#include <functional>
#include <string>

namespace rendertest {
// Writes a width x height image to path (PNG, top row first) with the colour the
// function gives for each pixel (x from the left, y from the top). Returns false when it cannot be written.
bool WriteImage(const std::string& path, int width, int height,
                const std::function<Rgba(int x, int y)>& pixel);

// A fresh folder under the system's temporary directory, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const;

private:
    std::string path_;
};
} // namespace rendertest
