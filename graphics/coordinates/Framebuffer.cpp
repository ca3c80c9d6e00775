/*
 * Owns a frame buffer object and its colour texture, with the valid flag deciding whether they
 * exist. Initalize creates them and Destory removes them, each doing nothing when its work is
 * already done; Resize runs one after the other. The context is checked before each use of OpenGL,
 * since calls without one are undefined.
 */
#include "graphics/coordinates/Framebuffer.h"

#include "common/log/ReportBadData.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <iostream>

Framebuffer::Framebuffer() : Framebuffer(800, 600) {}

Framebuffer::Framebuffer(int width_, int height_) : width(width_), height(height_) {
    Initalize();
}

Framebuffer::~Framebuffer() {
    Destory();
}

void Framebuffer::Initalize() {
    // A second call would otherwise overwrite the object numbers and leak the first pair.
    if (valid) {
        return;
    }
    if (!GLFWWrapper::HasCurrentContext()) {
        ReportBadData("Framebuffer", "", "no current OpenGL context; the frame buffer stays empty");
        return;
    }
    if (width < 1 || height < 1) {
        ReportBadData("Framebuffer", "",
                      "invalid size " + std::to_string(width) + " x " + std::to_string(height) +
                          "; the frame buffer stays empty");
        return;
    }
    glGenFramebuffers(1, &frameBufferObject);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBufferObject);

    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    // The null pointer only reserves storage; the pixels are undefined until something is drawn or
    // cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present, the texture would
    // be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ReportBadData("Framebuffer", "",
                      std::to_string(width) + " x " + std::to_string(height) +
                          " frame buffer is incomplete (status " + std::to_string(status) + ")");
    }
    // Leaving the colour texture bound would let the next untextured draw sample the buffer it draws into.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reached after an incomplete status too: valid says that the objects exist and must be
    // deleted, not that the buffer can be drawn into.
    valid = true;
}

void Framebuffer::Bind() {
    if (GLFWWrapper::HasCurrentContext()) {
        // Number 0 is the window's own buffer, so drawing with an invalid object goes to the
        // window.
        glBindFramebuffer(GL_FRAMEBUFFER, valid ? frameBufferObject : 0);
    }
}

void Framebuffer::Unbind() {
    if (GLFWWrapper::HasCurrentContext()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void Framebuffer::Destory() {
    if (!valid) {
        return;
    }
    valid = false;
    // Once the context is gone its objects went with it.
    if (GLFWWrapper::HasCurrentContext()) {
        glDeleteTextures(1, &colorTexture);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &frameBufferObject);
    }
    colorTexture = 0;
    frameBufferObject = 0;
}

void Framebuffer::Resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) {
        return;
    }
    // The old objects go first, because Initalize returns at once while valid is still set.
    Destory();
    width = newWidth;
    height = newHeight;
    Initalize();
}
