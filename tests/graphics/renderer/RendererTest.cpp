/*
 * Drives the renderer through whole frames and judges it by the pixels it leaves behind. A test
 * queues quads with Submit, adds lights or matrices to the shared renderer, calls RenderFrame and
 * reads single pixels of the target, counted from the bottom left. Rendering empties the draw
 * list, so tests that loop over cases clear their drawables and submit again for each frame. Other
 * tests cover the glow passes byte by byte, the copy to the window, switching contexts, resizing,
 * and the state that neighbouring drawables share.
 */
#include "graphics/renderer/Renderer.h"

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Colors.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/render/UVList.h"
#include "graphics/renderer/RenderToScreen.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/PixelReader.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDrawable.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace {
using rendertest::Rgba;
using rendertest::TestDrawable;

// What the target shows where no quad and no glow reaches: black, with an alpha of 1.
constexpr Rgba kBlack{0, 0, 0, 1};

// Builds a move and a scale without rotation. The quad spans -1 to 1 before scaling, so sx and sy
// are half sizes: Place(0.5f, 0, 0.5f, 1) covers device x 0 to 1, the right half of the picture.
Matrix4x4 Place(float x, float y, float sx, float sy) {
    return Matrix4x4::CreateFullTransform(Vector3(x, y, 0), Vector3(0, 0, 0), Vector3(sx, sy, 1));
}

class RendererTest : public rendertest::RendererFixture {
protected:
    // Queues a quad; the drawable lives until the end of the test.
    TestDrawable& Submit(Color color, float depth = 0.0f, eTransformType type = TRANSFORM_DEVICE,
                         const Matrix4x4& transform = Matrix4x4(), Texture* texture = nullptr) {
        // Without a texture of its own the quad gets the white one, and white times the colour
        // leaves the colour as given.
        TestDrawable& d =
            drawables.emplace_back(*quad, *textured, texture ? texture : white.get(), type, color, depth);
        d.transform = transform;
        renderer->Draw(&d);
        return d;
    }

    // A texture from an image written for the test (x from the left, y from the top).
    Texture& LoadImage(int width, int height, const std::function<Rgba(int, int)>& pixel) {
        // The number of textures so far makes the name unique within a test: image0.png, then
        // image1.png.
        const std::string path = folder.File("image" + std::to_string(textures.size()) + ".png");
        EXPECT_TRUE(rendertest::WriteImage(path, width, height, pixel));
        // Whatever loading prints is caught and dropped, which keeps it out of the test output.
        // Each capture must be ended before another starts, because googletest allows one at a
        // time.
        testing::internal::CaptureStderr();
        Texture& t = textures.emplace_back(path);
        testing::internal::GetCapturedStderr();
        return t;
    }

    testsupport::ScratchFolder folder;
    // The renderer is handed pointers to these and Submit returns references. A deque keeps both
    // valid while it grows at the end, where a vector could move its elements.
    std::deque<TestDrawable> drawables;
    // A deque for the same reason: a test may hold the reference to its first image while it loads
    // a second.
    std::deque<Texture> textures;
};

// A macro, so that a failure is reported at the line of the test. Expected values need parentheses
// around their braces, or the preprocessor would split them at the commas.
#define EXPECT_PIXEL(actual, expected) EXPECT_TRUE(rendertest::PixelNear((actual), (expected)))

TEST_F(RendererTest, LowerDrawValuesAreDrawnFirstAndEndUpBehind) {
    Submit(Color(0.6f, 0, 0, 1), 1.0f); // submitted first, drawn last
    Submit(Color(0, 0, 0.6f, 1), 0.0f);
    RenderFrame();
    EXPECT_PIXEL(TargetPixel(640, 360), (Rgba{0.6f, 0, 0, 1}));
    // Rendering consumes the list, so a drawable shows in one frame for each time it is submitted.
    EXPECT_TRUE(renderer->GetDrawOrder().getList().empty());
}

