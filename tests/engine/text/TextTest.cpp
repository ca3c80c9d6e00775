// Text records and string operations, without a window.
#include "engine/text/Text.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "graphics/render/Texture.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Resets the engine before and after each test, and points the asset loader at the demo folder so
// that the default font can be found.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTesting();
        AssetLoader::Instance().SetBasePath(std::string(VELMORA_SOURCE_DIR) + "/demo");
    }
    void TearDown() override { Engine::ResetForTesting(); }

    // Has to stay declared before the folder path, which is initialised from it.
    const testsupport::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.Path();
};

TEST_F(TextTest, CopiesAndConcatenationKeepOnlyTheTextAndTakeTheDefaultFont) {
    Text original("Score ");
    original.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(original.GetTexture(), nullptr);
    EXPECT_EQ(original.GetTexture()->GetWidth(), 256) << "the demo's font";
    const Text sum = original + "12";
    EXPECT_EQ(sum.GetText(), "Score 12");
    // The original is opaque red, so alpha 0 shows that the colour was not copied. A sum has to be
    // given a colour before it can be seen.
    EXPECT_EQ(sum.GetColor().Alpha(), 0.0f) << "a copy has the default colour";
    EXPECT_EQ(sum.GetTexture(), original.GetTexture());
    EXPECT_EQ(original.GetText(), "Score ");
    (original += "3") += "4";
    // The chained += only reaches "34" if the operator returns the text itself; a returned copy
    // would have left "Score 3".
    EXPECT_EQ(original.GetText(), "Score 34");
    Component* clone = original.Clone();
    EXPECT_EQ(static_cast<Text*>(clone)->GetText(), "Score 34");
    EXPECT_EQ(clone->gameObject, nullptr);
    // The caller owns what Clone returns, and this clone was never attached to an object.
    delete clone;
}

TEST_F(TextTest, RecordRoundTripWritesTheFontOnlyWhenThereIsOne) {
    struct Case {
        const char* name;
        bool withFont;
    };
    for (const Case& c : {Case{"with font", true}, Case{"without font", false}}) {
        SCOPED_TRACE(c.name);
        // A Text made without a string has no font, unlike one made from a string, so the second
        // case really saves without one.
        Text original;
        original.SetText("Hello");
        original.SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
        if (c.withFont) {
            original.SetTexture(AssetLoader::Load<Texture>("Test_Font.png", "Art"));
        }
        const std::string file = (folder / (std::string(c.name) + ".json")).string();
        {
            Serializer writer(file);
            original.Save(writer);
            // The writer is finalized and goes out of scope before the reader opens the same file.
            writer.Finalize();
        }
        Deserializer reader(file);
        EXPECT_EQ(reader.GetStringProperty("FileName"), c.withFont ? "Test_Font.png" : "");
        Text loaded;
        loaded.Load(reader);
        EXPECT_EQ(loaded.GetText(), "Hello");
        EXPECT_EQ(loaded.GetTexture() != nullptr, c.withFont);
        const Color color = loaded.GetColor();
        EXPECT_FLOAT_EQ(color.Red(), 0.1f);
        EXPECT_FLOAT_EQ(color.Green(), 0.2f);
        EXPECT_FLOAT_EQ(color.Blue(), 0.3f);
        EXPECT_FLOAT_EQ(color.Alpha(), 0.4f);
    }
    Deserializer none("");
    // The type is looked up under its name with "class " in front, and the component returned
    // belongs to the caller.
    Component* built = ComponentBuilder::Instance().BuildComponent("class Text", none);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Type(), Text::GetType());
    delete built;
}

} // namespace
