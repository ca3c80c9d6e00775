/*
 * Tests how a texture gets from an image file to OpenGL, and what is left when the file cannot be
 * used. The first group writes files into a scratch folder, constructs textures without a context
 * and checks size, path and the text sent to stderr. The second group uses the context fixture to
 * read back pixels, sampling parameters and texture lifetime. Stderr is captured just around
 * construction, since that is when loading reports, and the captured text is part of what several
 * tests assert.
 */
#include "graphics/render/Texture.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/ScratchFolder.h"

#include <GL/glew.h>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using rendertest::Rgba;

// One colour for every pixel, so resampling should leave it unchanged. Green 0.4 becomes byte 102,
// the value the resampling test looks for.
Rgba Solid(int, int) {
    return {0.2f, 0.4f, 0.6f, 1.0f};
}

// Loading decides the size before any OpenGL work, so these run without a context.
TEST(TextureFileTest, LoadedSizeFollowsTheSizeLimit) {
    testsupport::ScratchFolder folder;
    struct Case {
        const char* name;
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    };
    // The first image is landscape and above 1080 high, so its width becomes 4000 x 1080 / 2000 =
    // 2160. The second keeps its size because neither side is a multiple of 4, the third because
    // of Spine in its path, and the fourth because it is under the cap.
    const Case table[] = {
        {"wide.png", 4000, 2000, 2160, 1080},
        {"odd.png", 4001, 2001, 4001, 2001},
        {"Spine_page.png", 4000, 2000, 4000, 2000},
        {"small.png", 64, 32, 64, 32},
    };
    for (const Case& c : table) {
        const std::string path = folder.File(c.name);
        // Stops the test on failure, because without the file the size checks would only describe
        // a failed load.
        ASSERT_TRUE(rendertest::WriteImage(path, c.width, c.height, Solid)) << path;
        const Texture texture(path);
        EXPECT_EQ(texture.GetWidth(), c.expectedWidth) << c.name;
        EXPECT_EQ(texture.GetHeight(), c.expectedHeight) << c.name;
        EXPECT_EQ(texture.GetPath(), path);
    }
}

TEST(TextureFileTest, UnreadableFilesGiveAnEmptyTextureAndNameTheFile) {
    testsupport::ScratchFolder folder;
    const std::string corrupt = folder.File("corrupt.png");
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the texture opens the file.
    std::ofstream(corrupt) << "this is not an image";
    for (const std::string& path : {folder.File("missing.png"), corrupt}) {
        testing::internal::CaptureStderr();
        const Texture texture(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture.GetWidth(), 0) << path;
        EXPECT_EQ(texture.GetHeight(), 0) << path;
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
}

// PNG stores its integers with the most significant byte first. Each cast keeps the low 8 bits of
// the shifted value: 40000 is 0x9C40 and gives the bytes 00 00 9C 40.
std::string BigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG signature and header chunk declaring the size, with no pixel data (the decoder skips CRCs).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The header data is 13 bytes: two 4-byte sizes and 5 more. With the signature (8), length
    // (4), type (4) and checksum (4) the result is 33 bytes, so a chunk appended to it starts at
    // byte 33. The explicit string lengths keep the zero bytes, which would otherwise end the
    // literal.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian32(13) + "IHDR" + BigEndian32(width) +
           BigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5) + BigEndian32(0);
}

// Files of other formats, broken headers and absurd declared sizes. Each must give the 0 x 0 texture
// with exactly one message naming the file, and none may make the decoder allocate what it declares.
TEST(TextureFileTest, HostileAndEmptyFilesGiveTheEmptyTextureWithOneMessage) {
    testsupport::ScratchFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Literals containing zero bytes are given with their length; built from the pointer alone
    // they would be cut at the first zero.
    const Case table[] = {
        {"empty.png", ""},
        {"pgm16.png", std::string("P5\n3 2\n65535\n\x01\x02\x03\x04\x05\x06", 19)},
        {"jpeg.png", std::string("\xff\xd8\xff\xc4\x00\x05\x00\xff\xff", 9)},
        {"gif.png", std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13)},
        // A TGA header declaring 32417 x 14599 truecolour pixels, then 8 bytes.
        {"tga.png",
         std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\xa1\x7e\x07\x39\x18\x00", 18) +
             std::string(8, '\x7f')},
        {"pnm-zero-height.png", "P6 2 0 255\n"},
        {"zero-width.png", PngHeader(0, 16)},
        {"huge.png", PngHeader(40000, 40000)},
        {"too-wide.png", PngHeader(20000, 1)},
        {"header-only.png", PngHeader(64, 64)},
    };
    for (const Case& c : table) {
        const std::string path = folder.File(c.name);
        std::ofstream(path, std::ios::binary) << c.bytes;
        testing::internal::CaptureStderr();
        const Texture texture(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture.GetWidth(), 0) << c.name;
        EXPECT_EQ(texture.GetHeight(), 0) << c.name;
        const std::size_t first = err.find("Texture: " + path + ": ");
        EXPECT_NE(first, std::string::npos) << c.name << ": " << err;
        // This text would appear if the message gave an empty reason, so the check demands that a
        // problem is named.
        EXPECT_EQ(err.find("image: ;"), std::string::npos) << c.name << " names no problem: " << err;
        // The path begins 9 characters after first, behind the "Texture: " prefix. Starting the
        // search at first + 1 + the path's length lies beyond that point for any path longer than
        // 8 characters, so only a second mention can match.
        EXPECT_EQ(err.find(path, first + 1 + path.size()), std::string::npos)
            << c.name << " reported twice: " << err;
    }
}

