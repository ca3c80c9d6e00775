// The demo project's first scene: every sprite it names has its image in the project's "Art" folder and
// lies in the depth band that the world matrix keeps inside the clip volume.
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteSystem.h"
#include "engine/transform/Transform.h"
#include "graphics/render/Texture.h"
#include "tests/engine/sprite/SpriteFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kProject = std::string(VELMORA_SOURCE_DIR) + "/demo";

class MeadowSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprite_testing::ResetWorld();
        AssetLoader::Instance().SetBasePath(kProject);
        system.Initialize();
    }
    void TearDown() override {
        sprite_testing::FreeWorld();
        system.Shutdown();
        Engine::ResetForTesting();
    }

    // Reads every top-level object of the scene record, as the scene does one per frame.
    void LoadScene(const std::string& path) {
        Deserializer reader(path);
        ASSERT_TRUE(reader.IsValid()) << path;
        reader.StartArrayProperty("Top Objects");
        while (reader.NextObjectElement()) {
            auto* object = new GameObject("Untitled", nullptr, false);
            object->Load(reader);
        }
        reader.EndArrayProperty();
    }

    SpriteSystem system;
};

TEST_F(MeadowSceneTest, EverySpriteHasItsArtAndAVisibleDepth) {
    LoadScene(kProject + "/Scenes/Meadow.scene");
    ASSERT_FALSE(system.Sprites().empty());
    for (Sprite* sprite : system.Sprites()) {
        const std::string name = sprite->gameObject->Name();
        SCOPED_TRACE(name);
        ASSERT_NE(sprite->GetTexture(), nullptr);
        EXPECT_GT(sprite->GetTexture()->GetWidth(), 0) << sprite->GetTexture()->GetPath();
        EXPECT_GT(sprite->getDrawValue(), -0.5f);
        EXPECT_LT(sprite->getDrawValue(), 1.5f);
        EXPECT_GT(sprite->GetColor().Alpha(), 0.0f);
    }
}

} // namespace
