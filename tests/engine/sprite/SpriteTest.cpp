/*
 * Checks single sprites without a renderer: how they are built, copied and aligned, where their
 * transform and depth come from, and how texture name and tint pass through a JSON record. Records
 * go through real files, written by a Serializer or as plain text and read back by a Deserializer.
 * Sprites attached to an object are freed with it in TearDown, while those on the stack have no
 * owner. Tests that compare loaded textures first set the asset loader's base path.
 */
#include "engine/sprite/Sprite.h"

#include "engine/objects/ComponentBuilder.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "engine/transform/UI_Transform.h"
#include "graphics/render/Colors.h"
#include "graphics/render/Texture.h"
#include "tests/engine/sprite/SpriteFixture.h"
#include "tests/support/ScratchFolder.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { sprite_testing::ResetWorld(); }
    void TearDown() override {
        sprite_testing::FreeWorld();
        // Clears the engine's shared state again, so that textures cached under this test's base
        // path do not reach the next one.
        Engine::ResetForTesting();
    }

    // Writes `text` as the record file and returns a reader on it.
    std::unique_ptr<Deserializer> Record(const std::string& text) {
        const testsupport::ScratchFolder scratch("record");
        const std::filesystem::path file = scratch.Path() / "sprite.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the Deserializer opens it.
        std::ofstream(file) << text;
        return std::make_unique<Deserializer>(file.string());
    }
};

// Maps a point of the quad's own z = 0 plane. The fourth coordinate is 1, so the matrix's
// translation counts.
Vector3 Apply(const Matrix4x4& m, float x, float y) {
    const Eigen::Vector4f p = m * Eigen::Vector4f(x, y, 0.0f, 1.0f);
    return {p.x(), p.y(), p.z()};
}

TEST_F(SpriteTest, FactoryBuildsSpriteFromRecordName) {
    auto reader = Record("{}");
    // Some compilers, MSVC among them, put "class " in front of the name that typeid gives, so a
    // record may carry either spelling.
    for (const std::string name : {"Sprite", "class Sprite"}) {
        std::unique_ptr<Component> built(ComponentBuilder::Instance().BuildComponent(name, *reader));
        ASSERT_NE(built, nullptr) << name;
        EXPECT_EQ(built->Type(), Sprite::GetType()) << name;
        auto* sprite = static_cast<Sprite*>(built.get());
        // An empty record must leave the defaults: visible, white and without a texture.
        EXPECT_TRUE(sprite->DoDraw());
        EXPECT_EQ(sprite->GetColor(), Colors::White());
        EXPECT_EQ(sprite->GetTexture(), nullptr);
    }
}

TEST_F(SpriteTest, SpritesAreSixteenByteAligned) {
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i) {
        sprites.emplace_back(new Sprite());
        // Clone allocates on its own path, so it is checked beside plain new. All sixteen sprites
        // stay alive until the loop below, which gives sixteen different addresses and makes a
        // lucky alignment unlikely.
        sprites.emplace_back(static_cast<Sprite*>(sprites.front()->Clone()));
    }
    for (const auto& sprite : sprites) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sprite.get()) % 16, 0u);
    }
}

