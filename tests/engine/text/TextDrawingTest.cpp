// Texts drawn through the real renderer into a hidden 1280 x 720 window; pixels are read back. World
// units are window pixels, centred on the window.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/text/TextSystem.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PixelReader.h"
#include "tests/support/TestTexture.h"

#include <GL/glew.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <stb_image.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A font sheet is 256 x 256 texels, which makes 16 cells across and 16 down, one for each byte
// value from 0 to 255.
constexpr int kCell = 16;

using Rgb = std::array<int, 3>;

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 4) {
    return rendertest::RgbNear(actual, expected, tolerance);
}

// A font whose every cell is one solid colour: red for 'A', green for 'B', blue for the rest.
std::vector<std::uint8_t> SolidCellFont() {
    // Four bytes per texel in the order red, green, blue, alpha, with the rows running from the
    // top of the sheet.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(256 * 256 * 4));
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The character code is 16 times the cell row plus the cell column. Texel (20, 70)
            // lies in column 1 and row 4, which gives 65, so 'A' fills x 16 to 31 and y 64 to 79.
            const int code = (y / kCell) * 16 + x / kCell;
            std::uint8_t* p = &bytes[static_cast<std::size_t>((y * 256 + x) * 4)];
            p[0] = code == 'A' ? 255 : 0;
            p[1] = code == 'B' ? 255 : 0;
            p[2] = code != 'A' && code != 'B' ? 255 : 0;
            // Alpha is full across the whole cell, so a glyph draws as a filled square and a
            // single pixel is enough to tell which letter is there and where it ends.
            p[3] = 255;
        }
    }
    return bytes;
}

// Fixture that keeps a renderer, the shared text defaults and a text system alive around each
// test. Tests add texts with AddText, give them a font if the default one will not do, and read
// the window back through DrawFrame.
class TextDrawingTest : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        // A fatal failure inside the base set-up only returns from that function, so it has to be
        // checked here before anything is built on the context.
        if (HasFatalFailure()) {
            return;
        }
        Engine::ResetForTesting();
        // The demo folder becomes the root for assets, so a text that is given no font of its own
        // draws with the demo's font.
        AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
        shaders = std::make_unique<ShaderManager>();
        renderer = std::make_unique<Renderer>();
        renderer->init(kWidth, kHeight);
        renderer->initFrameBufferRendering();
        // Scales window pixels to device units: x 640 times 2 / 1280 is 1, the right edge, and y
        // 360 times 2 / 720 is 1, the top edge. The factor for z is 1, so depth passes through
        // unchanged.
        renderer->SetWorldTransform(Matrix4x4::CreateScale(Vector3(2.0f / kWidth, 2.0f / kHeight, 1.0f)));
        Text::SetupDefaults();
        system.Initialize();
        // The Texture on the next line is built on the name of this one, so the TestTexture has to
        // outlive it. TearDown resets the two in that order.
        solidTexture = std::make_unique<TestTexture>(256, 256, SolidCellFont());
        solidFont = std::make_unique<Texture>(solidTexture->Name(), 256, 256);
        // Set last, so that TearDown only undoes a set-up that ran to its end.
        ready = true;
    }

    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp failed fatally. The pointers may then still be
        // null, and there is nothing here to undo.
        if (!ready) {
            return;
        }
        // The texts go first, followed by a scrubber update to process their removal, while the
        // text system, the renderer and the fonts they point to still exist.
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        system.Shutdown();
        Engine::ResetForTesting();
        Text::DeleteDefaults();
        // From here on the order is the reverse of SetUp: the font before the texture it names,
        // the renderer before the shader manager.
        solidFont.reset();
        solidTexture.reset();
        renderer.reset();
        shaders.reset();
    }

    // Builds a top-level object holding a Text and returns that Text; tests reach the object
    // through its gameObject. For a screen text the same position and scale also go into a
    // UI_Transform, where they count in device units instead of pixels. No font is set, so the
    // text keeps the default one until the test calls SetTexture.
    Text* AddText(const std::string& string, Vector3 position, float scale, Color color,
                  bool screen = false) {
        auto* object = new GameObject("label", nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition(position);
        // z stays 1: the quad's depth must stay inside the clip volume.
        object->components.GetComponent<Transform>()->SetScale(Vector3(scale, scale, 1.0f));
        if (screen) {
            object->AddComponent(new UI_Transform(position, Vector3(scale, scale, 1.0f), Vector3()), false);
        }
        auto* text = new Text(string);
        // A Text starts with alpha 0 and would draw nothing, so the colour is set for each label,
        // even where a test passes that same default on purpose.
        text->SetColor(color);
        object->AddComponent(text, false);
        return text;
    }

    // Draws one frame and returns its pixels. The texts are drawn after the renderer's own draw
    // list, and the read has to come after both and before Finish closes the frame. Pixel rows in
    // the result count upwards from the bottom of the window.
    rendertest::FramePixels DrawFrame() {
        renderer->Start(nullptr);
        renderer->RenderDrawList();
        system.Render(renderer.get());
        rendertest::FramePixels picture = rendertest::ReadFrame(kWidth, kHeight);
        renderer->Finish();
        return picture;
    }

    std::unique_ptr<ShaderManager> shaders;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TestTexture> solidTexture;
    std::unique_ptr<Texture> solidFont;
    TextSystem system;
    // True once SetUp has completed; TearDown does nothing without it.
    bool ready = false;
};

