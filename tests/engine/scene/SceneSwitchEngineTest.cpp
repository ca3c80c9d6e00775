// The scene change driven by the real engine's frame phases, on a window under the test display.

#include "engine/core/AutoEngine.h"
#include "engine/core/Engine.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/FakeFrameClock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <json/json.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Number of "Top Objects" in a scene document.
int TopObjectCount(const std::string& path) {
    std::ifstream file(path);
    Json::Value root;
    file >> root;
    return static_cast<int>(root["Top Objects"].size());
}

class SceneSwitchEngineTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        previous = fs::current_path();
    }
    void TearDown() override {
        if (engine != nullptr) {
            engine->Shutdown();
            engine.reset();
        }
        fs::current_path(previous);
        SceneFixture::TearDown();
    }

    // Constructs and initializes the engine from "game_path.conf" in the working directory; the fixture's
    // transform recorder is registered again because the engine's systems register afresh.
    void StartEngine() {
        engine = std::make_unique<Engine>("game_path.conf");
        engine->Initialize();
        engine->SetSceneChangeEventHandler([this] { ++sceneChanges; });
        Engine::GetSystemRegister().RemoveSystem(&recorder);
        Engine::GetSystemRegister().AddSystem(&recorder, Transform::GetType());
    }

    void Frame() {
        engine->StartFrame();
        engine->UpdateFrame(1.0f / 60.0f);
        engine->RenderFrame();
        engine->EndFrame();
    }

    // Runs frames until the named scene is current; returns the number of frames (at most 200).
    int FramesUntil(const std::string& name) {
        int frames = 0;
        while (SceneManager::GetCurrentSceneName() != name && frames < 200) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The scene's own top-level objects: the engine's pooled particles (never saved) are left out.
    static std::vector<GameObject*> SceneTopObjects() {
        std::vector<GameObject*> objects;
        for (GameObject* object : Scene::TopObjects()) {
            if (object->shouldSave) {
                objects.push_back(object);
            }
        }
        return objects;
    }
    static Names SceneTopNames() { return NamesOf(SceneTopObjects()); }

    std::unique_ptr<Engine> engine;
    fs::path previous;
    int sceneChanges = 0;
};

TEST_F(SceneSwitchEngineTest, TheDemoProjectStartsInItsFirstSceneAndSwitchesToTheOthers) {
    fs::current_path(VELMORA_SOURCE_DIR);
    StartEngine();
    ASSERT_EQ(engine->GetInitialSceneName(), "MainMenu");
    ASSERT_TRUE(SceneManager::LoadRequested());

    const std::string scenes = std::string(VELMORA_SOURCE_DIR) + "/demo/Scenes/";
    for (const std::string name : {"MainMenu", "Meadow", "Grove", "Hollow"}) {
        SCOPED_TRACE(name);
        if (name != "MainMenu") {
            SceneManager::LoadSceneByName(name);
        }
        const int count = TopObjectCount(scenes + name + ".scene");
        EXPECT_EQ(FramesUntil(name), count + 1) << "one object per frame, then one frame to finish";
        EXPECT_EQ(static_cast<int>(SceneTopObjects().size()), count);
        EXPECT_NE(Scene::FindObject("Ysel"), nullptr);
        if (name == "Grove") {
            EXPECT_NE(Scene::FindObject("Curtain Vine"), nullptr) << "a direct child is found";
            EXPECT_EQ(Scene::FindObject("Curtain Bud"), nullptr) << "a grandchild is not";
        }
    }
    EXPECT_EQ(sceneChanges, 4);
    Frame();
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Hollow");
}

TEST_F(SceneSwitchEngineTest, TheEndOfFrameReadsOneObjectPerFrameAndSwitchesAfterTheLast) {
    project.Write("game.conf", "Start\nThree\n");
    project.Write("game_path.conf", "game.conf");
    WriteScene("Start", NumberedScene("Start ", 1));
    WriteScene("Three", NumberedScene("Three ", 3));
    // A game.conf in the working directory itself: run from a folder above it.
    fs::create_directories(project / "run");
    project.Write("run/game_path.conf", "../game.conf");
    fs::current_path(project / "run");
    StartEngine();
    ASSERT_EQ(AssetLoader::Instance().GetBasePath(), "..");

    Frame(); // the first scene's object 1
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "");
    EXPECT_EQ(NamesOf(Scene::BufferedObjects()), Names{"Start 1"});
    Frame(); // nothing left: switched in
    EXPECT_EQ(SceneTopNames(), Names{"Start 1"});
    EXPECT_EQ(sceneChanges, 1);
    recorder.added.clear();

    // Frame F: the request comes from game code during the frame.
    struct Step {
        Names buffered;
        Names top;
        Names added;
        Names removed;
        int sceneChanges;
    };
    const Names three{"Three 1", "Three 2", "Three 3"};
    const Step steps[] = {
        {{"Three 1"}, {"Start 1"}, {}, {}, 1},
        {{"Three 1", "Three 2"}, {"Start 1"}, {}, {}, 1},
        {three, {"Start 1"}, {}, {}, 1},
        {{}, three, three, {"Start 1"}, 2},
    };
    engine->StartFrame();
    engine->UpdateFrame(1.0f / 60.0f);
    SceneManager::LoadSceneByName("Three");
    engine->RenderFrame();
    engine->EndFrame();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("frame F+" + std::to_string(i));
        if (i > 0) {
            Frame();
        }
        EXPECT_EQ(NamesOf(Scene::BufferedObjects()), steps[i].buffered);
        EXPECT_EQ(SceneTopNames(), steps[i].top);
        EXPECT_EQ(recorder.added, steps[i].added);
        EXPECT_EQ(recorder.removed, steps[i].removed);
        EXPECT_EQ(sceneChanges, steps[i].sceneChanges);
    }
    EXPECT_EQ(SceneManager::GetCurrentSceneName(), "Three");
}