TEST_F(RendererTest, ColourTintsTheTextureAndAlphaBlendsOverWhatIsBehind) {
    Texture& grey = LoadImage(4, 4, [](int, int) { return Rgba{0.5f, 0.5f, 0.5f, 1}; });
    Submit(Color(0.2f, 0.2f, 0.2f, 1), 0.0f);
    // This quad covers the left half. Half of it over half of the 0.2 backdrop gives red 0.4 + 0.1
    // = 0.5, green 0.2 + 0.1 = 0.3 and blue 0 + 0.1 = 0.1.
    Submit(Color(0.8f, 0.4f, 0.0f, 0.5f), 1.0f, TRANSFORM_DEVICE, Place(-0.5f, 0, 0.5f, 1));
    Submit(Color(1.0f, 0.4f, 0.0f, 1.0f), 1.0f, TRANSFORM_DEVICE, Place(0.5f, 0, 0.5f, 1), &grey);
    RenderFrame();
    EXPECT_PIXEL(TargetPixel(320, 360), (Rgba{0.5f, 0.3f, 0.1f, -1})); // half of each
    EXPECT_PIXEL(TargetPixel(960, 360), (Rgba{0.5f, 0.2f, 0.0f, 1}));  // texture times colour
}

TEST_F(RendererTest, EachTransformTypeUsesItsOwnMatrix) {
    struct Case {
        const char* name;
        eTransformType type;
        Matrix4x4 transform;
        int insideX, insideY; // window pixel expected inside the quad
    };
    const Case table[] = {
        // world (4..6, -1..1) through a 0.1 scale: device x 0.4..0.6
        {"world", TRANSFORM_WORLD, Place(5, 0, 1, 1), 960, 360},
        // screen: the view matrix halves (-1, 0) to device (-0.5, 0)
        {"screen", TRANSFORM_SCREEN, Place(-1, 0, 0.2f, 0.2f), 320, 360},
        // device: used unchanged
        {"device", TRANSFORM_DEVICE, Place(0, 0.5f, 0.25f, 0.25f), 640, 540},
    };
    for (const Case& c : table) {
        // The frame before emptied the draw list, so it holds no pointer to the drawables
        // destroyed here.
        drawables.clear();
        // Both matrices are set in every case, so a type that used the wrong one would miss its
        // pixel. Under the world scale, for example, the device quad would land around y 0.05,
        // near pixel 378 instead of 540.
        renderer->SetWorldTransform(Place(0, 0, 0.1f, 0.1f));
        renderer->screenSpaceView = Place(0, 0, 0.5f, 0.5f);
        Submit(Color(0.2f, 0.5f, 0.3f, 1), 0, c.type, c.transform);
        RenderFrame();
        EXPECT_PIXEL(TargetPixel(c.insideX, c.insideY), (Rgba{0.2f, 0.5f, 0.3f, 1})) << c.name;
        // This pixel, at device y of about -0.72, lies outside all three quads and catches one
        // that is drawn too large.
        EXPECT_PIXEL(TargetPixel(640, 100), kBlack) << c.name;
    }
}

TEST_F(RendererTest, DeviceSpaceFlipsTheTextureVertically) {
    // The upper half of the image is red and the lower half green. A level of 0.6 is too dim to
    // glow, so the glow passes leave both colours alone.
    Texture& rows = LoadImage(8, 8, [](int, int y) {
        return y < 4 ? Rgba{0.6f, 0, 0, 1} : Rgba{0, 0.6f, 0, 1};
    });
    struct Case {
        eTransformType type;
        Rgba top;
        Rgba bottom;
    };
    // Pixel rows count upwards, so the top colour is read at y 600 and the bottom colour at y 120.
    // World and screen quads show the image upright; the device quad shows it upside down.
    const Case table[] = {
        {TRANSFORM_WORLD, {0.6f, 0, 0, 1}, {0, 0.6f, 0, 1}},
        {TRANSFORM_SCREEN, {0.6f, 0, 0, 1}, {0, 0.6f, 0, 1}},
        {TRANSFORM_DEVICE, {0, 0.6f, 0, 1}, {0.6f, 0, 0, 1}},
    };
    for (const Case& c : table) {
        drawables.clear();
        Submit(Colors::White(), 0, c.type, Matrix4x4(), &rows);
        RenderFrame();
        EXPECT_PIXEL(TargetPixel(640, 600), c.top) << "type " << c.type;
        EXPECT_PIXEL(TargetPixel(640, 120), c.bottom) << "type " << c.type;
    }
}

