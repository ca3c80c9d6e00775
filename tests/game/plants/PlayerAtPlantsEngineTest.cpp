// Ysel under the real player controller, driven by scripted keys through the engine's own frames: she
// charges her lantern at a lantern plant and a platform plant of that colour lifts her.

#include "engine/menus/SamplesMenu.h"
#include "engine/physics/Physics.h"
#include "engine/transform/Transform.h"
#include "game/state/GameplayData.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/GameEngineTest.h"
#include "tests/support/GameSceneRecords.h"
#include "tests/support/SkeletonTrack.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace game_scene;

constexpr int kBlue = 1;
constexpr float kPlatformTop = 2.0f; // rest top 0 (flush with the floor) plus the rise

// Each test writes a scene from JSON records, loads it by name and then steps frames while
// changing keys on the shared fake input. Assertions read the live scene objects and the static
// gameplay state, so both tests go through scene loading and the scripts' own updates.
class PlayerAtPlantsEngineTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // has to be checked again here.
        ASSERT_FALSE(HasFatalFailure());
        // Installed after the base SetUp so that the scripted keys replace the engine's own
        // source.
        InputSource::Install(&input);
    }
    void TearDown() override {
        // The lantern's charge is static state and would otherwise carry over into the next test.
        GameplayData::Reset();
        GameEngineTest::TearDown();
    }

    // The box is 1.62 high around its centre, so a y of 0.81 puts her feet at 0, the floor's top.
    static Json::Value Ysel(float x) {
        Json::Value ysel = Object("Ysel", 0, -1, x, 0.81f);
        WithBox(ysel, 0.65f, 1.62f);
        WithBody(ysel);
        WithSkeleton(ysel, "Ysel", "idle");
        Json::Value controller = NewScript("SimpleMovementScript");
        controller["X Speed"] = 3.0;
        controller["Y Speed"] = 7.1;
        controller["Charge Time"] = 0.5;
        controller["Release Time"] = 1.0;
        controller["Pink Type"] = 0;
        controller["Blue Type"] = kBlue;
        controller["Green Type"] = 2;
        controller["Horizontal Jump Speed"] = 1.0;
        controller["Control Jump"] = true;
        for (const char* colour : {"Pink Color", "Blue Color", "Green Color"}) {
            controller[colour] = "1;1;1";
        }
        WithScript(ysel, controller);
        return ysel;
    }
    // Spans fromX to toX with its top at 0: the centre is at -0.5 and the box is 1 high.
    static Json::Value Floor(const std::string& name, float fromX, float toX) {
        Json::Value floor = Object(name, 3, -1, (fromX + toX) / 2.0f, -0.5f);
        WithBox(floor, toX - fromX, 1.0f);
        return floor;
    }

    // Looked up on each call, so no pointer is kept across a scene load.
    GameObject* ysel() const { return Scene::FindObject("Ysel"); }
    float YselX() const { return ysel()->components.GetComponent<Transform>()->LocalPosition().x; }
    float YselFeet() const { return ysel()->components.GetComponent<Transform>()->LocalPosition().y - 0.81f; }

    FakeInputSource input;
};