// Where the sprite's unit-square corner (1, 1) of the default quad lands, for each kind of owner.
TEST_F(SpriteTest, TransformComesFromScreenTransformFirstThenWorldTransform) {
    struct Case {
        const char* name;
        bool world;
        bool screen;
        Vector3 expectedCorner;
        eTransformType expectedType;
        float expectedDepth;
    };
    // The corner lands half a scale away from the position. World: 10 + 0.5 * 4 = 12 and 20 + 0.5
    // * 6 = 23. Screen: 1 + 0.5 * 1 = 1.5 and 1 + 0.5 * 0.5 = 1.25. With no transform the square
    // is centred on the origin, so the corner is (0.5, 0.5).
    const Case cases[] = {
        {"world only", true, false, {12.0f, 23.0f, 3.0f}, TRANSFORM_WORLD, 3.0f},
        // Screen space is drawn flat: its z only orders the drawing.
        {"screen only", false, true, {1.5f, 1.25f, 0.0f}, TRANSFORM_SCREEN, 7.0f},
        {"both: screen wins", true, true, {1.5f, 1.25f, 0.0f}, TRANSFORM_SCREEN, 7.0f},
        {"neither: unit square at the origin", false, false, {0.5f, 0.5f, 0.0f}, TRANSFORM_WORLD, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* owner = new GameObject("owner", nullptr, false);
        Transform* transform = owner->components.GetComponent<Transform>();
        ASSERT_NE(transform, nullptr);
        if (c.world) {
            transform->SetPosition({10.0f, 20.0f, 3.0f});
            transform->SetScale({4.0f, 6.0f, 1.0f});
        } else {
            // A new object already carries a Transform, so the cases without one must take it out.
            // Remove does not free it: the link to the owner is cut and the scrubber takes it
            // over, to be freed at its next update.
            owner->components.Remove(transform);
            transform->SetGameObject(nullptr);
            Engine::GetScrubber().Add(transform);
        }
        if (c.screen) {
            owner->AddComponent(new UI_Transform({1.0f, 1.0f, 7.0f}, {1.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.0f}),
                                false);
        }
        auto* sprite = new Sprite();
        // No case expects this type, so a match below proves that the sprite set it from its
        // owner.
        sprite->SetTransformType(TRANSFORM_DEVICE);
        owner->AddComponent(sprite, false);

        // Must come before the type check, because GetTransform is what sets the transform type.
        const Vector3 corner = Apply(sprite->GetTransform(), 1.0f, 1.0f);
        EXPECT_NEAR(corner.x, c.expectedCorner.x, 1e-5f);
        EXPECT_NEAR(corner.y, c.expectedCorner.y, 1e-5f);
        EXPECT_NEAR(corner.z, c.expectedCorner.z, 1e-5f);
        EXPECT_EQ(sprite->GetTransformType(), c.expectedType);
        EXPECT_FLOAT_EQ(sprite->getDrawValue(), c.expectedDepth);
    }
}

TEST_F(SpriteTest, DepthFollowsTheOwnersGlobalPosition) {
    auto* parent = new GameObject("parent", nullptr, false);
    auto* child = new GameObject("child", parent, false);
    parent->SetChild(child);
    parent->components.GetComponent<Transform>()->SetPosition({0.0f, 0.0f, 2.0f});
    child->components.GetComponent<Transform>()->SetPosition({5.0f, 0.0f, 0.5f});
    auto* sprite = new Sprite();
    child->AddComponent(sprite, false);

    // The parent's z is added to the child's: 2 + 0.5 = 2.5, and after the move 2 - 4 = -2. The
    // sprite was not submitted for drawing, so each call reads the owner anew.
    EXPECT_FLOAT_EQ(sprite->getDrawValue(), 2.5f);
    child->components.GetComponent<Transform>()->SetPosition({5.0f, 0.0f, -4.0f});
    EXPECT_FLOAT_EQ(sprite->getDrawValue(), -2.0f);
}

TEST_F(SpriteTest, CopyIsVisibleWithFreshTextureTransformAndNoOwner) {
    auto* owner = new GameObject("owner", nullptr, false);
    auto* source = new Sprite();
    owner->AddComponent(source, false);
    Texture texture("missing-on-purpose.png");
    source->SetTexture(&texture);
    // Every value set here differs from the default, so the checks below can tell what was copied
    // from what was reset.
    source->SetColor(Color(0.25f, 0.5f, 0.75f, 0.4f));
    source->SetDraw(false);
    source->GetUVTransform().setPos({0.5f, 0.25f});
    source->GetTransform(); // sets the transform type from the owner

    Sprite copy(*source);
    std::unique_ptr<Sprite> clone(static_cast<Sprite*>(source->Clone()));
    // The copy constructor and Clone must agree. Texture, tint, mesh and shader are taken over,
    // the first and the last two as the same objects, while visibility, texture transform and
    // owner start afresh.
    for (Sprite* made : {&copy, clone.get()}) {
        EXPECT_TRUE(made->DoDraw());
        EXPECT_TRUE(made->GetTextureTransform().isIdentity());
        EXPECT_EQ(made->GetTexture(), &texture);
        EXPECT_EQ(made->GetColor(), Color(0.25f, 0.5f, 0.75f, 0.4f));
        EXPECT_EQ(&made->GetMesh(), &source->GetMesh());
        EXPECT_EQ(&made->GetShader(), &source->GetShader());
        EXPECT_EQ(made->gameObject, nullptr);
    }
    // The texture is a local that dies at the end of this test, but the source sprite lives until
    // TearDown, so its pointer is cleared first.
    source->SetTexture(nullptr);
}

TEST_F(SpriteTest, SaveWritesTheTexturesFileNameAndTint) {
    struct Case {
        const char* path; // null: no texture
        const char* saved;
    };
    // The name is cut after the last forward slash only. A backslash is an ordinary character, so
    // the third path is saved whole, while "mixed\dir/leaf.png" still loses everything up to the
    // slash.
    const Case cases[] = {
        {"project/Art/plants/fern.png", "fern.png"},
        {"fern.png", "fern.png"},
        {"C:\\trunk\\Art\\fern.png", "C:\\trunk\\Art\\fern.png"},
        {"mixed\\dir/leaf.png", "leaf.png"},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path == nullptr ? "no texture" : c.path);
        std::unique_ptr<Texture> texture(c.path == nullptr ? nullptr : new Texture(c.path));
        Sprite sprite;
        sprite.SetTexture(texture.get());
        sprite.SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
        const testsupport::ScratchFolder scratch("save");
        const std::filesystem::path file = scratch.Path() / "sprite.json";
        {
            // The inner block ends the writer's life before the file is opened for reading.
            Serializer writer(file.string());
            sprite.Save(writer);
            writer.Finalize();
        }
        Deserializer reader(file.string());
        EXPECT_EQ(reader.GetStringProperty("Texture FileName"), c.saved);
        // The record holds doubles. A float widened to double and narrowed again is unchanged, so
        // exact equality is right even for 0.1f.
        EXPECT_EQ(static_cast<float>(reader.GetDoubleProperty("Red")), 0.1f);
        EXPECT_EQ(static_cast<float>(reader.GetDoubleProperty("Green")), 0.2f);
        EXPECT_EQ(static_cast<float>(reader.GetDoubleProperty("Blue")), 0.3f);
        EXPECT_EQ(static_cast<float>(reader.GetDoubleProperty("Alpha")), 0.4f);
    }
}