TEST_F(TextDrawingTest, WorldTextPutsOneGlyphCellPerCharacterEdgeToEdge) {
    // Scale 20: each glyph is 40 pixels wide, glyph 0 centred on the owner at (0, 0).
    Text* text = AddText("AB", {0.0f, 0.0f, 0.0f}, 20.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // With solid cells the colour alone names the letter, so the checks below do not depend on the
    // shape of a glyph.
    text->SetTexture(solidFont.get());
    const rendertest::FramePixels picture = DrawFrame();
    EXPECT_TRUE(Near(picture.Rgb(640, 360), {255, 0, 0})) << "glyph 0 centred on the owner";
    // The samples lie 3 pixels to either side of an edge. Glyph 0 covers x 620 to 660, so 623 is
    // red and 617 is black. Glyph 1 covers 660 to 700, so 697 is green and 703 is black. A wrong
    // size or a gap between the glyphs shows up in one of them.
    EXPECT_TRUE(Near(picture.Rgb(640 - 17, 360), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.Rgb(640 + 40, 360), {0, 255, 0})) << "glyph 1 centred 2 x scale further";
    EXPECT_TRUE(Near(picture.Rgb(640 + 57, 360), {0, 255, 0}));
    EXPECT_TRUE(Near(picture.Rgb(640 - 23, 360), {0, 0, 0})) << "nothing left of glyph 0";
    EXPECT_TRUE(Near(picture.Rgb(640 + 63, 360), {0, 0, 0})) << "nothing right of glyph 1";
    EXPECT_TRUE(Near(picture.Rgb(640, 360 + 23), {0, 0, 0})) << "glyphs are square";
}

TEST_F(TextDrawingTest, ScreenTextLaysItsGlyphsEdgeToEdgeInItsOwnFrame) {
    // Scale 0.1 in device units: each glyph is 0.2 wide (128 pixels), glyph 1 centred 0.2 to the right, and
    // rotating the object turns the whole row.
    struct Case {
        const char* name;
        float rotation;
        // Window pixel on which the centre of the second glyph must land.
        std::array<int, 2> glyphOne;
    };
    // The step of 0.2 device units is 0.2 x 640 = 128 pixels along x, but 0.2 x 360 = 72 pixels
    // along y. A quarter turn moves the second glyph from the right of the owner to above it,
    // hence 360 + 72.
    const Case cases[] = {{"unrotated", 0.0f, {640 + 128, 360}},
                          {"turned a quarter", 1.5707964f, {640, 360 + 72}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* text = AddText("AB", {0.0f, 0.0f, 0.0f}, 0.1f, Color(1.0f, 1.0f, 1.0f, 1.0f), true);
        // The rotation goes to the UI_Transform, not to the Transform that the object also has.
        text->gameObject->components.GetComponent<UI_Transform>()->SetRotation(c.rotation);
        text->SetTexture(solidFont.get());
        const rendertest::FramePixels picture = DrawFrame();
        EXPECT_TRUE(Near(picture.Rgb(640, 360), {255, 0, 0})) << "glyph 0 on the owner";
        EXPECT_TRUE(Near(picture.Rgb(c.glyphOne[0], c.glyphOne[1]), {0, 255, 0})) << "glyph 1";
        // Without the removal and the scrubber update the text of this case would still be drawn
        // in the frame of the next one.
        GameObject::Destroy(text->gameObject);
        Engine::GetScrubber().OnUpdate();
    }
}

TEST_F(TextDrawingTest, TextsThatShowNothing) {
    struct Case {
        const char* name;
        std::string string;
        Color color;
    };
    const Case cases[] = {
        {"empty text", "", Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {"colour never set: alpha 0", "AB", Color()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* text = AddText(c.string, {0.0f, 0.0f, 0.0f}, 20.0f, c.color);
        // The solid font would turn the centre pixel red for "AB", so black there means that the
        // text really drew nothing.
        text->SetTexture(solidFont.get());
        const rendertest::FramePixels picture = DrawFrame();
        EXPECT_TRUE(Near(picture.Rgb(640, 360), {0, 0, 0}));
        GameObject::Destroy(text->gameObject);
        Engine::GetScrubber().OnUpdate();
    }
}

TEST_F(TextDrawingTest, TextsDrawOnlyWhileTheSharedQuadAndProgramExist) {
    // One text lives through both halves of the test, which shows that a text need not be made
    // again after the defaults were deleted and set up anew.
    Text* text = AddText("A", {0.0f, 0.0f, 0.0f}, 20.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    text->SetTexture(solidFont.get());
    Text::DeleteDefaults();
    EXPECT_TRUE(Near(DrawFrame().Rgb(640, 360), {0, 0, 0})) << "after tear-down";
    Text::SetupDefaults();
    Text::SetupDefaults(); // a second set-up keeps what the first made
    EXPECT_TRUE(Near(DrawFrame().Rgb(640, 360), {255, 0, 0})) << "after set-up again";
}

// The 5 x 7 dot pattern of a glyph: `ink(column, row)` for each dot of the design.
template <typename Ink> std::string DotPattern(Ink ink) {
    // The result is 35 characters, row by row from the top, so two glyphs compare equal only if
    // every dot agrees.
    std::string pattern;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            pattern += ink(column, row) ? '#' : '.';
        }
    }
    return pattern;
}

TEST_F(TextDrawingTest, AStringDrawnWithTheDemoFontReadsBack) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::string fontPath = std::string(VELMORA_SOURCE_DIR) + "/demo/Art/Test_Font.png";
    // The last argument asks for four channels whatever the file holds, so the stride of 4 and the
    // alpha at offset 3 used below always apply.
    stbi_uc* font = stbi_load(fontPath.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(font, nullptr) << fontPath;
    // The indexing below has the width of 256 built in, so a sheet of another size must stop the
    // test here.
    ASSERT_EQ(width, 256);
    ASSERT_EQ(height, 256);
    // Dots are 2 x 2 texels from texel (3, 1) of a cell; a dot's centre texel is (4 + 2c, 2 + 2r).
    std::vector<std::string> reference(128);
    // Only the printable codes 32 to 126 get a pattern; the entries below and above stay empty
    // strings.
    for (int code = ' '; code <= '~'; ++code) {
        const int cellX = (code % 16) * kCell;
        const int cellY = (code / 16) * kCell;
        reference[static_cast<std::size_t>(code)] = DotPattern([&](int c, int r) {
            // The ink is in the alpha channel. For 'H', code 72, the cell starts at texel (128,
            // 64), so dot (0, 0) is read at texel (132, 66).
            return font[((cellY + 2 + 2 * r) * 256 + cellX + 4 + 2 * c) * 4 + 3] > 128;
        });
    }
    // The patterns are strings of their own, so the image is not needed any longer.
    stbi_image_free(font);

    const std::string written = "Lanthory 42!~";
    // Scale 16: a glyph is 32 pixels, a texel 2 pixels. Glyph 0's left edge at x -316, top at y 116.
    AddText(written, {-300.0f, 100.0f, 0.0f}, 16.0f, Color(1.0f, 0.8f, 0.2f, 1.0f));
    const rendertest::FramePixels picture = DrawFrame();
    std::string read;
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Glyph 0 starts at column 324, and each further glyph starts 32 pixels to the right.
        const int left = 640 - 316 + 32 * static_cast<int>(i);
        const int top = 360 + 116;
        const std::string pattern = DotPattern([&](int c, int r) {
            // Texel offsets are doubled, and since window rows count upwards the dot row is
            // subtracted from the top edge. The extra 1 steps onto the pixel row below that edge.
            // Dot (0, 0) of the first glyph is read at (332, 471), inside texel (4, 2) of its
            // cell.
            const Rgb pixel = picture.Rgb(left + 8 + 4 * c, top - (4 + 4 * r) - 1);
            // Red is 255 in the text colour and 0 in the background, so this one channel separates
            // ink from blank.
            return pixel[0] > 128;
        });
        // Stands for a glyph that matches no pattern, so a failed comparison shows which character
        // was misread.
        char match = '_';
        for (int code = ' '; code <= '~'; ++code) {
            if (reference[static_cast<std::size_t>(code)] == pattern) {
                match = static_cast<char>(code);
                break;
            }
        }
        read += match;
    }
    EXPECT_EQ(read, written);
    // This is the top left dot of the 'L'. Green 0.8 x 255 is 204 and blue 0.2 x 255 is 51.
    EXPECT_TRUE(Near(picture.Rgb(640 - 316 + 8, 476 - 5), {255, 204, 51})) << "ink of 'L' in the text colour";
}

TEST_F(TextDrawingTest, EveryAsciiCodeDrawsItsOwnCellAndHigherBytesTheReplacementGlyph) {
    // Each cell one colour that names its code: red from the column, green from the row.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(256 * 256 * 4));
    // 'A', code 65, is in column 1 and row 4 and becomes (24, 72, 128). Neighbouring cells differ
    // by 16 in a channel, well beyond the tolerance of 4, and the constant blue keeps even cell 0
    // apart from the black background.
    const auto cellColor = [](int code) { return Rgb{(code % 16) * 16 + 8, (code / 16) * 16 + 8, 128}; };
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const Rgb color = cellColor((y / kCell) * 16 + x / kCell);
            std::uint8_t* p = &bytes[static_cast<std::size_t>((y * 256 + x) * 4)];
            p[0] = static_cast<std::uint8_t>(color[0]);
            p[1] = static_cast<std::uint8_t>(color[1]);
            p[2] = static_cast<std::uint8_t>(color[2]);
            p[3] = 255;
        }
    }
    TestTexture codedTexture(256, 256, bytes);
    Texture codedFont(codedTexture.Name(), 256, 256);
    struct Case {
        unsigned char byte;
        // The cell whose colour is expected: the byte itself up to 127, and the cell of '?' above
        // that.
        int cell;
    };
    // Control codes, the printable edges, DEL, and the two bytes of a UTF-8 e-acute.
    const Case cases[] = {{0, 0},     {1, 1},     {9, 9},     {10, 10},    {31, 31},    {' ', ' '},
                          {'A', 'A'}, {'~', '~'}, {127, 127}, {0xC3, '?'}, {0xA9, '?'}, {0xFF, '?'}};
    std::string string;
    for (const Case& c : cases) {
        // Appending one char at a time keeps the zero byte. It comes first, so a text that ended
        // at a null character would draw nothing and fail on the first case.
        string += static_cast<char>(c.byte);
    }
    // Scale 10: glyph i is 20 pixels wide, centred on x = 640 - 300 + 20 i.
    Text* text = AddText(string, {-300.0f, 0.0f, 0.0f}, 10.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    text->SetTexture(&codedFont);
    const rendertest::FramePixels picture = DrawFrame();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("byte " + std::to_string(cases[i].byte));
        // The centres run from x 340 for the first byte to x 560 for the twelfth.
        EXPECT_TRUE(Near(picture.Rgb(640 - 300 + 20 * static_cast<int>(i), 360), cellColor(cases[i].cell)));
    }
}

