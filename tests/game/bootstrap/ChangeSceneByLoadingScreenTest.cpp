#include "game/scenechange/ChangeSceneByLoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/GameObjectID.h"
#include "engine/scene/Scene.h"
#include "engine/scripts/ScriptController.h"
#include "game/scenechange/LoadingScript.h"
#include "game/state/GameplayData.h"
#include "tests/support/ScriptTesting.h"

#include <gtest/gtest.h>

namespace {

class ChangeSceneByLoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        script_testing::ResetWorld();
        GameplayData::Reset();
    }
    void TearDown() override {
        script_testing::FreeWorld();
        GameplayData::Reset();
        Engine::ResetForTesting();
    }
};

// The load object must live in the scene being read (the loading scene), never be saved, and carry an
// identity and the loading script.
TEST_F(ChangeSceneByLoadingScreenTest, TheLoadObjectJoinsTheSceneBeingReadAndRemembersTheTarget) {
    ChangeSceneByLoadingScreen("Grove");
    EXPECT_EQ(GameplayData::LoadingScene(), "Grove");
    EXPECT_TRUE(Scene::TopObjects().empty()) << "nothing joins the scene being left";
    ASSERT_EQ(Scene::BufferedObjects().size(), 1u);
    GameObject* loadObject = Scene::BufferedObjects().front();
    EXPECT_FALSE(loadObject->shouldSave);
    auto* id = loadObject->components.GetComponent<GameObjectID>();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetName(), "Load Object");
    EXPECT_EQ(id->GetObjectType(), NoType);
    EXPECT_EQ(id->GetSubType(), -1);
    auto* scripts = loadObject->components.GetComponent<ScriptController>();
    ASSERT_NE(scripts, nullptr);
    ASSERT_EQ(scripts->Scripts().size(), 1u);
    EXPECT_NE(dynamic_cast<LoadingScript*>(scripts->Scripts().front()), nullptr);
}

// Both load objects read the one remembered name: the scene stored last wins.
TEST_F(ChangeSceneByLoadingScreenTest, TwoCallsInOneFrameMakeTwoObjectsThatShareTheLastTarget) {
    ChangeSceneByLoadingScreen("Grove");
    ChangeSceneByLoadingScreen("Hollow");
    EXPECT_EQ(Scene::BufferedObjects().size(), 2u);
    EXPECT_EQ(GameplayData::LoadingScene(), "Hollow");
}

TEST(LoadingScript, RequestsOnceWhenATenthOfASecondHasPassed) {
    GameplayData::Reset();
    LoadingScript script;
    const struct {
        float dt;
        bool done;
    } frames[] = {{0.05f, false}, {0.04f, false}, {0.02f, true}, {0.02f, true}};
    for (const auto& frame : frames) {
        GameplayData::LoadingScene("Grove");
        script.OnUpdate(frame.dt);
        EXPECT_EQ(script.Done(), frame.done);
        // The remembered name is used up by the one request, and not touched again.
        EXPECT_EQ(GameplayData::LoadingScene(), frame.done && &frame == &frames[2] ? "" : "Grove");
    }
    GameplayData::Reset();
}

} // namespace
