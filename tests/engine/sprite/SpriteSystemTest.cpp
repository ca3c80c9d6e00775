/*
 * Checks which sprites a SpriteSystem holds and when they enter and leave its list. The tests on
 * Add and Remove use a local system that is never initialised, so nothing but the test fills it.
 * The others use the fixture's system, which receives sprites through the component register once
 * Initialize has run and loses them when the scrubber frees their objects. No window is opened, as
 * submitting a sprite only appends to a list.
 */
#include "engine/sprite/SpriteSystem.h"

#include "engine/objects/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "graphics/renderer/Renderer.h"
#include "tests/engine/sprite/SpriteFixture.h"

#include <gtest/gtest.h>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

class SpriteSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprite_testing::ResetWorld();
        system.Initialize();
    }
    void TearDown() override {
        // Runs before Shutdown so that the system still sees the sprites leave with their objects.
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
        // Removing a from {a, b, a} leaves {b, a}: one call takes out one entry, the earliest, and
        // the rest keep their order.
        local.Remove(c.removed);
        EXPECT_EQ(local.Sprites(), c.expected);
    }
}

// A component of another type, as a wrongly registered system would receive it.
class NotASprite : public Component {
public:
    void Save(Serializer&) override {}
    void Load(Deserializer&) override {}
    std::type_index Type() const override { return typeid(NotASprite); }
};

TEST_F(SpriteSystemTest, AComponentThatIsNoSpriteIsRefused) {
    SpriteSystem local;
    NotASprite other;
    Sprite sprite;
    local.Add(&other);
    local.Add(&sprite);
    EXPECT_EQ(local.Sprites(), std::vector<Sprite*>{&sprite});
    // Removing a component that was refused must do nothing, not take out the sprite that is
    // there.
    local.Remove(&other);
    EXPECT_EQ(local.Sprites(), std::vector<Sprite*>{&sprite});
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
    // Destroy only queues the object; this update frees it, and its sprite leaves the system then.
    Engine::GetScrubber().OnUpdate();
    EXPECT_EQ(system.Sprites(), (std::vector<Sprite*>{b}));
}

TEST_F(SpriteSystemTest, BufferedSpritesArriveWhenTheSceneSwitchesIn) {
    auto* object = new GameObject("buffered", nullptr, true);
    auto* sprite = new Sprite();
    object->AddComponent(sprite, true);
    EXPECT_TRUE(system.Sprites().empty());
    // Until this call a buffered component waits in the register, out of the system's sight.
    Engine::GetCompRegister().AddBufferedComponents();
    EXPECT_EQ(system.Sprites(), (std::vector<Sprite*>{sprite}));
}

TEST_F(SpriteSystemTest, SubmittedSpritesKeepTheirDepthUntilTheListIsDrawn) {
    auto* shownObject = new GameObject("shown", nullptr, false);
    auto* hiddenObject = new GameObject("hidden", nullptr, false);
    auto* shown = new Sprite();
    auto* hidden = new Sprite();
    hidden->SetDraw(false);
    shownObject->AddComponent(shown, false);
    hiddenObject->AddComponent(hidden, false);
    Transform* shownTransform = shownObject->components.GetComponent<Transform>();
    Transform* hiddenTransform = hiddenObject->components.GetComponent<Transform>();
    shownTransform->SetPosition({0.0f, 0.0f, 1.0f});
    hiddenTransform->SetPosition({0.0f, 0.0f, 1.0f});

    Renderer renderer; // never started: Draw only appends to the list
    system.Render(renderer);
    ASSERT_EQ(renderer.GetDrawOrder().getList(), (std::vector<RenderInterface*>{shown}));
    shownTransform->SetPosition({0.0f, 0.0f, 0.5f});
    hiddenTransform->SetPosition({0.0f, 0.0f, 0.5f});
    // Submitting freezes the depth, so moving an owner in mid-frame cannot upset the order of a
    // list already being built. The hidden sprite was not submitted and so has nothing frozen.
    EXPECT_FLOAT_EQ(shown->getDrawValue(), 1.0f) << "a submitted drawable is taken as it was submitted";
    EXPECT_FLOAT_EQ(hidden->getDrawValue(), 0.5f) << "a sprite not submitted reads its owner afresh";

    renderer.GetDrawOrder().clear();
    // Ends the pass and releases the frozen depth; without it the sprite would go on reporting
    // 1.0.
    system.FinishRender();
    EXPECT_FLOAT_EQ(shown->getDrawValue(), 0.5f) << "once drawn, the sprite follows its owner again";
    // Row 2, column 3 holds the z translation, so the matrix must follow the owner as well as the
    // depth.
    EXPECT_NEAR(shown->GetTransform()(2, 3), 0.5f, 1e-6f);

    system.Render(renderer);
    shownTransform->SetPosition({0.0f, 0.0f, 0.25f});
    EXPECT_FLOAT_EQ(shown->getDrawValue(), 0.5f) << "the next pass takes the sprite as submitted again";
    renderer.GetDrawOrder().clear();
    system.FinishRender();
}

TEST_F(SpriteSystemTest, ShutdownStopsReceivingSprites) {
    // The object made next is live and unbuffered, so only the shutdown can keep its sprite out.
    system.Shutdown();
    auto* object = new GameObject("late", nullptr, false);
    object->AddComponent(new Sprite(), false);
    EXPECT_TRUE(system.Sprites().empty());
    system.Initialize(); // TearDown shuts down once more
}

} // namespace
