/*
 * Owns one OpenGL texture filled from memory, sampled without blending between texels or wrapping
 * at the edges, so drawn colours can be predicted exactly.
 */
#include "tests/support/TestTexture.h"

#include <GL/glew.h>
#include <cassert>

TestTexture::TestTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds; a 2 x 2 texture needs
    // 16.
    assert(rgba.size() == static_cast<std::size_t>(width * height * 4) &&
           "texture data must be width x height RGBA");
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TestTexture::~TestTexture() {
    glDeleteTextures(1, &name);
}

void TestTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, name);
    glActiveTexture(GL_TEXTURE0);
}
