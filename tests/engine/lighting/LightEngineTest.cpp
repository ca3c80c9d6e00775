// Light records without a window: what each light hands the renderer per update, and its scene record.
#include "engine/lighting/LightEngine.h"

#include "engine/core/Engine.h"
#include "engine/lighting/LightingComp.h"
#include "engine/objects/ComponentBuilder.h"
#include "engine/objects/GameObject.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/registry/ScrubberSystem.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/transform/Transform.h"
#include "graphics/renderer/Renderer.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

void ResetWorld() {
    Engine::ResetForTesting();
}

// Runs a LightEngine of its own against a Renderer that has no window and merely collects the
// records. The lights reach the engine by being attached to objects, not by being handed over in a
// call.
class LightEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        lights.Initialize();
        lights.SetRend(&renderer);
    }
    void TearDown() override {
        // Objects still waiting in the buffer are moved into the scene first, so that the loop
        // over the top objects finds them too. The scrubber then runs before the light engine
        // shuts down, so the lights go away while it still exists.
        Scene::AddBufferedGameObjects();
        for (GameObject* object : Scene::TopObjects()) {
            GameObject::Destroy(object);
        }
        Engine::GetScrubber().OnUpdate();
        lights.Shutdown();
        ResetWorld();
    }

    // The position is local to the parent, if there is one. The returned light belongs to its
    // object, so tests must not delete it; the values for offset, radius and active state are left
    // for the test to set.
    LightingComp* AddLight(const char* name, Vector3 position, GameObject* parent = nullptr) {
        auto* object = new GameObject(name, parent, false);
        if (parent != nullptr) {
            parent->SetChild(object);
        }
        object->components.GetComponent<Transform>()->SetPosition(position);
        auto* light = new LightingComp();
        object->AddComponent(light, false);
        return light;
    }

    std::filesystem::path Scratch(const std::string& name) const { return scratch.Path() / name; }

    testsupport::ScratchFolder scratch;

    Renderer renderer;
    LightEngine lights;
};

TEST_F(LightEngineTest, EachActiveLightGivesOneRecordAtItsOwnersGlobalPositionPlusTheOffset) {
    LightingComp* first = AddLight("first", {1.0f, 2.0f, 0.0f});
    first->Init(0.5f, -0.25f, 0.3f, 0.8f, true);
    first->SetColor(0.9f, 0.6f, 0.1f);
    LightingComp* off = AddLight("off", {5.0f, 5.0f, 0.0f});
    off->Init(0.0f, 0.0f, 0.4f, 1.0f, false);
    GameObject* parent = new GameObject("parent", nullptr, false);
    parent->components.GetComponent<Transform>()->SetPosition({10.0f, 0.0f, 0.0f});
    LightingComp* child = AddLight("child", {1.0f, 1.0f, 0.0f}, parent);
    child->Init(1.0f, 0.0f, 0.2f, 0.5f, true);

    lights.OnUpdate(0.0f);
    // This is a reference to the renderer's own list, so the checks after the second update see
    // the new records without fetching it again.
    const std::vector<Lightinfo>& records = renderer.GetLight();
    ASSERT_EQ(records.size(), 2u) << "the inactive light gives no record";
    // Owner position plus offset: 1 + 0.5 = 1.5 and 2 - 0.25 = 1.75.
    EXPECT_FLOAT_EQ(records[0].x, 1.5f);
    EXPECT_FLOAT_EQ(records[0].y, 1.75f);
    EXPECT_FLOAT_EQ(records[0].radius, 0.3f);
    EXPECT_FLOAT_EQ(records[0].intensity, 0.8f);
    EXPECT_FLOAT_EQ(records[0].red, 0.9f);
    EXPECT_FLOAT_EQ(records[0].green, 0.6f);
    EXPECT_FLOAT_EQ(records[0].blue, 0.1f);
    // The child stands at (11, 1) in the world.
    EXPECT_FLOAT_EQ(records[1].x, 12.0f);
    EXPECT_FLOAT_EQ(records[1].y, 1.0f);

    // Updates append to the list, so without this the old records would still stand in front of
    // the new ones.
    renderer.ClearLight();
    first->gameObject->components.GetComponent<Transform>()->SetPosition({-3.0f, 0.0f, 0.0f});
    // The light switched off also moves, yet neither its old nor its new position may appear. The
    // one switched on at x = 5 now comes first, because it was added before the child.
    first->SetActive(false);
    off->SetActive(true);
    lights.OnUpdate(1.0f / 60.0f);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].x, 5.0f) << "switched on: appears in the next update, in list order";
    EXPECT_FLOAT_EQ(records[1].x, 12.0f);
}

