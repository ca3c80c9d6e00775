/*
 * Sets up the objects a drawing test needs on top of a live OpenGL context, and releases them
 * afterwards in the reverse order. A test draws through the renderer into an off-screen target,
 * then samples that target as float colours.
 */
#include "tests/support/RendererFixture.h"

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/shaders/ShaderManager.h"

#include <GL/glew.h>

namespace rendertest {
// Defined here, where the graphics types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete its object.
RendererFixture::RendererFixture() = default;
RendererFixture::~RendererFixture() = default;

void RendererFixture::SetUp() {
    GLTestContext::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // OpenGL calls below would run with no usable context.
    if (HasFatalFailure()) {
        return;
    }
    shaders = std::make_unique<ShaderManager>();
    renderer = std::make_unique<Renderer>();
    renderer->init(kWidth, kHeight);
    renderer->initFrameBufferRendering();
    target = std::make_unique<Framebuffer>(kWidth, kHeight);
    quad = std::make_unique<Mesh>();
    textured = std::make_unique<Shader>();
    textured->createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);

    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteName);
    glBindTexture(GL_TEXTURE_2D, whiteName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    white = std::make_unique<Texture>(whiteName, 1, 1);
    glViewport(0, 0, kWidth, kHeight);
}

void RendererFixture::TearDown() {
    white.reset();
    // The name is still 0 when SetUp stopped early.
    if (whiteName != 0) {
        glDeleteTextures(1, &whiteName);
    }
    textured.reset();
    quad.reset();
    target.reset();
    renderer.reset();
    shaders.reset();
}

void RendererFixture::RenderFrame() {
    renderer->Start(target.get());
    renderer->RenderDrawList();
}

Rgba RendererFixture::TargetPixel(int x, int y) {
    target->Bind();
    return ToRgba(ReadPixel(x, y));
}
} // namespace rendertest
