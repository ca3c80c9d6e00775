/*
 * Copies what the current window is about to show into memory as tightly packed RGB and turns it
 * the right way up. The window variant looks up the size and passes it on, so a missing context
 * leaves 0 x 0 and yields an empty picture.
 */
#include "graphics/screenshot/FramePixels.h"

#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <cstddef>

FramePixels ReadPresentedWindowFrame() {
    int width = 0;
    int height = 0;
    if (GLFWwindow* window = glfwGetCurrentContext()) {
        glfwGetFramebufferSize(window, &width, &height);
    }
    return ReadPresentedFrame(width, height);
}

FramePixels ReadPresentedFrame(int width, int height) {
    FramePixels frame;
    if (width <= 0 || height <= 0 || !GLFWWrapper::HasCurrentContext()) {
        return frame;
    }
    GLint readFramebuffer = 0;
    GLint readBuffer = 0;
    GLint packAlignment = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer setting belongs to the bound frame buffer, so it is queried after binding 0
    // and must be put back before the old binding returns.
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glReadBuffer(GL_BACK);
    // With the default alignment of 4, a row of 5 pixels would take 16 bytes, not 15, and overrun
    // the buffer sized below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());

    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));

    frame.width = width;
    frame.height = height;
    frame.rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // OpenGL delivers the bottom row first: at height 3, output row 0 comes from source row 2.
        const auto source = bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y));
        std::copy(source, source + static_cast<std::ptrdiff_t>(row),
                  frame.rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return frame;
}
