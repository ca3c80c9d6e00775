/*
 * Exercises an off-screen frame buffer with a colour texture against a real OpenGL context. The
 * tests create, bind, resize and destroy buffers, then ask OpenGL itself for the binding, the
 * attachments, the texture size and the pixels, so the class's own getters are not the sole
 * evidence. The binding is global state: Bind redirects drawing to the buffer, and an invalid
 * buffer binds the window's frame buffer 0 instead. OpenGL keeps an error flag until it is read,
 * so one glGetError at the end of a test covers the calls before it.
 */
#include "graphics/coordinates/Framebuffer.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"
#include "tests/support/TestQuad.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <string>

namespace {

GLint BoundFrameBuffer() {
    // Starts at -1 because 0 is a real answer, the window; a query that writes nothing then cannot
    // pass for it.
    GLint name = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

// Clears whatever frame buffer is bound at the moment, so Bind has to come first. The alpha of 1
// is what shows up as 255 in the pixels read back.
void ClearBound(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

class FramebufferTest : public GLTestContext {
protected:
    // Runs even when an ASSERT has ended the test early, so a buffer left bound does not stay the
    // drawing target.
    void TearDown() override { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

    // Size of level 0 of a texture, through the texture itself.
    static std::pair<int, int> TextureSize(unsigned texture) {
        GLint width = 0;
        GLint height = 0;
        // The level queries act on the bound texture. Afterwards the 2D binding is 0, not what it
        // was before, so callers must bind again before using a texture.
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glBindTexture(GL_TEXTURE_2D, 0);
        return {width, height};
    }
};

TEST_F(FramebufferTest, CreatesACompleteBufferWithOneColourTexture) {
    // The size without arguments is 800 x 600.
    Framebuffer defaultSized;
    EXPECT_EQ(defaultSized.GetWidth(), 800);
    EXPECT_EQ(defaultSized.GetHeight(), 600);

    Framebuffer buffer(64, 32);
    ASSERT_TRUE(buffer.IsValid());
    EXPECT_EQ(TextureSize(buffer.GetTextureNumber()), std::make_pair(64, 32));
    // The renderer samples these textures between texels (blur) and with mirrored v (repeat wrapping).
    glBindTexture(GL_TEXTURE_2D, buffer.GetTextureNumber());
    for (const GLenum parameter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &filter);
        EXPECT_EQ(filter, GL_LINEAR) << "parameter " << parameter;
    }
    for (const GLenum parameter : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &wrap);
        EXPECT_EQ(wrap, GL_REPEAT) << "parameter " << parameter;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(BoundFrameBuffer(), 0) << "creation leaves the window's frame buffer bound";
    buffer.Bind();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<unsigned>(attached), buffer.GetTextureNumber());
    // Asks for the type, not the name, because the type can be queried with nothing attached;
    // GL_NONE then means that there is no depth buffer. The start value -1 keeps a failed query
    // from looking like GL_NONE.
    GLint depthType = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    EXPECT_EQ(depthType, GL_NONE);
    buffer.Unbind();
    EXPECT_EQ(BoundFrameBuffer(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramebufferTest, DrawsAndReadsThroughItsTexture) {
    Framebuffer buffer(4, 4);
    buffer.Bind();
    glViewport(0, 0, 4, 4);
    ClearBound(0, 1, 0);
    EXPECT_EQ(rendertest::ReadPixel(2, 2), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));

    // 16 texels of 4 bytes. A row is 16 bytes long, a multiple of each pack alignment OpenGL
    // allows, so no padding is written past the array.
    std::array<std::uint8_t, 4 * 4 * 4> texels{};
    glBindTexture(GL_TEXTURE_2D, buffer.GetTextureNumber());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Byte 1 is the green channel of the first texel.
    EXPECT_EQ(texels[1], 255) << "the colour texture holds what was drawn";
}

TEST_F(FramebufferTest, ResizeKeepsContentsOnlyWhenTheSizeIsUnchanged) {
    Framebuffer buffer(4, 4);
    buffer.Bind();
    glViewport(0, 0, 4, 4);
    ClearBound(1, 0, 0);
    const unsigned texture = buffer.GetTextureNumber();

    // The same size must keep both the texture and its pixels. The buffer is bound again before
    // reading, so the check does not depend on what Resize leaves bound.
    buffer.Resize(4, 4);
    EXPECT_EQ(buffer.GetTextureNumber(), texture);
    buffer.Bind();
    EXPECT_EQ(rendertest::ReadPixel(1, 1), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

    // Pixel (1, 1) exists in both sizes, as 8 x 2 still has rows 0 and 1. The texture name is not
    // compared here, because OpenGL may hand out a freed name again.
    buffer.Resize(8, 2);
    ASSERT_TRUE(buffer.IsValid());
    EXPECT_EQ(buffer.GetWidth(), 8);
    EXPECT_EQ(buffer.GetHeight(), 2);
    EXPECT_EQ(TextureSize(buffer.GetTextureNumber()), std::make_pair(8, 2));
    buffer.Bind();
    EXPECT_NE(rendertest::ReadPixel(1, 1), (std::array<std::uint8_t, 4>{255, 0, 0, 255}))
        << "old contents are gone";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramebufferTest, DestroyedBufferBindsTheWindow) {
    Framebuffer buffer(4, 4);
    // The name is copied first, so that OpenGL can be asked about it once the buffer has been
    // destroyed.
    const unsigned texture = buffer.GetTextureNumber();
    buffer.Destory();
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    buffer.Bind();
    EXPECT_EQ(BoundFrameBuffer(), 0);
    buffer.Destory(); // a second destruction is harmless
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    buffer.Initalize();
    EXPECT_TRUE(buffer.IsValid()) << "a destroyed buffer can be rebuilt";
}

TEST_F(FramebufferTest, EmptySizeIsReportedAndLeavesTheBufferInvalid) {
    ::testing::internal::CaptureStderr();
    // The size is rejected in the constructor, so stderr has to be captured before the object is
    // built. One zero side is enough, and the message names both sides.
    Framebuffer buffer(0, 720);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_NE(message.find("invalid size 0 x 720"), std::string::npos) << message;
    buffer.Bind();
    EXPECT_EQ(BoundFrameBuffer(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
