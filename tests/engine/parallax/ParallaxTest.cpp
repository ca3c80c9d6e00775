// Parallax layers without a window: the step rule, plain and wrapping layers, the layer-update hook and
// the record.
#include "engine/parallax/Parallax.h"

#include "engine/core/Engine.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/parallax/ParallaxSystem.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/sprite/Sprite.h"
#include "engine/transform/Transform.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void ResetWorld() {
    Engine::ResetForTesting();
}

// The list lives in a function-local static so that the capture-free lambdas given to
// SetLayerUpdateFunction can reach it without the fixture. It outlasts a single test, which is why
// SetUp clears it.
std::vector<Parallax*>& Visited() {
    static std::vector<Parallax*> visited;
    return visited;
}

class ParallaxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        Visited().clear();
        system.Initialize();
    }
    // Layers are destroyed and the scrubber run while the system is still up; only then is the
    // system shut down and the engine state reset. Keep this order when adding to the teardown.
    void TearDown() override {
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        system.Shutdown();
        ResetWorld();
    }

    // Every layer starts at (10, 20, 3), and the positions expected in the tests are offsets from
    // that point. The Sprite goes in before the Parallax, and withSprite = false builds the layer
    // that has nothing to scroll. The layer belongs to its object, so tests do not delete the
    // returned pointer.
    Parallax* AddLayer(float xRate, float yRate, bool wrapping, bool withSprite = true) {
        auto* object = new GameObject("layer", nullptr, false);
        object->components.GetComponent<Transform>()->SetPosition({10.0f, 20.0f, 3.0f});
        if (withSprite) {
            object->AddComponent(new Sprite(), false);
        }
        auto* layer = new Parallax(xRate, yRate);
        layer->SetWrapping(wrapping);
        object->AddComponent(layer, false);
        return layer;
    }
    static Vector3 Position(Parallax* layer) {
        return layer->gameObject->components.GetComponent<Transform>()->LocalPosition();
    }
    static Vector2 TexturePosition(Parallax* layer) {
        return layer->gameObject->components.GetComponent<Sprite>()->GetUVTransform().getPos();
    }

    ParallaxSystem system;
};

// The expected step is sign(speed) * rate * dt on each axis. With rates 2 and 3 and dt 0.5, a
// speed of (0.001, -50) gives x = 10 + 2 * 0.5 = 11 and y = 20 - 3 * 0.5 = 18.5, so a tiny speed
// moves the layer as far as a large one would.
TEST_F(ParallaxTest, OnlyTheSignOfTheCameraSpeedMoves) {
    struct Case {
        Vector3 speed;
        float dt;
        float x;
        float y;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.5f, 10.0f, 20.0f},     // still camera: no drift whatever the rates
        {{0.001f, -50.0f, 0.0f}, 0.5f, 11.0f, 18.5f}, // + along x, - along y
        {{-900.0f, 0.0f, 7.0f}, 0.5f, 9.0f, 20.0f},   // z is never read
        {{3.0f, 3.0f, 0.0f}, 0.0f, 10.0f, 20.0f},     // dt 0 moves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed.x << ", " << c.speed.y << ", dt " << c.dt);
        Parallax* layer = AddLayer(2.0f, 3.0f, false);
        SetCamSpeed(c.speed);
        system.OnUpdate(c.dt);
        EXPECT_FLOAT_EQ(Position(layer).x, c.x);
        EXPECT_FLOAT_EQ(Position(layer).y, c.y);
        EXPECT_FLOAT_EQ(Position(layer).z, 3.0f);
        // Each case builds its own layer, so the old one is destroyed and scrubbed before the next
        // case begins.
        GameObject::Destroy(layer->gameObject);
        Engine::GetScrubber().OnUpdate();
    }
}

// Two updates of 0.5 add up to one second, so the texture position ends at the rates themselves,
// 0.25 and -0.5. Splitting the second in two shows that the offset builds up instead of being set
// afresh by each update.
TEST_F(ParallaxTest, WrappingSlidesTheTextureAndALayerWithoutASpriteStandsStill) {
    Parallax* wrapping = AddLayer(0.25f, -0.5f, true);
    Parallax* bare = AddLayer(2.0f, 3.0f, false, false);
    SetCamSpeed({1.0f, 1.0f, 0.0f});
    system.OnUpdate(0.5f);
    system.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(TexturePosition(wrapping).x, 0.25f);
    EXPECT_FLOAT_EQ(TexturePosition(wrapping).y, -0.5f);
    EXPECT_FLOAT_EQ(Position(wrapping).x, 10.0f) << "the quad stays where it is";
    EXPECT_FLOAT_EQ(Position(wrapping).y, 20.0f);
    EXPECT_FLOAT_EQ(Position(bare).x, 10.0f) << "no Sprite: never moves, even when plain";
}