TEST_F(PlayerAtPlantsEngineTest, ChargingAtABlueLanternPlantThenStandingOnABluePlatformLiftsHerToItsTop) {
    // It covers x from -2 to -1, and she starts at -1.5, already inside it. Its kBlue has to match
    // the controller's "Blue Type" and the platform's "Positive Type".
    Json::Value lantern = Object("Blue Lantern Plant", 2, kBlue, -1.5f, 0.8f);
    WithBox(lantern, 1.0f, 1.6f, true);
    WithSkeleton(lantern, "LanternPlant", "idle");
    WithScript(lantern, NewScript("LanternPlantScript"));
    // The platform fills a gap in the floor, flush with it, so she walks onto it.
    Json::Value platform = Object("Blue Platform Plant", 1, 1, 3.0f, -0.2f);
    // Centred at 3.0 and 1.8 wide, it spans 2.1 to 3.9, exactly the gap between the two floors.
    WithBox(platform, 1.8f, 0.4f);
    WithSkeleton(platform, "PlatformPlant", "idle");
    Json::Value rise = NewScript("AI_PlatformPlant");
    rise["Rest Height"] = -0.2;
    // This is the height of the platform's top, whereas its transform holds the centre, which ends
    // half a box lower: 2.0 - 0.2 = 1.8.
    rise["Max Height"] = kPlatformTop;
    rise["Speed"] = 1.5;
    rise["Positive Type"] = kBlue;
    WithScript(platform, rise);
    WriteScene("Garden", Document({Floor("West Floor", -5.0f, 2.1f), Floor("East Floor", 3.9f, 9.0f), lantern,
                                   platform, Ysel(-1.5f)}));
    SceneManager::LoadSceneByName("Garden");
    ASSERT_TRUE(FramesUntilScene("Garden"));
    ASSERT_NE(ysel(), nullptr);
    for (int i = 0; i < 20; ++i) {
        Frame(); // she settles on the floor
    }

    // Hold "interact" at the plant until the lantern holds its colour; the plant sucks meanwhile.
    input.SetKey(GLFW_KEY_E, true);
    bool sucked = false;
    GameObject* plant = Scene::FindObject("Blue Lantern Plant");
    ASSERT_TRUE(FramesUntil([] { return GameplayData::LanternOn(); }, 300,
                            [&] {
                                const std::vector<std::string> track =
                                    TrackAnimations(*plant->components.GetComponent<SpineAnimation>());
                                // Latched, because the suction need not still be on a track in the
                                // frame that completes the charge.
                                sucked = sucked ||
                                         std::find(track.begin(), track.end(), "lantern_succ") != track.end();
                            }))
        << "the charge never completed";
    input.SetKey(GLFW_KEY_E, false);
    // Starts at a value no colour uses, so a call that leaves it unset fails the check below.
    int type = -1;
    EXPECT_TRUE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, kBlue);
    EXPECT_TRUE(sucked) << "the lantern plant played its suction while she charged";

    // Walk onto the platform and stop there.
    input.SetKey(GLFW_KEY_D, true);
    // Stopping at the platform's centre keeps her whole box, about 2.68 to 3.33, over it.
    ASSERT_TRUE(FramesUntil([&] { return YselX() >= 3.0f; }, 300));
    input.SetKey(GLFW_KEY_D, false);
    GameObject* platformObject = Scene::FindObject("Blue Platform Plant");
    auto* platformPlace = platformObject->components.GetComponent<Transform>();
    ASSERT_TRUE(FramesUntil([&] { return platformPlace->LocalPosition().y >= kPlatformTop - 0.2f; }, 600))
        << "the platform did not rise under her";
    // Further frames would expose a platform that overshoots its top or sinks back after reaching
    // it.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(platformPlace->LocalPosition().y, kPlatformTop - 0.2f) << "held at exactly its top";
    EXPECT_NEAR(YselFeet(), kPlatformTop, 0.05f) << "she stands on it at its height";
}

// A sample is taken by pressing "interact" while she touches it, and the samples record holds it after.
TEST_F(PlayerAtPlantsEngineTest, ASampleTouchedWithInteractIsCollectedForTheSamplesPage) {
    // The record is static. Resetting here as well as at the end covers an earlier run that
    // stopped at a failed ASSERT.
    SamplesMenu::ResetForTesting();
    Json::Value sample = Object("Grove Sample", -1, -1, 1.0f, 0.8f);
    WithBox(sample, 0.8f, 0.8f, true);
    Json::Value collect = NewScript("CollectItem");
    // The same index that IsCollected is asked about below.
    collect["ItemIndex"] = 3;
    collect["Journal"] = 0;
    WithScript(sample, collect);
    WriteScene("Garden", Document({Floor("Floor", -5.0f, 5.0f), sample, Ysel(-2.0f)}));
    SceneManager::LoadSceneByName("Garden");
    ASSERT_TRUE(FramesUntilScene("Garden"));
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    input.SetKey(GLFW_KEY_E, true); // far from it: nothing
    // More than one frame, since a key read in one frame reaches the scripts in the next.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // Released before she walks, so that she reaches the sample without the key held.
    input.SetKey(GLFW_KEY_E, false);
    EXPECT_FALSE(SamplesMenu::IsCollected(3));
    input.SetKey(GLFW_KEY_D, true);
    // The sample spans 0.6 to 1.4, so at 1.0 she is in the middle of it.
    ASSERT_TRUE(FramesUntil([&] { return YselX() >= 1.0f; }, 300));
    input.SetKey(GLFW_KEY_D, false);
    Frame();
    EXPECT_FALSE(SamplesMenu::IsCollected(3)) << "touching alone does not take a sample";
    input.SetKey(GLFW_KEY_E, true);
    ASSERT_TRUE(FramesUntil([] { return SamplesMenu::IsCollected(3); }, 10));
    input.SetKey(GLFW_KEY_E, false);
    SamplesMenu::ResetForTesting();
}

} // namespace
