// The renderer's OpenGL state cache in validation mode: a drawable whose getter changes OpenGL state
// behind the renderer's back is caught at the next draw.
#include "graphics/renderer/GLStateCache.h"

#include "graphics/render/Colors.h"
#include "graphics/render/RenderObj.h"
#include "graphics/renderer/Renderer.h"
#include "tests/support/PixelReader.h"
#include "tests/support/RendererFixture.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace {

// A quad drawable; when sneaky, asking for its transform binds another texture, as a drawable that
// refills its mesh or texture inside a getter would.
class Drawable final : public RenderObj {
public:
    Drawable(Mesh& mesh, Shader& shader, Texture* texture, float depth, unsigned sneakTexture)
        : RenderObj(mesh, shader, texture, TRANSFORM_DEVICE, Colors::White()), depth(depth),
          sneakTexture(sneakTexture) {}

    const Matrix4x4& GetTransform() override {
        if (sneakTexture != 0) {
            glBindTexture(GL_TEXTURE_2D, sneakTexture);
        }
        return transform;
    }
    const Matrix4x4& GetTextureTransform() override { return transform; }
    const float& getDrawValue() override { return depth; }

private:
    Matrix4x4 transform;
    float depth;
    unsigned sneakTexture;
};

class GLStateCacheTest : public rendertest::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        wasValidating = GLStateCache::IsValidating();
        glGenTextures(1, &other);
    }
    void TearDown() override {
        glDeleteTextures(1, &other);
        GLStateCache::SetValidating(wasValidating);
        RendererFixture::TearDown();
    }

    // Two quads on the same texture; the second one's getter may bind `other` behind the cache's back.
    // Drawn entry by entry: a batch reads every getter before it binds anything.
    void DrawTwo(bool sneak) {
        GLStateCache::SetValidating(true);
        renderer->SetBatching(false);
        Drawable first(*quad, *textured, white.get(), 0.0f, 0);
        Drawable second(*quad, *textured, white.get(), 1.0f, sneak ? other : 0);
        renderer->Draw(&first);
        renderer->Draw(&second);
        RenderFrame();
    }

    unsigned other = 0;
    bool wasValidating = false;
};

TEST_F(GLStateCacheTest, ValidationPassesWhenDrawablesLeaveTheStateAlone) {
    DrawTwo(false);
    EXPECT_TRUE(rendertest::PixelNear(TargetPixel(640, 360), {1, 1, 1, 1}));
}

TEST_F(GLStateCacheTest, ValidationAbortsWhenADrawableChangesTheStateBehindTheCache) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process with its own context
    EXPECT_DEATH(DrawTwo(true), "the texture of unit 0 is .* behind the renderer's back");
}

} // namespace