// RunLayerUpdate only records the request; the next OnUpdate makes the calls, in the order the
// layers were added. One layer is plain and one wraps, as the hook must reach both. A dt of 0
// shows that it does not depend on time passing.
TEST_F(ParallaxTest, TheLayerUpdateFunctionRunsOnceOverEveryLayerAfterARequest) {
    ParallaxSystem::SetLayerUpdateFunction([](Parallax& layer) { Visited().push_back(&layer); });
    Parallax* first = AddLayer(1.0f, 1.0f, false);
    Parallax* second = AddLayer(1.0f, 1.0f, true);
    system.OnUpdate(0.0f);
    EXPECT_TRUE(Visited().empty()) << "not without a request";
    ParallaxSystem::RunLayerUpdate();
    system.OnUpdate(0.0f);
    EXPECT_EQ(Visited(), (std::vector<Parallax*>{first, second}));
    system.OnUpdate(0.0f);
    EXPECT_EQ(Visited().size(), 2u) << "the request lasts one update";

    // A request with no function only clears the request: a function set later is not called for it.
    ParallaxSystem::SetLayerUpdateFunction(nullptr);
    ParallaxSystem::RunLayerUpdate();
    system.OnUpdate(0.0f);
    ParallaxSystem::SetLayerUpdateFunction([](Parallax& layer) { Visited().push_back(&layer); });
    system.OnUpdate(0.0f);
    EXPECT_EQ(Visited().size(), 2u);
}

TEST_F(ParallaxTest, RecordReadsMissingRatesAsMinusOne) {
    const testsupport::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.Path();
    struct Case {
        const char* record;
        float x;
        float y;
        bool wrapping;
    };
    const Case cases[] = {
        {R"({"XP": 0.5, "YP": 2.0, "Wrapping": true})", 0.5f, 2.0f, true},
        {R"({"YP": 2.0})", -1.0f, 2.0f, false},
        {R"({})", -1.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::ofstream(folder / "layer.json") << c.record;
        Deserializer reader((folder / "layer.json").string());
        // The rates start at 0, so an expected -1 can only have come from Load and not from the
        // constructor.
        Parallax layer(0.0f, 0.0f);
        layer.Load(reader);
        EXPECT_FLOAT_EQ(layer.GetXRate(), c.x);
        EXPECT_FLOAT_EQ(layer.GetYRate(), c.y);
        EXPECT_EQ(layer.IsWrapping(), c.wrapping);
        {
            // The inner scope destroys the writer before the same file is opened for reading.
            Serializer writer((folder / "saved.json").string());
            layer.Save(writer);
            writer.Finalize();
        }
        Deserializer saved((folder / "saved.json").string());
        Parallax reloaded(0.0f, 0.0f);
        reloaded.Load(saved);
        EXPECT_FLOAT_EQ(reloaded.GetXRate(), c.x);
        EXPECT_EQ(reloaded.IsWrapping(), c.wrapping);
    }
    // An absent "XP" drifts against the camera's direction at one unit per second.
    Parallax* layer = AddLayer(-1.0f, 0.0f, false);
    // Only the sign of the 5 counts: 10 + 1 * -1 * 1 = 9.
    SetCamSpeed({5.0f, 0.0f, 0.0f});
    system.OnUpdate(1.0f);
    EXPECT_FLOAT_EQ(Position(layer).x, 9.0f);

    Deserializer none("");
    Component* built = ComponentBuilder::Instance().BuildComponent("class Parallax", none);
    ASSERT_NE(built, nullptr);
    // The builder's layer is expected to have rate 0, in contrast to the -1 that Load gives for
    // the record {}.
    EXPECT_EQ(static_cast<Parallax*>(built)->GetXRate(), 0.0f);
    Component* copy = layer->Clone();
    EXPECT_EQ(copy->gameObject, layer->gameObject);
    EXPECT_EQ(static_cast<Parallax*>(copy)->GetXRate(), -1.0f);
    // Neither the clone nor the built layer was added to an object, although the clone points at
    // one, so TearDown would not free them.
    delete copy;
    delete built;
}

} // namespace