TEST_F(RendererTest, UVCellsPickTheirPartOfTheImage) {
    const Rgba quadrant[] = {{0.6f, 0, 0, 1}, {0, 0.6f, 0, 1}, {0, 0, 0.6f, 1}, {0.5f, 0.5f, 0.2f, 1}};
    // Cells count along the rows from the top left. Image pixel (6, 2) gives 0 + 1 = 1, the green
    // cell at the top right, and (2, 6) gives 2 + 0 = 2, the blue one at the bottom left.
    Texture& sheet =
        LoadImage(8, 8, [&](int x, int y) { return quadrant[(y < 4 ? 0 : 2) + (x < 4 ? 0 : 1)]; });
    UVList cells(2, 2);
    for (unsigned cell = 0; cell < 4; ++cell) {
        drawables.clear();
        // World space shows an image upright, so the cell numbers match the picture as it was
        // written; device space would swap the rows.
        TestDrawable& d = Submit(Colors::White(), 0, TRANSFORM_WORLD, Matrix4x4(), &sheet);
        // Set after the drawable was queued and still in time, because the list refers to the
        // drawable and reads it when the frame is rendered.
        d.textureTransform = cells.getTransform(cell);
        RenderFrame();
        // The middle of the screen shows the middle of the cell, away from its edges, where
        // filtering could mix in a neighbour.
        EXPECT_PIXEL(TargetPixel(640, 360), quadrant[cell]) << "cell " << cell;
    }
}

TEST_F(RendererTest, PointLightBrightensThePixelsAroundIt) {
    struct Case {
        const char* name;
        Matrix4x4 world;
        Lightinfo light;
        int x, y;
        Rgba expected;
    };
    // The first three numbers are x, y and radius, the last three red, green and blue. A pixel is
    // multiplied by 1 plus the light's colour times (1 - distance / radius) squared, so 0.4 red
    // becomes 0.8 at the centre and 0.4 * 1.25 = 0.5 at half the radius.
    const Lightinfo centreRed{0, 0, 0.25f, 1, 1, 0, 0};
    // Distances count in picture heights: 90 of 720 pixels is 0.125, half of the radius 0.25, and
    // 180 pixels is the full radius, where the light has faded to nothing.
    const Case table[] = {
        {"centre doubled", Matrix4x4(), centreRed, 640, 360, {0.8f, 0.4f, 0.4f, 1}},
        {"half radius", Matrix4x4(), centreRed, 640, 450, {0.5f, 0.4f, 0.4f, 1}}, // (1 - 0.5)^2 = 0.25
        {"at the radius", Matrix4x4(), centreRed, 640, 540, {0.4f, 0.4f, 0.4f, 1}},
        // 120 pixels sideways is 0.094 of the width, stretched by 16/9 to 0.167: (1 - 0.667)^2 = 0.111
        {"sideways is stretched", Matrix4x4(), centreRed, 640 + 120, 360, {0.444f, 0.4f, 0.4f, 1}},
        // world (2, 0) through a 0.25 scale lands at device x 0.5
        {"follows the world matrix",
         Place(0, 0, 0.25f, 0.25f),
         {2, 0, 0.1f, 1, 0, 0.5f, 0},
         960,
         360,
         {0.4f, 0.6f, 0.4f, 1}},
        {"not at the centre then",
         Place(0, 0, 0.25f, 0.25f),
         {2, 0, 0.1f, 1, 0, 0.5f, 0},
         640,
         360,
         {0.4f, 0.4f, 0.4f, 1}},
    };
    for (const Case& c : table) {
        drawables.clear();
        renderer->SetWorldTransform(c.world);
        // A device quad ignores the world matrix and fills the screen in every case, so the matrix
        // moves the light alone.
        Submit(Color(0.4f, 0.4f, 0.4f, 1));
        renderer->GetLight().push_back(c.light);
        RenderFrame();
        EXPECT_PIXEL(TargetPixel(c.x, c.y), c.expected) << c.name;
        // The next case pushes its light onto this list, so one left here would add to that
        // picture.
        renderer->ClearLight();
    }
}