TEST(TextureFileTest, ARefusedSizeIsNamedInTheMessage) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.File("huge.png");
    // Only the width is extreme here, and the message must still quote both sides.
    std::ofstream(path, std::ios::binary) << PngHeader(40000, 30);
    testing::internal::CaptureStderr();
    const Texture texture(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("40000 x 30"), std::string::npos) << err;
}

// The decoder would grow its buffer to what a data chunk claims before reading it: such a file is refused
// from the chunk lengths alone, naming the chunk.
TEST(TextureFileTest, AChunkLongerThanTheBytesThatRemainIsRefusedBeforeDecoding) {
    testsupport::ScratchFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // The offset in each message is that of the chunk's length field: 33 right after the header,
    // or 33 + 4 + 4 + 3 + 4 = 48 after the text chunk. The remaining bytes are counted after the
    // chunk's length and type, which leaves the 37 or 10 filler bytes.
    const Case table[] = {
        // 78 bytes: 2 x 2 pixels, then image data claiming 1 GiB.
        {"idat-1g.png", PngHeader(2, 2) + BigEndian32(1u << 30) + "IDAT" + std::string(37, '\x55'),
         "chunk \"IDAT\" at byte 33 claims 1073741824 bytes, but only 37 remain"},
        // A well-formed chunk first, then one claiming the largest length a chunk may have.
        {"text-then-idat.png",
         PngHeader(2, 2) + BigEndian32(3) + "tEXt" + std::string("a\0b", 3) + BigEndian32(0) +
             BigEndian32(0x7fffffffu) + "IDAT" + std::string(10, '\0'),
         "chunk \"IDAT\" at byte 48 claims 2147483647 bytes, but only 10 remain"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        std::ofstream(path, std::ios::binary) << c.bytes;
        testing::internal::CaptureStderr();
        const Texture texture(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture.GetWidth(), 0);
        EXPECT_NE(err.find("Texture: " + path + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
    }
    // Guards the arithmetic of the first case: 33 header bytes + 4 length + 4 type + 37 data.
    EXPECT_EQ(table[0].bytes.size(), 78u);
}

class TextureGLTest : public GLTestContext {};

// Returns the base level as tightly packed RGBA bytes, in the order the rows were uploaded. The
// texture stays bound afterwards, and callers may query its parameters on that basis. The cast
// comes first so that the product is computed in std::size_t rather than int.
std::vector<unsigned char> ReadLevel0(const Texture& texture) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(texture.GetWidth()) * texture.GetHeight() * 4);
    glBindTexture(GL_TEXTURE_2D, texture.GetTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(TextureGLTest, UploadsRowsTopRowFirstWithRepeatAndLinearSampling) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.File("rows.png");
    // Top row red, bottom row blue.
    ASSERT_TRUE(rendertest::WriteImage(path, 2, 2, [](int, int y) {
        return y == 0 ? Rgba{1, 0, 0, 1} : Rgba{0, 0, 1, 1};
    }));
    testing::internal::CaptureStderr();
    const Texture texture(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("OpenGL texture pre-check: 0 on filename: " + path), std::string::npos) << err;
    EXPECT_NE(err.find("OpenGL texture post-check: 0"), std::string::npos) << err;
    ASSERT_NE(texture.GetTexture(), 0u);

    const std::vector<unsigned char> pixels = ReadLevel0(texture);
    EXPECT_EQ(pixels[0], 255); // first row uploaded = top row of the file
    EXPECT_EQ(pixels[2], 0);
    // Each row is 2 pixels x 4 bytes, so byte 8 starts the second row and + 2 picks its blue
    // channel.
    EXPECT_EQ(pixels[8 + 2], 255);
    GLint wrap = 0;
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    // Queries the texture that ReadLevel0 left bound. OpenGL's default minifying filter expects
    // mipmaps, so a texture with just level 0 has to set a filter such as GL_LINEAR to be sampled
    // properly.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(TextureGLTest, LargeImagesAreResampledBeforeUpload) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.File("big.png");
    ASSERT_TRUE(rendertest::WriteImage(path, 4000, 2000, Solid));
    testing::internal::CaptureStderr();
    const Texture texture(path);
    testing::internal::GetCapturedStderr();
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, texture.GetTexture());
    // Asks OpenGL for the stored size, which shows that the reduced pixels were uploaded and not
    // just the reduced numbers kept in the object.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 2160);
    EXPECT_EQ(height, 1080);
    const std::vector<unsigned char> pixels = ReadLevel0(texture);
    // Green channel of the pixel in row 540, column 1080, the middle of the image. The tolerance
    // of 2 allows for rounding in the resampler.
    EXPECT_NEAR(pixels[(540 * 2160 + 1080) * 4 + 1], 102, 2); // the colour survives resampling
}

TEST_F(TextureGLTest, WrappedTexturesAreNotDeletedWithTheWrapper) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // A generated name only becomes a texture once it is bound; before that glIsTexture would
    // answer false and the last check could not pass.
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    {
        const Texture wrapper(name, 4, 4);
        EXPECT_EQ(wrapper.GetTexture(), name);
        EXPECT_TRUE(wrapper.GetPath().empty());
    }
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    // The wrapper does not own the name, so the test deletes it itself.
    glDeleteTextures(1, &name);
}

TEST_F(TextureGLTest, OwnedTexturesAreDeletedWithTheObject) {
    testsupport::ScratchFolder folder;
    const std::string path = folder.File("owned.png");
    ASSERT_TRUE(rendertest::WriteImage(path, 2, 2, Solid));
    // Declared outside the block so that the name can still be queried after the texture is
    // destroyed.
    GLuint name = 0;
    testing::internal::CaptureStderr();
    {
        const Texture texture(path);
        name = texture.GetTexture();
        // Establishes that the name was live, so the false answer below must come from the
        // destructor.
        EXPECT_EQ(glIsTexture(name), GL_TRUE);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}
} // namespace