// An object destroyed by game code in the frame of a switch leaves its systems before the new scene's
// components arrive: the end of the frame frees destroyed objects first, then changes the scene.
TEST_F(SceneSwitchEngineTest, AComponentDestroyedInTheSwitchFrameLeavesBeforeTheNewSceneArrives) {
    project.Write("game.conf", "Start\nNext\n");
    project.Write("game_path.conf", "game.conf");
    WriteScene("Start", NumberedScene("Start ", 2));
    WriteScene("Next", NumberedScene("Next ", 1));
    fs::current_path(project.Path().string());
    StartEngine();
    ASSERT_EQ(FramesUntil("Start"), 3);

    SceneManager::LoadSceneByName("Next");
    Frame(); // reads "Next 1"
    ASSERT_EQ(NamesOf(Scene::BufferedObjects()), Names{"Next 1"});
    recorder.events.clear();
    engine->StartFrame();
    engine->UpdateFrame(1.0f / 60.0f);
    GameObject::Destroy(Scene::FindObject("Start 1"));
    engine->RenderFrame();
    engine->EndFrame();
    ASSERT_EQ(SceneManager::GetCurrentSceneName(), "Next") << "this frame switched";
    const Names expected{"-Start 1", "+Next 1", "-Start 2"};
    EXPECT_EQ(recorder.events, expected);
}

// Sleeps of the fake clock advance it; a system that receives the new scene's transforms makes the
// switch take half a second of that clock.
class SlowSwitchSystem : public IComponentSystem {
public:
    explicit SlowSwitchSystem(FakeFrameClock& clock) : clock(clock) {}
    void Add(Component*) override {
        clock.Advance(500.0);
        sleepsBeforeSwitch = clock.sleeps.size();
        switched = true;
    }
    void Remove(Component*) override {}

    FakeFrameClock& clock;
    std::size_t sleepsBeforeSwitch = 0;
    bool switched = false;
};

// The handler AutoEngine installs resets its stopwatch after a switch, so the pacing after the switch
// frame waits a whole frame again instead of counting the switch as frame time.
TEST_F(SceneSwitchEngineTest, TheLoopDoesNotCountTheSwitchAsFrameTime) {
    project.Write("game.conf", "Start\n");
    project.Write("game_path.conf", "game.conf");
    WriteScene("Start", NumberedScene("Start ", 1));
    fs::current_path(project.Path().string());
    FakeFrameClock clock;
    SlowSwitchSystem slow(clock);
    Engine local("game_path.conf");
    {
        AutoEngine driver(local, clock);
        ASSERT_TRUE(local.GetWindow().IsInitialized()) << "no window: the test needs a display";
        Engine::GetSystemRegister().AddSystem(&slow, Transform::GetType());
        // Ends the loop after the frame that switched, whatever the window does.
        struct Stopper : IComponentSystem {
            explicit Stopper(AutoEngine& driver) : driver(driver) {}
            void Add(Component*) override { driver.Quit(); }
            void Remove(Component*) override {}
            AutoEngine& driver;
        } stopper(driver);
        Engine::GetSystemRegister().AddSystem(&stopper, Transform::GetType());
        driver.Run();
        Engine::GetSystemRegister().RemoveSystem(&stopper);
        Engine::GetSystemRegister().RemoveSystem(&slow);
    }
    ASSERT_TRUE(slow.switched);
    int sleptAfterSwitch = 0;
    for (std::size_t i = slow.sleepsBeforeSwitch; i < clock.sleeps.size(); ++i) {
        sleptAfterSwitch += clock.sleeps[i];
    }
    EXPECT_GE(sleptAfterSwitch, 16) << "the frame after the switch was paced from the reset";
}

} // namespace