TEST_F(RendererTest, EveryLightOfTheListIsApplied) {
    const int spotX[] = {320, 640, 960};
    // The spots are 320 pixels apart, 0.44 of the height, while each reaches only 0.1. None
    // brightens the centre of another, so each pixel read tells of one light.
    const Lightinfo spots[] = {
        {-0.5f, 0, 0.1f, 1, 1, 0, 0}, {0, 0, 0.1f, 1, 1, 0, 0}, {0.5f, 0, 0.1f, 1, 1, 0, 0}};
    for (int count = 1; count <= 3; ++count) {
        drawables.clear();
        Submit(Color(0.4f, 0.4f, 0.4f, 1));
        // Takes the first count spots and replaces the list. Running one, two and three lights
        // covers odd and even numbers of light passes.
        renderer->GetLight().assign(spots, spots + count);
        RenderFrame();
        for (int i = 0; i < 3; ++i) {
            const Rgba expected = i < count ? Rgba{0.8f, 0.4f, 0.4f, 1} : Rgba{0.4f, 0.4f, 0.4f, 1};
            EXPECT_PIXEL(TargetPixel(spotX[i], 360), expected) << count << " lights, spot " << i;
        }
        renderer->ClearLight();
    }
}

TEST_F(RendererTest, SaturatedPixelsGlowIntoTheirNeighbours) {
    // A 4 x 4 pixel white square at pixels 638..641 x 358..361.
    Submit(Colors::White(), 0, TRANSFORM_DEVICE, Place(0, 0, 4.0f / kWidth, 4.0f / kHeight));
    RenderFrame();
    EXPECT_PIXEL(TargetPixel(640, 360), (Rgba{1, 1, 1, 1}));
    // Two pixels beyond the last white one at 641, so any brightness here comes from the blur.
    const Rgba near = TargetPixel(643, 360);
    EXPECT_GT(near.r, 0.08f) << near;
    // The glow of a white square has to be neutral, with red and green nearly equal.
    EXPECT_NEAR(near.r, near.g, 0.02f) << near;
    EXPECT_PIXEL(TargetPixel(700, 360), kBlack);
}

