/*
 * Produces PNG files for tests from a per-pixel colour function, and temporary folders to keep
 * them in. Colours are converted to bytes in a row-by-row buffer that stb_image_write then encodes
 * in one call.
 */
#include "tests/graphics/render/support/ImageWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <atomic>
#include <filesystem>
#include <stb_image_write.h>
#include <unistd.h>
#include <vector>

namespace rendertest {
namespace {
// Adding 0.5 before truncation rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// cut to 255. Clamping first keeps the cast within a byte.
unsigned char ToByte(float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<unsigned char>(clamped * 255.0f + 0.5f);
}
} // namespace

bool WriteImage(const std::string& path, int width, int height,
                const std::function<Rgba(int x, int y)>& pixel) {
    std::vector<unsigned char> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            unsigned char* p = &data[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
    // Fast settings: test images are large and flat, and their size on disk does not matter.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 0;
    // The last argument is the row stride in bytes; rows have no padding.
    return stbi_write_png(path.c_str(), width, height, 4, data.data(), width * 4) != 0;
}

TempFolder::TempFolder() {
    // The process id separates concurrent test processes and the counter separates folders within
    // one, so no two live objects share a path.
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path() /
                      ("velmora-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(base);
    path_ = base.string();
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    return path_ + "/" + name;
}
} // namespace rendertest
