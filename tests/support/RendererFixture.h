#pragma once

#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"

#include <memory>

class Framebuffer;
class Mesh;
class Renderer;
class Shader;
class ShaderManager;
class Texture;

namespace rendertest {
// A current context with the built-in shaders, a 1280 x 720 renderer with its pass programs, a
// window-sized target frame buffer, a quad, the textured program and a 1 x 1 white texture.
class RendererFixture : public GLTestContext {
protected:
    RendererFixture();
    ~RendererFixture() override;

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;

    // Start, RenderDrawList: the picture ends up in target.
    void RenderFrame();
    // The pixel at (x, y) of target, counted from the bottom-left corner. Leaves target bound.
    Rgba TargetPixel(int x, int y);

    std::unique_ptr<ShaderManager> shaders;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Framebuffer> target;
    std::unique_ptr<Mesh> quad;
    std::unique_ptr<Shader> textured;
    std::unique_ptr<Texture> white;

private:
    unsigned whiteName = 0;
};
} // namespace rendertest
