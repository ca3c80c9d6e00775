// Sprites drawn through the real renderer into a hidden 1280 x 720 window; pixels are read back.
// Colours stay below the renderer's glow thresholds (0.95) so the light-map pass leaves them unchanged.
// Depths stay inside the band the world matrix keeps within OpenGL's clip volume (-0.5 to 1.5).
#include "engine/serialization/Deserializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/engine/sprite/SpriteFixture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestImage.h"

#include <GL/glew.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Rgb = std::array<int, 3>;

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
    // Expected channels are rounded products, such as 0.25 * 255 = 63.75 written as 64, and
    // blending rounds again into 8-bit pixels, so exact equality would be too strict.
    return rendertest::RgbNear(actual, expected, tolerance);
}

// Owns the whole drawing chain for one test: asset folder, shaders, renderer and sprite system. A
// test adds sprites with AddSprite, calls DrawFrame and compares single pixels. Picture rows count
// from the bottom, so world y and window y grow together: world (100, 50) is window (740, 410).
class SpriteDrawingTest : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failure in the base SetUp
        // has to be looked for here before anything that needs the context is built.
        if (HasFatalFailure()) {
            return;
        }
        sprite_testing::ResetWorld();
        std::filesystem::create_directories(art / "Art");
        AssetLoader::Instance().SetBasePath(art.string());
        shaders = std::make_unique<ShaderManager>();
        renderer = std::make_unique<Renderer>();
        renderer->init(kWidth, kHeight);
        renderer->initFrameBufferRendering();
        Sprite::setupDefualts();
        system.Initialize();
        // World units are window pixels, centred on the window.
        Matrix4x4 worldToDevice = Matrix4x4::CreateScale(Vector3(2.0f / kWidth, 2.0f / kHeight, 1.0f));
        renderer->SetWorldTransform(worldToDevice);
        ready = true;
    }

    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp failed. After the early return there the
        // renderer is still null and the system was not initialised, so there is nothing to take
        // down.
        if (!ready) {
            return;
        }
        // The objects go first, while the system still follows their sprites and can drop its
        // pointers to them. The renderer goes before the shader manager, which was made ahead of
        // it.
        sprite_testing::FreeWorld();
        system.Shutdown();
        Engine::ResetForTesting();
        Sprite::deleteDefualts();
        renderer.reset();
        shaders.reset();
    }

    // A texture of `rows` rows of 4 pixels; each row one colour, the first row the top of the image.
    Texture* MakeTexture(const std::string& name, const std::vector<std::array<std::uint8_t, 4>>& rows) {
        std::vector<std::uint8_t> bytes;
        for (const auto& row : rows) {
            // Repeats the row's four RGBA bytes once per pixel, so eight rows give a 4 x 8 image
            // of 128 bytes.
            for (int x = 0; x < 4; ++x) {
                bytes.insert(bytes.end(), row.begin(), row.end());
            }
        }
        const std::string path = (art / "Art" / (name + ".png")).string();
        EXPECT_TRUE(testsupport::WriteTestImage(path, 4, static_cast<int>(rows.size()), bytes)) << path;
        // The loader adds ".png" to the bare name and caches the result. Within one test a name
        // must stand for one picture, because a second load of the same name returns the first
        // texture.
        return AssetLoader::Load<Texture>(name, "Art");
    }

    Texture* White() { return MakeTexture("white", {{255, 255, 255, 255}}); }

    Sprite* AddSprite(const char* name, Vector3 position, Vector3 scale, Texture* texture, Color tint) {
        // The object is not freed here: with no parent and no buffering it joins the live scene at
        // once, and FreeWorld destroys it with its components. The returned sprite is therefore
        // valid only until FreeWorld runs.
        auto* object = new GameObject(name, nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition(position);
        object->components.GetComponent<Transform>()->SetScale(scale);
        auto* sprite = new Sprite();
        sprite->SetTexture(texture);
        sprite->SetColor(tint);
        object->AddComponent(sprite, false);
        return sprite;
    }

    rendertest::FramePixels DrawFrame() {
        // Start must come before the system submits its sprites and RenderDrawList after it, since
        // submitting only fills the draw list. The pixels are read once the list is drawn and
        // before Finish closes the frame.
        renderer->Start(nullptr);
        system.Render(*renderer);
        renderer->RenderDrawList();
        rendertest::FramePixels picture = rendertest::ReadFrame(kWidth, kHeight);
        renderer->Finish();
        return picture;
    }

    // Must stay above art: members are initialised in the order of declaration, and art takes its
    // path from this folder.
    const testsupport::ScratchFolder scratch{"project"};
    const std::filesystem::path art = scratch.Path();
    std::unique_ptr<ShaderManager> shaders;
    std::unique_ptr<Renderer> renderer;
    SpriteSystem system;
    bool ready = false;
};

