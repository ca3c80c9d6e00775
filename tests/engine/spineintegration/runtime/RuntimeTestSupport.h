#pragma once
// Shared helpers of the skeleton runtime tests: the application callbacks (files from disk, a fake
// texture whose size the test chooses), the real export's folder, and loaders that report their errors.

#include "spine/spine.h"

#include <memory>
#include <string>
#include <vector>

namespace spine_test {

// What the callbacks saw and do. Reset by resetCallbacks().
struct CallbackLog {
    std::vector<std::string> createdTextures;
    int disposedTextures = 0;
    std::vector<std::string> readFiles;
    // Size a created texture reports; 0 leaves the atlas page's own "size:" values.
    int textureWidth = 0, textureHeight = 0;
};
CallbackLog& callbacks();
void resetCallbacks();

// The folder of the real editor export, or empty when it is not on this machine.
std::string fixtureFolder();

struct AtlasDeleter {
    void operator()(spAtlas* atlas) const { spAtlas_dispose(atlas); }
};
struct DataDeleter {
    void operator()(spSkeletonData* data) const { spSkeletonData_dispose(data); }
};
struct SkeletonDeleter {
    void operator()(spSkeleton* skeleton) const { spSkeleton_dispose(skeleton); }
};
using AtlasPtr = std::unique_ptr<spAtlas, AtlasDeleter>;
using DataPtr = std::unique_ptr<spSkeletonData, DataDeleter>;
using SkeletonPtr = std::unique_ptr<spSkeleton, SkeletonDeleter>;

// Reads skeleton data from a file or from memory; error receives the reader's message on failure.
DataPtr readBinaryFile(spAtlas* atlas, const std::string& path, std::string* error = nullptr,
                       float scale = 1);
DataPtr readBinary(spAtlas* atlas, const std::vector<unsigned char>& bytes, std::string* error = nullptr);
DataPtr readJsonFile(spAtlas* atlas, const std::string& path, std::string* error = nullptr, float scale = 1);
DataPtr readJson(spAtlas* atlas, const std::string& text, std::string* error = nullptr);

std::vector<unsigned char> readBytes(const std::string& path);

} // namespace spine_test