TEST_F(RendererTest, DimPixelsDoNotGlow) {
    // The same square as in the glow test, but at 0.9 it stays below the light map's thresholds,
    // so the pixel beside it must remain black.
    Submit(Color(0.9f, 0.9f, 0.9f, 1), 0, TRANSFORM_DEVICE, Place(0, 0, 4.0f / kWidth, 4.0f / kHeight));
    RenderFrame();
    EXPECT_PIXEL(TargetPixel(640, 360), (Rgba{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_PIXEL(TargetPixel(643, 360), kBlack);
}

// Reads a whole frame buffer's bytes.
std::vector<unsigned char> BytesOf(Framebuffer& buffer) {
    // Four bytes a pixel, one for each RGBA channel. The cast comes first so that the product is
    // worked out in size_t instead of int.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(buffer.GetWidth()) * buffer.GetHeight() * 4);
    // glReadPixels reads from the bound frame buffer, and this one stays bound after the call.
    buffer.Bind();
    // Rows follow each other without padding, whatever alignment was set before, so the size
    // computed above is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, buffer.GetWidth(), buffer.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

// The renderer takes the light map within the horizontal blur and blends within the vertical blur. The
// picture must be, to the byte, that of the four passes of the built-in light-map, blur and blend programs
// one after the other, each into its own 8-bit buffer: a change to either side breaks it here.
TEST_F(RendererTest, JoinedGlowPassesGiveTheBytesOfTheSeparatePasses) {
    // Stretched over the screen, the image's cells blend into every value around the light map's
    // thresholds (0.95, 0.98 and alpha 0.9).
    Texture& image = LoadImage(48, 27, [](int x, int y) {
        // Scrambles the position into a number that looks random but is the same on each run;
        // unsigned overflow wraps by definition. Pixel (0, 0) gives h = 0, hence red 1, green 1,
        // blue 0 and alpha 0.85.
        const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
        const float level = (h % 7 == 0) ? 1.0f : static_cast<float>(h % 101) / 100.0f;
        return Rgba{level, (h % 5 == 0) ? 1.0f : 0.93f + static_cast<float>(h % 8) / 100.0f,
                    static_cast<float>((h >> 3) % 100) / 99.0f, (h % 3 == 0) ? 0.85f : 1.0f};
    });
    Submit(Colors::White(), 0, TRANSFORM_DEVICE, Matrix4x4(), &image);
    RenderFrame();
    const std::vector<unsigned char> joined = BytesOf(*target);

    Shader lightMap;
    lightMap.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kLightMapFragment);
    Shader blur;
    blur.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kBlurFragment);
    Shader blend;
    blend.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kBlendBlurFragment);
    // Each pass writes to a buffer other than the one it samples, because OpenGL leaves reading
    // from the texture being drawn to undefined.
    Framebuffer scene(kWidth, kHeight), map(kWidth, kHeight), across(kWidth, kHeight), down(kWidth, kHeight),
        result(kWidth, kHeight);
    scene.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The queued drawable still exists, since only the list was emptied, so the same quad can be
    // drawn again directly. Blending it over opaque black also lowers alpha: 0.85 becomes 0.85 *
    // 0.85 + 0.15 = 0.8725, under the 0.9 threshold.
    renderer->Render(drawables.back());
    // The passes must store the values their programs compute. With blending on, pixels of lower
    // alpha would mix with whatever the uncleared buffers held.
    glDisable(GL_BLEND);
    const auto pass = [&](Framebuffer& from, Framebuffer& to, Shader& program) {
        to.Bind();
        Texture source(from.GetTextureNumber(), from.GetWidth(), from.GetHeight());
        renderer->Render(*quad, program, &source, Matrix4x4(), Matrix4x4(), TRANSFORM_DEVICE,
                         Colors::White());
    };
    pass(scene, map, lightMap);
    // glUniform1i writes to the program in use, so the blur program is made current first. The
    // switch is 1 for the pass across and 0 for the pass down.
    glUseProgram(blur.GetShaderProgramID());
    glUniform1i(blur.GetSwitchLocation(), 1);
    pass(map, across, blur);
    glUseProgram(blur.GetShaderProgramID());
    glUniform1i(blur.GetSwitchLocation(), 0);
    pass(across, down, blur);
    // The blend program reads two pictures, the blurred glow handed to the pass and the scene on
    // unit 1. Unit 0 is made active again so that later binds do not replace the scene.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, scene.GetTextureNumber());
    glActiveTexture(GL_TEXTURE0);
    pass(down, result, blend);
    const std::vector<unsigned char> separate = BytesOf(result);

    // Stops the test on a mismatch, because the loop below indexes both vectors by the size of the
    // first.
    ASSERT_EQ(joined.size(), separate.size());
    // Counting the differences keeps a failure to one number instead of a dump of millions of
    // bytes.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        differing += joined[i] != separate[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "bytes differ out of " << joined.size();
    // The image does glow somewhere, or the comparison proves little.
    const std::vector<unsigned char> sceneBytes = BytesOf(scene);
    EXPECT_NE(sceneBytes, separate);
}

// The passes leave their buffers as they are and hand roles around; none may show what an earlier frame put
// there, whatever the number of lights moves the lit scene to.
TEST_F(RendererTest, NothingOfTheFrameBeforeShows) {
    const Lightinfo wide{0, 0, 2.0f, 1, 1, 1, 1};
    for (int lights = 0; lights <= 2; ++lights) {
        drawables.clear();
        // A glowing white square over the middle, lit everywhere.
        Submit(Colors::White(), 0, TRANSFORM_DEVICE, Place(0, 0, 0.2f, 0.2f));
        // The first frame has one light more than the second, so the two frames run different
        // numbers of light passes and the lit scene can end up in different buffers.
        renderer->GetLight().assign(lights + 1, wide);
        RenderFrame();
        renderer->ClearLight();
        // The later checks mean something only if the first frame really put a bright square here.
        ASSERT_TRUE(rendertest::PixelNear(TargetPixel(640, 360), Rgba{1, 1, 1, 1}));

        drawables.clear();
        Submit(Color(0.2f, 0.3f, 0.4f, 1), 0, TRANSFORM_DEVICE, Place(-0.8f, 0, 0.1f, 0.1f));
        // These lights have no colour and change no pixel, but they still make the light passes
        // run.
        renderer->GetLight().assign(lights, Lightinfo{0, 0, 0.01f, 0, 0, 0, 0});
        RenderFrame();
        renderer->ClearLight();
        EXPECT_PIXEL(TargetPixel(640, 360), kBlack) << lights << " lights";
        // The old square ended at pixel 768, so this one, a dozen pixels further, would show what
        // is left of its glow.
        EXPECT_PIXEL(TargetPixel(640 + 140, 360), kBlack) << lights << " lights";
        EXPECT_PIXEL(TargetPixel(128, 360), (Rgba{0.2f, 0.3f, 0.4f, 1})) << lights << " lights";
    }
}

TEST_F(RendererTest, CompositionReachesTheWindowAndFinishEndsTheFrame) {
    Submit(Color(0.3f, 0.5f, 0.2f, 1));
    renderer->GetLight().push_back({0, 0, 0.01f, 0, 0, 0, 0});
    RenderFrame();
    RenderToScreen(*renderer, target.get());
    // Frame buffer 0 is the window. Its back buffer holds the composed picture, which has not been
    // swapped to the front yet.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    EXPECT_PIXEL(rendertest::ToRgba(rendertest::ReadPixel(640, 360)), (Rgba{0.3f, 0.5f, 0.2f, -1}));
    EXPECT_PIXEL(TargetPixel(640, 360), kBlack); // the copy clears its source
    // Finish empties the light list but leaves room for at least 50, so the next frame can add
    // that many without a new allocation.
    renderer->Finish();
    EXPECT_TRUE(renderer->GetLight().empty());
    EXPECT_GE(renderer->GetLight().capacity(), 50u);
}

TEST_F(RendererTest, NothingIsDrawnWithoutACurrentContext) {
    // Gives the target a known colour while a context is still current; finding it unchanged at
    // the end shows that nothing was drawn.
    target->Bind();
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    TestDrawable& d = Submit(Color(0.3f, 0.5f, 0.2f, 1));
    renderer->GetLight().push_back({0, 0, 0.1f, 1, 1, 1, 1});
    glfwMakeContextCurrent(nullptr);
    renderer->Start(target.get());
    renderer->Render(d);
    renderer->RenderDrawList();
    RenderToScreen(*renderer, target.get());
    renderer->Finish();
    // Reading the pixel back needs a context, so it is made current again before the checks.
    glfwMakeContextCurrent(window);
    // The list has to be emptied even when nothing is drawn, or pointers to drawables that are
    // gone by then could reach a later frame.
    EXPECT_TRUE(renderer->GetDrawOrder().getList().empty());
    EXPECT_TRUE(renderer->GetLight().empty()); // the list must not grow frame after frame
    EXPECT_PIXEL(TargetPixel(640, 360), (Rgba{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(RendererTest, DirectRenderAfterTheDrawListLandsInTheTarget) {
    Submit(Color(0.2f, 0.2f, 0.2f, 1));
    // The direct render below names no frame buffer, so it reaches the target only if the frame
    // leaves the target bound.
    RenderFrame();
    // As text does: drawn at once, on top of the finished picture, without the light passes.
    renderer->Render(*quad, *textured, white.get(), Place(0.5f, 0, 0.25f, 0.25f), Matrix4x4(),
                     TRANSFORM_DEVICE, Color(0.1f, 0.6f, 0.3f, 1), nullptr, nullptr);
    EXPECT_PIXEL(TargetPixel(960, 360), (Rgba{0.1f, 0.6f, 0.3f, 1}));
    EXPECT_PIXEL(TargetPixel(320, 360), (Rgba{0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(RendererTest, FinishSwitchesBackToThePreviousContextWhenAsked) {
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // A small hidden window whose context shares its objects with the main one, as the last
    // argument asks.
    GLFWwindow* other = glfwCreateWindow(64, 64, "other", nullptr, window);
    ASSERT_NE(other, nullptr);
    renderer->ChangeCurrentContext(other, false);
    EXPECT_EQ(glfwGetCurrentContext(), other);
    renderer->Finish();
    EXPECT_EQ(glfwGetCurrentContext(), other) << "no switch back was asked for";
    // Goes back to the main window without asking for a return, so that it is the context the next
    // switch has to remember.
    renderer->ChangeCurrentContext(window, false);

    renderer->ChangeCurrentContext(other, true);
    renderer->Finish();
    EXPECT_EQ(glfwGetCurrentContext(), window);
    renderer->Finish();
    EXPECT_EQ(glfwGetCurrentContext(), window) << "the switch back happens once";
    glfwDestroyWindow(other);
    // Makes the main context current whatever happened above, so that the clean-up after the test
    // can rely on it.
    glfwMakeContextCurrent(window);
}

TEST_F(RendererTest, ResizeBuffersKeepsThePipelineWorking) {
    // The renderer's own buffers and the target are resized alike. The quad covers the upper right
    // quarter, centred at (480, 270) in a picture of 640 by 360.
    renderer->ResizeBuffers(640, 360);
    target->Resize(640, 360);
    Submit(Color(0.2f, 0.3f, 0.4f, 1), 0, TRANSFORM_DEVICE, Place(0.5f, 0.5f, 0.5f, 0.5f));
    RenderFrame();
    EXPECT_PIXEL(TargetPixel(480, 270), (Rgba{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_PIXEL(TargetPixel(160, 90), kBlack);
}

TEST_F(RendererTest, ClearColourIsStoredOnly) {
    const Color purple(17 / 255.0f, 4 / 255.0f, 48 / 255.0f, 1);
    renderer->setGlClearColor(purple);
    EXPECT_EQ(renderer->getGlClearColor(), purple);
    // The stored colour must not become the background: a corner that no quad covers stays black.
    RenderFrame();
    EXPECT_PIXEL(TargetPixel(10, 10), kBlack);
}
// Consecutive entries of the draw list share what they can (program, texture, mesh, uniform values), so
// each entry must still show its own texture, colour, program and mesh, also after a switch and back.
TEST_F(RendererTest, NeighboursInTheListKeepTheirOwnTextureColourProgramAndMesh) {
    Texture& red = LoadImage(2, 2, [](int, int) { return Rgba{1, 0, 0, 1}; });
    Texture& green = LoadImage(2, 2, [](int, int) { return Rgba{0, 1, 0, 1}; });
    Shader plain;
    plain.createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
    Mesh triangle(0.0f);
    const Color half(0.5f, 0.5f, 0.5f, 1);
    const Color light(0.8f, 0.8f, 0.8f, 1);
    struct Column {
        Shader* shader;
        Mesh* mesh;
        Texture* texture;
        Color color;
        Rgba expected;
    };
    // Each expected colour is texture times tint. Uniforms belong to their program, so after the
    // plain program used the lighter tint, the textured one still holds 0.5 from its last use;
    // missing the update would show 0.5 green instead of 0.8.
    const Column columns[] = {
        {textured.get(), quad.get(), &red, Colors::White(), {1, 0, 0, 1}},
        {textured.get(), quad.get(), &red, half, {0.5f, 0, 0, 1}},         // colour changes alone
        {textured.get(), quad.get(), &green, half, {0, 0.5f, 0, 1}},       // texture changes alone
        {textured.get(), quad.get(), &red, half, {0.5f, 0, 0, 1}},         // and back
        {&plain, quad.get(), nullptr, light, {0.8f, 0.8f, 0.8f, 1}},       // another program
        {textured.get(), quad.get(), &green, light, {0, 0.8f, 0, 1}},      // its colour, on this program
        {textured.get(), &triangle, &red, light, {0.8f, 0, 0, 1}},         // another mesh
        {textured.get(), quad.get(), &red, Colors::White(), {1, 0, 0, 1}}, // and back
    };
    constexpr int kColumns = static_cast<int>(std::size(columns));
    for (int i = 0; i < kColumns; ++i) {
        const Column& c = columns[i];
        // The centre of column i in device space. With eight columns the first is at -1 + 1/8 =
        // -0.875 and reaches 0.125 to each side, from -1 to -0.75.
        const float x = -1.0f + (2.0f * static_cast<float>(i) + 1.0f) / kColumns;
        // Built here and not with Submit, which would use the fixture's quad and program and put
        // the white texture in place of a null one. The column number serves as the draw value.
        TestDrawable& d = drawables.emplace_back(*c.mesh, *c.shader, c.texture, TRANSFORM_DEVICE, c.color,
                                                 static_cast<float>(i));
        d.transform = Place(x, 0, 1.0f / kColumns, 1);
    }
    // Submitted right to left: the sort puts them in column order.
    for (auto it = drawables.rbegin(); it != drawables.rend(); ++it) {
        renderer->Draw(&*it);
    }
    RenderFrame();
    for (int i = 0; i < kColumns; ++i) {
        // The middle of the column: with a width of 1280 a column is 160 pixels wide, so column 3
        // is read at 480 + 80 = 560.
        EXPECT_PIXEL(TargetPixel(i * kWidth / kColumns + kWidth / kColumns / 2, 360), columns[i].expected)
            << "column " << i;
    }
}
} // namespace