TEST_F(TextDrawingTest, ControlCodesAndDeleteDrawBlankWithTheDemoFont) {
    // Between two dots ("." has ink at its cell's lower middle), codes whose demo-font cells are empty.
    const std::string blank = std::string("\x01\x09\x1f\x7f", 4) + std::string(1, '\0');
    AddText("." + blank + ".", {-300.0f, 100.0f, 0.0f}, 16.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    const rendertest::FramePixels picture = DrawFrame();
    int inked = 0;
    // Glyph i spans window x 324 + 32 i .. 356 + 32 i and y 444 .. 476.
    for (int glyph = 1; glyph <= static_cast<int>(blank.size()); ++glyph) {
        for (int y = 444; y < 476; ++y) {
            for (int x = 324 + 32 * glyph; x < 356 + 32 * glyph; ++x) {
                // The threshold is lower than the one used to read glyphs back, so that faint ink
                // counts as well.
                inked += picture.Rgb(x, y)[0] > 64 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(inked, 0) << "a control code or DEL drew ink";
    // An empty frame would pass the check above, so the first glyph is searched for ink too.
    int dots = 0;
    for (int y = 444; y < 476; ++y) {
        for (int x = 324; x < 356; ++x) {
            dots += picture.Rgb(x, y)[0] > 64 ? 1 : 0;
        }
    }
    EXPECT_GT(dots, 0) << "the first dot is drawn, so the frame holds the text";
}

TEST_F(TextDrawingTest, AnOverLongTextDrawsItsFirst1024CharactersOnly) {
    // One-pixel glyphs: glyph i covers window column 40 + i of row 360.
    Text* text = AddText(std::string(1100, 'A'), {-599.5f, 0.5f, 0.0f}, 0.5f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    text->SetTexture(solidFont.get());
    const rendertest::FramePixels picture = DrawFrame();
    EXPECT_TRUE(Near(picture.Rgb(40, 360), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.Rgb(40 + 1023, 360), {255, 0, 0})) << "the last drawn glyph";
    EXPECT_TRUE(Near(picture.Rgb(40 + 1024, 360), {0, 0, 0})) << "the rest is not drawn";
}

TEST_F(TextDrawingTest, AFontThatIsNotWholeCellsGivesWayToTheDefaultFont) {
    // Each byte is 255, so the image is opaque white like the text. The checks therefore tell the
    // two fonts apart by shape, not by colour.
    const std::vector<std::uint8_t> magenta(static_cast<std::size_t>(100 * 100 * 4), 255);
    // 100 texels are 6.25 cells of 16, so the sheet cannot be cut into whole cells.
    TestTexture odd(100, 100, magenta);
    Texture oddFont(odd.Name(), 100, 100);
    Text* text = AddText("HH", {0.0f, 0.0f, 0.0f}, 16.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
    text->SetTexture(&oddFont);
    const rendertest::FramePixels picture = DrawFrame();
    // The left stroke of the demo font's "H": dot column 0, rows 0 to 6, 8 pixels in from the quad's left.
    EXPECT_TRUE(Near(picture.Rgb(640 - 16 + 8, 360), {255, 255, 255})) << "drawn with the default font";
    // Glyph 0 reaches up to y 376, so row 374 lies in the top texel row of the cell, above the
    // first dot. The demo font is blank there, whereas the odd image would fill it with white.
    EXPECT_TRUE(Near(picture.Rgb(640, 360 + 14), {0, 0, 0})) << "not with the odd image";
    // The font is a local that is gone before TearDown destroys the text, so the text lets go of
    // it here.
    text->SetTexture(nullptr);
}

} // namespace
