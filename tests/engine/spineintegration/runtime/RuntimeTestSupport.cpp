/*
 * Turns files, byte buffers and text into skeleton data for the tests, and supplies the texture
 * and file callbacks the runtime calls. Each skeleton read creates a binary or JSON reader, runs
 * it and passes reader and result to finish, which saves the message, disposes the reader and
 * returns the owned data. The callbacks share one log, so a test resets it before relying on its
 * contents.
 */
#include "tests/engine/spineintegration/runtime/RuntimeTestSupport.h"

#include "spine/extension.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace spine_test {

CallbackLog& callbacks() {
    static CallbackLog log;
    return log;
}

void resetCallbacks() {
    // Assigns in place, so the log's address, which atlas pages keep as their rendererObject,
    // stays valid.
    callbacks() = CallbackLog();
}

std::string fixtureFolder() {
    const std::string folder = std::string(VELMORA_SOURCE_DIR) + "/../shared/fixtures/spine-3.6";
    // An empty string means the fixtures are absent, judged by this one file.
    return std::filesystem::exists(folder + "/spineboy-ess.skel") ? folder : std::string();
}

namespace {
template <typename Reader, typename Dispose>
DataPtr finish(Reader* reader, spSkeletonData* data, std::string* error, Dispose dispose) {
    // The message belongs to the reader, so it is copied before the reader is disposed. Success
    // leaves an empty string, and null data gives an empty pointer.
    if (error) {
        *error = reader->error ? reader->error : "";
    }
    dispose(reader);
    return DataPtr(data);
}
} // namespace

DataPtr readBinaryFile(spAtlas* atlas, const std::string& path, std::string* error, float scale) {
    spSkeletonBinary* binary = spSkeletonBinary_create(atlas);
    binary->scale = scale;
    spSkeletonData* data = spSkeletonBinary_readSkeletonDataFile(binary, path.c_str());
    return finish(binary, data, error, spSkeletonBinary_dispose);
}

DataPtr readBinary(spAtlas* atlas, const std::vector<unsigned char>& bytes, std::string* error) {
    spSkeletonBinary* binary = spSkeletonBinary_create(atlas);
    // A private copy of exactly the given size, so reading past it is caught by the sanitizer.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes.empty() ? 1 : bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    spSkeletonData* data =
        spSkeletonBinary_readSkeletonData(binary, copy.get(), static_cast<int>(bytes.size()));
    return finish(binary, data, error, spSkeletonBinary_dispose);
}

DataPtr readJsonFile(spAtlas* atlas, const std::string& path, std::string* error, float scale) {
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    json->scale = scale;
    spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, path.c_str());
    return finish(json, data, error, spSkeletonJson_dispose);
}

DataPtr readJson(spAtlas* atlas, const std::string& text, std::string* error) {
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(json, text.c_str());
    return finish(json, data, error, spSkeletonJson_dispose);
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace spine_test

// The application callbacks of the runtime, as a test application supplies them.
void _spAtlasPage_createTexture(spAtlasPage* self, const char* path) {
    spine_test::CallbackLog& log = spine_test::callbacks();
    log.createdTextures.push_back(path);
    self->rendererObject = &log;
    // Without a width set in the log, the page keeps the size it already has.
    if (log.textureWidth > 0) {
        self->width = log.textureWidth;
        self->height = log.textureHeight;
    }
}

void _spAtlasPage_disposeTexture(spAtlasPage*) {
    ++spine_test::callbacks().disposedTextures;
}

char* _spUtil_readFile(const char* path, int* length) {
    // Logged before the read, so failed reads are listed too.
    spine_test::callbacks().readFiles.push_back(path);
    return _spReadFile(path, length);
}