TEST_F(LightEngineTest, ALightWithoutATransformOrADestroyedOneGivesNoRecord) {
    auto* bare = new GameObject("bare", nullptr, true);
    Scene::AddBufferedGameObjects();
    auto* light = new LightingComp();
    light->Init(0.0f, 0.0f, 0.5f, 0.5f, true);
    bare->AddComponent(light, false);
    LightingComp* doomed = AddLight("doomed", {0.0f, 0.0f, 0.0f});
    doomed->SetActive(true);
    // Both lights are active, but each update adds a single record, so two updates make two. A dt
    // of 0 does not hold the collection back.
    for (int update = 0; update < 2; ++update) {
        lights.OnUpdate(0.0f);
    }
    EXPECT_EQ(renderer.GetLight().size(), 2u) << "only the light with a Transform, once per update";
    renderer.ClearLight();
    GameObject::Destroy(doomed->gameObject);
    // The scrubber pass completes the destruction and takes the light out of the engine's list.
    // The light without a Transform stays registered, hence the size of 1 at the end.
    Engine::GetScrubber().OnUpdate();
    lights.OnUpdate(0.0f);
    EXPECT_TRUE(renderer.GetLight().empty());
    EXPECT_EQ(lights.Lights().size(), 1u);
}

TEST_F(LightEngineTest, RecordLoadsItsKeysAndReplacesValuesThatWouldBreakDrawing) {
    struct Case {
        const char* record;
        bool active;
        float radius;
        float red;
        float intensity;
    };
    // The second record lacks the Active key and loads as inactive. The third has a negative
    // radius, which becomes 0, and leaves out several keys without upsetting the values that are
    // present.
    const Case cases[] = {
        {R"({"Intensity": 2.0, "Active": true, "Red": 0.1, "Green": 0.2, "Blue": 0.3,
             "OffSetX": 1.0, "OffSetY": -1.0, "Radius": 0.7})",
         true, 0.7f, 0.1f, 2.0f},
        {R"({"Intensity": 2.0, "Red": 0.1, "Green": 0.2, "Blue": 0.3, "OffSetX": 1.0, "OffSetY": -1.0,
             "Radius": 0.7})",
         false, 0.7f, 0.1f, 2.0f},
        {R"({"Intensity": 2.0, "Active": true, "Red": 0.1, "Radius": -3.0})", true, 0.0f, 0.1f, 2.0f},
    };
    const std::filesystem::path file = Scratch("light.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the reader opens the file. Each case overwrites the one before.
        std::ofstream(file) << c.record;
        // A fresh light for each case keeps values from the previous record from hiding a missing
        // key.
        LightingComp light;
        Deserializer reader(file.string());
        light.Load(reader);
        EXPECT_EQ(light.GetActive(), c.active);
        EXPECT_FLOAT_EQ(light.GetRadius(), c.radius);
        EXPECT_FLOAT_EQ(light.GetIntesity(), c.intensity);
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        light.GetColor(r, g, b);
        EXPECT_FLOAT_EQ(r, c.red);
    }
}

TEST_F(LightEngineTest, SavedLightLoadsBackTheSame) {
    LightingComp original;
    original.Init(0.25f, -0.5f, 0.35f, 1.25f, true);
    original.SetColor(0.2f, 0.4f, 0.6f);
    const std::filesystem::path file = Scratch("saved.json");
    {
        // The extra scope ends the writer's life before the reader opens the same file.
        Serializer writer(file.string());
        original.Save(writer);
        writer.Finalize();
    }
    Deserializer reader(file.string());
    LightingComp loaded;
    loaded.Load(reader);
    float x = 0.0f;
    float y = 0.0f;
    loaded.GetOffset(x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, -0.5f);
    EXPECT_FLOAT_EQ(loaded.GetRadius(), 0.35f);
    EXPECT_FLOAT_EQ(loaded.GetIntesity(), 1.25f);
    EXPECT_TRUE(loaded.GetActive());
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    loaded.GetColor(r, g, b);
    EXPECT_FLOAT_EQ(g, 0.4f);
    Deserializer none("");
    // The type name in a scene record carries the "class " prefix, and the builder must know it in
    // that form. The result is attached to no object, so the test owns it and deletes it.
    Component* built = ComponentBuilder::Instance().BuildComponent("class LightingComp", none);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Type(), LightingComp::GetType());
    delete built;
}

} // namespace
