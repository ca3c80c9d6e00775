// Scene changes through the real engine's frames: the scripts read from scene files by the game's factory,
// the requests taken by the end-of-frame scene step.

#include "engine/scripts/ScriptController.h"
#include "tests/support/GameEngineTest.h"
#include "tests/support/GameSceneRecords.h"
#include "tests/support/ScriptTesting.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace game_scene;

// Plays whole scene changes frame by frame and checks which scenes were switched to, in what
// order, and which objects are there afterwards. Each test writes its scene files, asks for Start
// and then lets frames pass, so that the later requests come from scripts. The switchedTo list is
// the history both tests compare with. The object count is high so that a single load spans many
// frames and can be asked for again while it runs.
constexpr int kBigSceneObjects = 200;

class SceneChangeEngineTest : public GameEngineTest {
protected:
    // Numbering from 1 to 200 makes every name unique, so a lost object (count 0) can be told from
    // one read twice (count 2).
    void WriteBigScene() {
        std::vector<Json::Value> objects;
        for (int i = 1; i <= kBigSceneObjects; ++i) {
            objects.push_back(Object("Big " + std::to_string(i), -1, -1, static_cast<float>(i), 0.0f));
        }
        WriteScene("Big", Document(objects));
    }
    // The scene's objects by name, each counted.
    static std::multiset<std::string> TopNames() {
        std::multiset<std::string> names;
        for (GameObject* object : Scene::TopObjects()) {
            if (object->shouldSave) {
                names.insert(object->Name());
            }
        }
        return names;
    }
};

// A second request for the scene being read lets the reading go on; the lifetime script asks only once.
TEST_F(SceneChangeEngineTest, ABigSceneAskedForOnEveryFrameOfItsLoadArrivesWholeAndOnce) {
    WriteBigScene();
    Json::Value timer = Object("Title Timer", -1, -1, 0.0f, 0.0f);
    Json::Value lifetime = NewScript("ChangeSceneByLifetime");
    lifetime["Lifetime"] = 0.05;
    lifetime["Timer"] = 0.0;
    lifetime["Next Scene"] = "Big";
    WithScript(timer, lifetime);
    // The initializer list copies the value, so the script has to be attached before the document
    // is built.
    WriteScene("Start", Document({timer}));

    for (bool alsoEveryFrame : {false, true}) {
        SCOPED_TRACE(alsoEveryFrame ? "and a script asking on every frame" : "the lifetime script alone");
        // Without this the second pass would still hold Start and Big from the first and compare
        // four entries with two.
        switchedTo.clear();
        SceneManager::LoadSceneByName("Start");
        ASSERT_TRUE(FramesUntilScene("Start"));
        if (alsoEveryFrame) {
            auto* asker = new GameObject("Asker", nullptr, false);
            auto* scripts = new ScriptController();
            asker->AddComponent(scripts, false);
            scripts->AddScript(
                new script_testing::RecordingScript("ask", [] { SceneManager::LoadSceneByName("Big"); }));
        }
        int requestFrames = 0;
        ASSERT_TRUE(FramesUntil([] { return SceneManager::GetCurrentSceneName() == "Big"; }, 600,
                                [&] { requestFrames += SceneManager::LoadRequested() ? 1 : 0; }, false));
        if (!alsoEveryFrame) {
            EXPECT_EQ(requestFrames, 1) << "the lifetime script asked once";
        } else {
            // More than 200 pending frames show that the requests went on during the reading; had
            // each one restarted it, Big would not have arrived.
            EXPECT_GT(requestFrames, kBigSceneObjects) << "asked on every frame of the load";
        }
        const std::multiset<std::string> names = TopNames();
        // Together with the counts below this fixes the contents: 200 entries and each of the 200
        // names once leave no room for a foreign object.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kBigSceneObjects));
        for (int i = 1; i <= kBigSceneObjects; ++i) {
            EXPECT_EQ(names.count("Big " + std::to_string(i)), 1u) << "Big " << i;
        }
        EXPECT_EQ(switchedTo, (std::vector<std::string>{"Start", "Big"}));
        for (int i = 0; i < 5; ++i) {
            UndrawnFrame();
        }
        EXPECT_EQ(switchedTo.size(), 2u) << "no second switch";
    }
}

// The exit, touched by the player, goes through the loading scene into the named scene, where the player
// of that scene is.
TEST_F(SceneChangeEngineTest, AnExitTouchedByThePlayerLeadsThroughLoadingIntoTheNamedScene) {
    Json::Value player = Object("Ysel", 0, -1, 0.0f, 0.0f);
    // The centres are 0.5 apart and half the widths add up to 0.8, so player and exit overlap from
    // the start and nobody has to walk.
    WithBox(player, 0.6f, 1.6f);
    Json::Value exit = Object("Grove Exit", -1, -1, 0.5f, 0.0f);
    WithBox(exit, 1.0f, 3.0f, true);
    Json::Value change = NewScript("ChangeSceneByCollision");
    change["Next Scene"] = "Next";
    change["Loading Screen"] = 1;
    WithScript(exit, change);
    WriteScene("Start", Document({player, exit}));
    // No script is written into this scene, so the step on to Next has to come from the change
    // itself.
    WriteScene("Loading", Document({Object("Loading Text", -1, -1, 0.0f, 0.0f)}));
    WriteScene("Next",
               Document({Object("Ysel", 0, -1, 4.0f, 1.0f), Object("Next Floor", 3, -1, 0.0f, -1.0f)}));

    SceneManager::LoadSceneByName("Start");
    ASSERT_TRUE(FramesUntilScene("Next"));
    EXPECT_EQ(switchedTo, (std::vector<std::string>{"Start", "Loading", "Next"}));
    GameObject* arrived = Scene::FindObject("Ysel");
    ASSERT_NE(arrived, nullptr) << "the player of the next scene is there";
    // Start has a Ysel too: one carried over would count twice here.
    EXPECT_EQ(TopNames(), (std::multiset<std::string>{"Next Floor", "Ysel"})) << "nothing of the way there";
    // Asked for by name because TopNames passes over objects that are not to be saved.
    EXPECT_EQ(Scene::FindObject("Load Object"), nullptr);
}

} // namespace
