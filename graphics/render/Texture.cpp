#include "graphics/render/Texture.h"

#include "common/log/ReportBadData.h"
#include "graphics/render/PngChunkLengths.h"
#include "graphics/render/TextureSizeLimit.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <string_view>
#include <vector>

namespace {
constexpr int kChannels = 4;

struct DecodedImage {
    stbi_uc* pixels = nullptr;
    detail::ImageSize size;

    DecodedImage() = default;
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    ~DecodedImage() { stbi_image_free(pixels); }
};

void SetSamplingParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void ReportUnusable(const std::string& path, const std::string& problem) {
    ReportBadData("Texture", path, "cannot load image: " + problem + "; using an empty 0 x 0 texture");
}

// The decoder's reasons in words a person making art understands; one it does not list is quoted.
std::string FailureReason() {
    static const char* const kCutShort = "the data is cut short (the file ends before its image does)";
    static const char* const kCorruptPixels = "its compressed pixel data is corrupt";
    static const struct {
        const char* decoder;
        const char* plain;
    } kPlainReasons[] = {
        {"outofdata", kCutShort},
        {"unknown image type",
         "it is not an image in a format the game reads (PNG, JPEG, BMP, TGA), or it is cut short"},
        {"bad png sig", "it is not a PNG file (its first bytes are wrong)"},
        {"first not IHDR", "its PNG header is missing"},
        {"bad IHDR len", "its PNG header is damaged"},
        {"1/2/4/8/16-bit only", "its PNG header is damaged or cut short"},
        {"no IDAT", "it holds no pixel data"},
        {"not enough pixels", "it holds fewer pixels than its header declares"},
        {"bad zlib header", kCorruptPixels},
        {"zlib corrupt", kCorruptPixels},
        {"bad huffman code", kCorruptPixels},
        {"bad codelengths", kCorruptPixels},
        {"bad dist", kCorruptPixels},
    };
    // For a chunk it does not know the decoder gives the chunk's four-letter type as the reason; where the
    // file ends inside that type, fewer letters (or none) are left.
    const char* reason = stbi_failure_reason();
    if (reason == nullptr || std::strlen(reason) < 4) {
        return kCutShort;
    }
    for (const auto& known : kPlainReasons) {
        if (std::string_view(reason) == known.decoder) {
            return known.plain;
        }
    }
    return std::string("the decoder says \"") + reason + "\"";
}

// Why the file could not be read: that it does not exist, or the system's reason.
std::string ReadFailure(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        return "the file does not exist";
    }
    if (std::filesystem::is_directory(path, error)) {
        return "it is a folder, not a file";
    }
    std::ifstream probe(path, std::ios::binary);
    return probe.is_open() ? "the file is too large to decode"
                           : "the file cannot be read (" + std::string(std::strerror(errno)) + ")";
}

// Reads the whole file; false when it cannot be read or is too long for the decoder's int length.
bool ReadFile(const std::string& path, std::vector<stbi_uc>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

// Decodes a PNG to RGBA. The header is read first, and a declared size the texture could never use is
// refused before any pixel memory is taken. Every failure leaves the image empty (0 x 0) and is reported
// once, naming the file.
void Decode(const std::string& path, DecodedImage& image) {
    std::vector<stbi_uc> bytes;
    if (!ReadFile(path, bytes)) {
        ReportUnusable(path, ReadFailure(path));
        return;
    }
    const int length = static_cast<int>(bytes.size());
    detail::ImageSize declared;
    int channelsInFile = 0;
    if (stbi_info_from_memory(bytes.data(), length, &declared.width, &declared.height, &channelsInFile) ==
        0) {
        ReportUnusable(path, FailureReason());
        return;
    }
    if (!detail::IsDecodableSize(declared)) {
        ReportUnusable(path, "it declares " + std::to_string(declared.width) + " x " +
                                 std::to_string(declared.height) + " pixels; a side must be 1 to " +
                                 std::to_string(detail::kMaxDecodedSide));
        return;
    }
    if (const std::string chunk = detail::CheckPngChunkLengths(bytes.data(), bytes.size()); !chunk.empty()) {
        ReportUnusable(path, chunk);
        return;
    }
    detail::ImageSize decoded;
    image.pixels = stbi_load_from_memory(bytes.data(), length, &decoded.width, &decoded.height,
                                         &channelsInFile, kChannels);
    if (image.pixels == nullptr || decoded != declared) {
        ReportUnusable(path, image.pixels == nullptr ? FailureReason() : "its size changed while decoding");
        stbi_image_free(image.pixels);
        image.pixels = nullptr;
        return;
    }
    image.size = decoded;
}

// Returns the resampled pixels, or an empty vector when the size stays or resampling fails.
std::vector<unsigned char> Resample(const DecodedImage& image, detail::ImageSize target) {
    std::vector<unsigned char> out;
    if (image.pixels == nullptr || target.width == image.size.width || target.height == image.size.height) {
        return out;
    }
    out.resize(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * kChannels);
    if (stbir_resize_uint8(image.pixels, image.size.width, image.size.height, 0, out.data(), target.width,
                           target.height, 0, kChannels) == 0) {
        out.clear();
    }
    return out;
}
} // namespace

Texture::Texture(std::string path) : path(std::move(path)), owned(true) {
    LoadFromFile();
}

Texture::Texture(unsigned name, int pixelWidth, int pixelHeight)
    : texture(name), width(pixelWidth), height(pixelHeight) {
    if (!GLFWWrapper::HasCurrentContext() || texture == 0) {
        return;
    }
    // Sampling state belongs to the wrapped texture: bind it briefly and restore the caller's binding.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetSamplingParameters();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

Texture::~Texture() {
    if (owned && texture != 0 && GLFWWrapper::HasCurrentContext()) {
        glDeleteTextures(1, &texture);
    }
}

void Texture::LoadFromFile() {
    const bool hasGL = GLFWWrapper::HasCurrentContext();
    if (hasGL) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        std::cerr << "OpenGL texture pre-check: " << glGetError() << " on filename: " << path << '\n';
    }
    DecodedImage image;
    Decode(path, image);
    const detail::ImageSize target = detail::LimitTextureSize(image.size, path);
    const std::vector<unsigned char> resampled = Resample(image, target);
    const unsigned char* pixels = resampled.empty() ? image.pixels : resampled.data();
    const detail::ImageSize size = resampled.empty() ? image.size : target;
    width = size.width;
    height = size.height;
    if (!hasGL) {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::cerr << "OpenGL texture post-check: " << glGetError() << '\n';
    SetSamplingParameters();
}