// A saved scene must read back the same images: a name with folders inside "Art" (or a dot in a folder's
// name, which keeps the reader from adding ".png") is written as it was read, not cut to its last part.
TEST_F(SpriteTest, SaveWritesTheNameTheTextureWasLoadedBy) {
    const testsupport::ScratchFolder scratch("project");
    AssetLoader::Instance().SetBasePath(scratch.Path().string());
    // Cutting "plants/fern.png" to "fern.png" would make the second read look in "Art" itself
    // instead of "Art/plants". These names came through Load, unlike the bare paths in the test
    // above, and so are kept whole.
    for (const char* name : {"fern", "plants/fern.png", "old.art/fern"}) {
        SCOPED_TRACE(name);
        Sprite sprite;
        sprite.Load(*Record(std::string(R"({"Texture FileName": ")") + name + R"("})"));
        const std::filesystem::path file = scratch.Path() / "sprite.json";
        {
            Serializer writer(file.string());
            sprite.Save(writer);
            writer.Finalize();
        }
        Deserializer reader(file.string());
        Sprite reread;
        reread.Load(reader);
        ASSERT_NE(reread.GetTexture(), nullptr);
        // Compares full paths, since two different names in the record would only matter if they
        // led to different files.
        EXPECT_EQ(reread.GetTexture()->GetPath(), sprite.GetTexture()->GetPath());
    }
}

TEST_F(SpriteTest, LoadTakesTheTextureFromTheArtFolderThroughTheCache) {
    const testsupport::ScratchFolder scratch("project");
    const std::filesystem::path base = scratch.Path();
    AssetLoader::Instance().SetBasePath(base.string());
    auto reader =
        Record(R"({"Texture FileName": "fern", "Red": 0.5, "Green": 0.25, "Blue": 1, "Alpha": 0.75})");
    Sprite first;
    Sprite second;
    // Both sprites read the same record from one reader, so reading a property must not use it up.
    first.Load(*reader);
    second.Load(*reader);

    // The test puts no image in the folder, so Load has to give a texture with its path set even
    // when there is no file behind it.
    ASSERT_NE(first.GetTexture(), nullptr);
    EXPECT_EQ(first.GetTexture(), second.GetTexture());
    // A direct load with the same name and folder must hit the same cache entry, not make a second
    // texture.
    EXPECT_EQ(first.GetTexture(), AssetLoader::Load<Texture>("fern", "Art"));
    EXPECT_EQ(first.GetTexture()->GetPath(), base.string() + "/Art/fern.png");
    EXPECT_EQ(first.GetColor(), Color(0.5f, 0.25f, 1.0f, 0.75f));
}

TEST_F(SpriteTest, MissingNegativeOrOutOfRangeTintFallsBackToWhitePerComponent) {
    struct Case {
        const char* record;
        Color expected;
    };
    // Each component is judged alone. Missing, negative, non-numeric or too large for a float
    // gives 1, so a red of -1 or "0.5" reads as 1. Zero is a proper value and is kept, and so is
    // 2: there is no upper limit at 1.
    const Case cases[] = {
        {R"({"Texture FileName": "a.png", "Red": 0.5, "Green": 0.25, "Blue": 0.125})",
         Color(0.5f, 0.25f, 0.125f, 1)},
        {R"({"Texture FileName": "a.png", "Alpha": 0.5})", Color(1, 1, 1, 0.5f)},
        {R"({"Texture FileName": "a.png", "Red": -1, "Green": 0, "Blue": 0, "Alpha": 0})", Color(1, 0, 0, 0)},
        {R"({"Texture FileName": "a.png", "Red": "0.5", "Green": 2, "Blue": 0, "Alpha": 1})",
         Color(1, 2, 0, 1)},
        // Beyond float range: no colour, like a missing value.
        {R"({"Texture FileName": "a.png", "Red": 1e300, "Green": -1e300, "Blue": 1e39, "Alpha": 0.5})",
         Color(1, 1, 1, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto reader = Record(c.record);
        Sprite sprite;
        sprite.Load(*reader);
        EXPECT_EQ(sprite.GetColor(), c.expected);
    }
}

TEST_F(SpriteTest, RecordWithoutFileNameLeavesTheSpriteUntextured) {
    auto reader = Record(R"({"Red": 1, "Green": 1, "Blue": 1, "Alpha": 1})");
    Sprite sprite;
    sprite.Load(*reader);
    // Without a name no load is attempted in the sprite's favour: the pointer stays null although
    // the tint is complete.
    EXPECT_EQ(sprite.GetTexture(), nullptr);
}

TEST_F(SpriteTest, SaveThenLoadRestoresTheRecord) {
    const testsupport::ScratchFolder scratch("project");
    const std::filesystem::path base = scratch.Path();
    AssetLoader::Instance().SetBasePath(base.string());
    Sprite original;
    original.SetTexture(AssetLoader::Load<Texture>("moss.png", "Art"));
    original.SetColor(Color(0.3f, 0.6f, 0.9f, 0.5f));
    const std::filesystem::path file = base / "sprite.json";
    {
        Serializer writer(file.string());
        original.Save(writer);
        writer.Finalize();
    }
    Deserializer reader(file.string());
    Sprite restored;
    restored.Load(reader);
    // Pointer equality holds because the saved name leads back to the cached texture; a name
    // changed on the way would load another one.
    EXPECT_EQ(restored.GetTexture(), original.GetTexture());
    EXPECT_EQ(restored.GetColor(), original.GetColor());
}

} // namespace
