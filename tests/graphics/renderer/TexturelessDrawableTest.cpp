// A drawable without a texture shows as a plain quad in its tint, whatever the drawable before it bound.
#include "graphics/render/Color.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "tests/support/PixelReader.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TestDrawable.h"
#include "tests/support/TestTexture.h"

#include <gtest/gtest.h>

namespace {

using rendertest::TestDrawable;

class TexturelessDrawableTest : public rendertest::RendererFixture {};

TEST_F(TexturelessDrawableTest, ShowsItsTintAndNotThePreviousDrawablesTexture) {
    const TestTexture red(1, 1, {255, 0, 0, 255});
    Texture redTexture(red.Name(), 1, 1);
    const struct Case {
        const char* label;
        bool texturedFirst; // a red-textured quad is drawn underneath first
    } cases[] = {{"alone", false}, {"after a textured drawable", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestDrawable below(*quad, *textured, &redTexture, TRANSFORM_DEVICE, Color(1, 1, 1, 1), 0.0f);
        TestDrawable bare(*quad, *textured, nullptr, TRANSFORM_DEVICE, Color(0, 1, 0, 1), 1.0f);
        if (c.texturedFirst) {
            renderer->Draw(&below);
        }
        renderer->Draw(&bare);
        RenderFrame();
        EXPECT_TRUE(rendertest::PixelNear(TargetPixel(640, 360), {0, 1, 0, 1}))
            << "the green tint over one white texel";
    }
}

} // namespace
