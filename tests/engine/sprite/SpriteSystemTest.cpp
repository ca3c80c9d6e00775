#include "sprite/SpriteSystem.h"

#include "SpriteFixture.h"
#include "objects/GameObject.h"
#include "sprite/Sprite.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class SpriteSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprite_testing::ResetWorld();
        system.Initialize();
    }
    void TearDown() override {
        sprite_testing::FreeWorld();
        system.Shutdown();
    }

    SpriteSystem system;
};

TEST_F(SpriteSystemTest, RemoveTakesOutOnlyTheFirstEqualEntry) {
    Sprite a;
    Sprite b;
    Sprite absent;
    struct Case {
        const char* name;
        std::vector<Sprite*> start;
        Sprite* removed;
        std::vector<Sprite*> expected;
    };
    const Case cases[] = {
        {"first of two equal pointers", {&a, &b, &a}, &a, {&b, &a}},
        {"middle entry keeps the order", {&a, &b, &a}, &b, {&a, &a}},
        {"absent pointer", {&a, &b}, &absent, {&a, &b}},
        {"empty list", {}, &a, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteSystem local;
        for (Sprite* s : c.start) {
            local.Add(s);
        }
        local.Remove(c.removed);
        EXPECT_EQ(local.Sprites(), c.expected);
    }
}

TEST_F(SpriteSystemTest, SpritesOfLiveObjectsComeAndGoWithTheirObjects) {
    auto* first = new GameObject("first", nullptr, false);
    auto* second = new GameObject("second", nullptr, false);
    auto* a = new Sprite();
    auto* b = new Sprite();
    first->AddComponent(a, false);
    second->AddComponent(b, false);
    EXPECT_EQ(system.Sprites(), (std::vector<Sprite*>{a, b}));

    GameObject::Destroy(first);
    EXPECT_EQ(system.Sprites().size(), 2u) << "a destroyed object's sprite stays until the end of the frame";
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(system.Sprites(), (std::vector<Sprite*>{b}));
}

TEST_F(SpriteSystemTest, BufferedSpritesArriveWhenTheSceneSwitchesIn) {
    auto* object = new GameObject("buffered", nullptr, true);
    auto* sprite = new Sprite();
    object->AddComponent(sprite, true);
    EXPECT_TRUE(system.Sprites().empty());
    Engine::GetCompRegister().AddBufferedComponents();
    EXPECT_EQ(system.Sprites(), (std::vector<Sprite*>{sprite}));
}

TEST_F(SpriteSystemTest, ShutdownStopsReceivingSprites) {
    system.Shutdown();
    auto* object = new GameObject("late", nullptr, false);
    object->AddComponent(new Sprite(), false);
    EXPECT_TRUE(system.Sprites().empty());
    system.Initialize(); // TearDown shuts down once more
}

} // namespace