TEST_F(SpriteDrawingTest, SpriteCoversItsOwnersScaleCentredOnItsPosition) {
    AddSprite("box", {100.0f, 50.0f, 0.0f}, {200.0f, 100.0f, 1.0f}, White(), Color(0.5f, 0.75f, 0.25f, 1.0f));
    const rendertest::FramePixels picture = DrawFrame();
    // The box spans x 0..200 and y -0..100 in world pixels: window x 640..840, y 360..460.
    const Rgb tinted{128, 191, 64};
    // The first point is the centre, the next two lie 5 pixels inside opposite corners, and the
    // last three lie 10 pixels outside the left, right and top edges. A sprite of the wrong size
    // or anchored at a corner would miss at least one of them.
    EXPECT_TRUE(Near(picture.Rgb(740, 410), tinted));
    EXPECT_TRUE(Near(picture.Rgb(645, 365), tinted));
    EXPECT_TRUE(Near(picture.Rgb(835, 455), tinted));
    EXPECT_TRUE(Near(picture.Rgb(630, 410), {0, 0, 0}));
    EXPECT_TRUE(Near(picture.Rgb(850, 410), {0, 0, 0}));
    EXPECT_TRUE(Near(picture.Rgb(740, 470), {0, 0, 0}));
}

TEST_F(SpriteDrawingTest, HigherDepthIsDrawnInFrontWhateverTheSubmissionOrder) {
    Texture* red = MakeTexture("red", {{200, 0, 0, 255}});
    Texture* blue = MakeTexture("blue", {{0, 0, 200, 255}});
    struct Case {
        float redDepth;
        float blueDepth;
        bool redFirst;
        Rgb front;
    };
    // Each pair of depths runs in both submission orders with the same expected front, so a
    // renderer that drew in order of submission would fail one case of each pair.
    const Case cases[] = {
        {1.0f, 0.0f, true, {200, 0, 0}},
        {1.0f, 0.0f, false, {200, 0, 0}},
        {-0.25f, 0.75f, true, {0, 0, 200}},
        {-0.25f, 0.75f, false, {0, 0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "red z " << c.redDepth << ", blue z " << c.blueDepth
                                        << (c.redFirst ? ", red submitted first" : ", blue submitted first"));
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        if (c.redFirst) {
            AddSprite("red", {0.0f, 0.0f, c.redDepth}, {300.0f, 300.0f, 1.0f}, red, white);
            AddSprite("blue", {100.0f, 0.0f, c.blueDepth}, {300.0f, 300.0f, 1.0f}, blue, white);
        } else {
            AddSprite("blue", {100.0f, 0.0f, c.blueDepth}, {300.0f, 300.0f, 1.0f}, blue, white);
            AddSprite("red", {0.0f, 0.0f, c.redDepth}, {300.0f, 300.0f, 1.0f}, red, white);
        }
        const rendertest::FramePixels picture = DrawFrame();
        // Red spans window x 490..790 and blue 590..890, so they share 590..790. The samples at
        // 690, 540 and 840 lie in the middle of the overlap, of red alone and of blue alone.
        EXPECT_TRUE(Near(picture.Rgb(690, 360), c.front)) << "overlap";
        EXPECT_TRUE(Near(picture.Rgb(540, 360), {200, 0, 0})) << "red alone";
        EXPECT_TRUE(Near(picture.Rgb(840, 360), {0, 0, 200})) << "blue alone";
        // Without this the next case would also draw the sprites of this one. The textures are
        // loaded once above and reused.
        sprite_testing::FreeWorld();
    }
}

TEST_F(SpriteDrawingTest, TranslucentTintBlendsOverWhatIsBehind) {
    Texture* white = White();
    Texture* halfAlpha = MakeTexture("half", {{255, 255, 255, 128}});
    struct Case {
        const char* name;
        Texture* texture;
        float tintAlpha;
        Rgb expected; // over a (51, 51, 51) background with a (204, 204, 204) colour on top
    };
    // The result is top * a + background * (1 - a), where a is tint alpha times texture alpha.
    // Half tint: 204 * 0.5 + 51 * 0.5 = 127.5, so 128. Both halved: a is about 0.25, and 204 *
    // 0.25 + 51 * 0.75 gives about 89.
    const Case cases[] = {
        {"opaque", white, 1.0f, {204, 204, 204}},
        {"half-transparent tint", white, 0.5f, {128, 128, 128}},
        {"half-transparent texture", halfAlpha, 1.0f, {128, 128, 128}},
        {"both halve", halfAlpha, 0.5f, {89, 89, 89}},
        {"invisible", white, 0.0f, {51, 51, 51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddSprite("background", {0.0f, 0.0f, 0.0f}, {kWidth, kHeight, 1.0f}, white,
                  Color(0.2f, 0.2f, 0.2f, 1.0f));
        AddSprite("glass", {0.0f, 0.0f, 1.0f}, {200.0f, 200.0f, 1.0f}, c.texture,
                  Color(0.8f, 0.8f, 0.8f, c.tintAlpha));
        const rendertest::FramePixels picture = DrawFrame();
        EXPECT_TRUE(Near(picture.Rgb(640, 360), c.expected));
        sprite_testing::FreeWorld();
    }
}

TEST_F(SpriteDrawingTest, TopRowOfTheImageIsTheTopOfTheSprite) {
    Texture* stripes = MakeTexture("stripes", {{180, 0, 0, 255},
                                               {180, 0, 0, 255},
                                               {180, 0, 0, 255},
                                               {180, 0, 0, 255},
                                               {0, 0, 180, 255},
                                               {0, 0, 180, 255},
                                               {0, 0, 180, 255},
                                               {0, 0, 180, 255}});
    AddSprite("stripes", {0.0f, 0.0f, 0.0f}, {400.0f, 400.0f, 1.0f}, stripes, Color(1.0f, 1.0f, 1.0f, 1.0f));
    const rendertest::FramePixels picture = DrawFrame();
    // The sprite covers window y 160..560 and the colours meet at 360. Each image row is 50 pixels
    // tall, so both samples lie two rows away from the border, where filtering between rows cannot
    // mix the colours.
    EXPECT_TRUE(Near(picture.Rgb(640, 360 + 100), {180, 0, 0})) << "upper half";
    EXPECT_TRUE(Near(picture.Rgb(640, 360 - 100), {0, 0, 180})) << "lower half";
}

TEST_F(SpriteDrawingTest, HiddenSpriteIsNeitherSubmittedNorGivenAGizmo) {
    Sprite* sprite =
        AddSprite("box", {0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 1.0f}, White(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    DebugDraw::initDebugDraw(renderer.get());
    DebugDraw::GlobalEnable();
    struct Case {
        bool shown;
        std::size_t submitted; // the sprite, then its gizmo: a rectangle, two vectors and a circle
    };
    // The last hidden pass follows a shown one, so it also proves that neither the sprite nor its
    // gizmo lingers from the frame before.
    for (const Case& c : {Case{false, 0}, Case{true, 5}, Case{false, 0}}) {
        SCOPED_TRACE(c.shown ? "shown" : "hidden");
        sprite->SetDraw(c.shown);
        renderer->Start(nullptr);
        system.Render(*renderer);
        const std::vector<RenderInterface*>& list = renderer->GetDrawOrder().getList();
        // Fatal on purpose: front() below must not be called on an empty list.
        ASSERT_EQ(list.size(), c.submitted);
        if (c.shown) {
            EXPECT_EQ(list.front(), static_cast<RenderInterface*>(sprite));
        }
        renderer->RenderDrawList();
        DebugDraw::ClearDebugDraw();
        const rendertest::FramePixels picture = rendertest::ReadFrame(kWidth, kHeight);
        renderer->Finish();
        // The box spans window 590..690 by 310..410. This point is inside it but 20 pixels left of
        // and below the centre, where the sprite's own colour is expected even with the gizmo
        // drawn.
        EXPECT_TRUE(Near(picture.Rgb(620, 340), c.shown ? Rgb{128, 128, 128} : Rgb{0, 0, 0}));
    }
    DebugDraw::GlobalDisable();
    DebugDraw::destoryDebugDraw();
}

TEST_F(SpriteDrawingTest, ScreenTransformPlacesTheSpriteInDeviceUnits) {
    Sprite* sprite = AddSprite("label", {5000.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 1.0f}, White(),
                               Color(0.5f, 0.25f, 0.75f, 1.0f));
    // Half the window wide and tall, centred; the world transform (far off screen) is ignored.
    sprite->gameObject->AddComponent(
        new UI_Transform({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}), false);
    const rendertest::FramePixels picture = DrawFrame();
    // Device units run from -1 to 1, so a quad of size 1 covers window x 320..960 and y 180..540.
    // The second sample is 20 pixels inside the lower left corner and the third 20 pixels outside
    // the left edge. World x 5000 would have left all three black.
    EXPECT_TRUE(Near(picture.Rgb(640, 360), {128, 64, 191}));
    EXPECT_TRUE(Near(picture.Rgb(340, 200), {128, 64, 191}));
    EXPECT_TRUE(Near(picture.Rgb(300, 360), {0, 0, 0}));
}

TEST_F(SpriteDrawingTest, MeadowSceneShowsItsBackdropAndPlants) {
    // Replaces the scratch folder set in SetUp, so the scene's textures come from the demo's own
    // "Art" folder.
    AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
    // The demo's view: 16 x 9 world units (metres) across the window.
    renderer->SetWorldTransform(Matrix4x4::CreateScale(Vector3(2.0f / 16.0f, 2.0f / 9.0f, 1.0f)));
    Deserializer reader(std::string(VELMORA_SOURCE_DIR) + "/demo/Scenes/Meadow.scene");
    reader.StartArrayProperty("Top Objects");
    while (reader.NextObjectElement()) {
        auto* object = new GameObject("Untitled", nullptr, false);
        object->Load(reader);
    }
    reader.EndArrayProperty();

    const auto entries = [] {
        std::set<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
            names.insert(entry.path());
        }
        return names;
    };
    // Taken after the scene is loaded, so the comparison covers drawing and saving the picture. A
    // set makes it independent of the order in which the directory is listed.
    const std::set<std::filesystem::path> before = entries();
    const rendertest::FramePixels picture = DrawFrame();
    // The picture is kept in the test's scratch folder for a person to look at.
    const std::filesystem::path kept = art / "Meadow.png";
    // Image files begin with the top row while Rgb counts rows from the bottom, hence the flipped
    // copy.
    EXPECT_TRUE(testsupport::WriteTestImage(kept.string(), kWidth, kHeight, picture.TopRowFirst()));
    std::cout << "Meadow picture: " << kept.string() << '\n';
    EXPECT_EQ(entries(), before) << "the test wrote into the folder it runs from";
    // Two points sit 5 pixels from the upper corners and one in the upper middle. A pixel that
    // nothing covers is black and sums to 0, so a sum above 20 shows that something was drawn
    // there.
    for (const auto& [x, y] : {std::pair{5, 715}, std::pair{1275, 715}, std::pair{640, 600}}) {
        const Rgb sky = picture.Rgb(x, y);
        EXPECT_GT(sky[0] + sky[1] + sky[2], 20) << "the backdrop covers the top of the window at " << x;
    }
}

} // namespace
