// The plants through the real engine's frames: bodies moved by the physics step, contacts from the
// collision step, the plants' scripts read from a scene file, animations on the demo's skeletons.

#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/events/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/transform/Transform.h"
#include "game/state/GameplayData.h"
#include "tests/support/GameEngineTest.h"
#include "tests/support/GameSceneRecords.h"
#include "tests/support/SkeletonTrack.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace game_scene;

// A plant answers to the lantern when its "Positive Type" equals the colour given to
// LanternCharged, so both sides of each test use these same numbers.
constexpr int kBlue = 1;
constexpr int kPink = 2;

// Runs plants from a written scene file through whole engine frames. The lantern and steering
// state is static and would leak from one test into the next, hence the Reset on both sides.
class PlantEngineTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        GameplayData::Reset();
    }
    void TearDown() override {
        GameplayData::Reset();
        GameEngineTest::TearDown();
    }

    // Writes the objects to a scene file, requests that scene and runs frames until it is the
    // current one. The objects in play are built from the file, so tests look them up by name
    // after this call.
    void Start(const std::vector<Json::Value>& objects) {
        WriteScene("Plants", Document(objects));
        SceneManager::LoadSceneByName("Plants");
        ASSERT_TRUE(FramesUntilScene("Plants"));
    }
    // Stores a charge of the given colour and switches the lantern on. Tests put it out with
    // LanternOn(false) alone, which leaves the charge and its colour stored.
    static void Light(int colour) {
        GameplayData::LanternCharged(true, colour);
        GameplayData::LanternOn(true);
    }
    static GameObject* Find(const char* name) {
        GameObject* object = Scene::FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    static Transform& PlaceOf(GameObject* object) { return *object->components.GetComponent<Transform>(); }
    static SpineAnimation& SkeletonOf(GameObject* object) {
        return *object->components.GetComponent<SpineAnimation>();
    }
    // A player that touches whatever overlaps its tall box; no controller, so it stays where it is put.
    static Json::Value StandingPlayer(float x, float y) {
        Json::Value player = Object("Ysel", 0, -1, x, y);
        WithBox(player, 0.6f, 6.0f);
        return player;
    }
};

TEST_F(PlantEngineTest, APlatformRisesToItsTopWhileTouchedWithItsColourAndSinksBackWithoutIt) {
    Json::Value plant = Object("Blue Platform", 1, kBlue, 0.0f, 0.0f);
    WithBox(plant, 2.0f, 0.5f);
    WithSkeleton(plant, "PlatformPlant", "idle");
    Json::Value script = NewScript("AI_PlatformPlant");
    script["Rest Height"] = 0.0;
    script["Max Height"] = 2.0;
    script["Speed"] = 1.0;
    script["Positive Type"] = kBlue;
    WithScript(plant, script);
    // The roots hang one unit below the platform as its child. A child's global position is its
    // parent's plus its own, so the script has to counter the platform's movement: with the
    // platform at 2, the roots need a local y of -3 to stay at -1.
    Json::Value roots = Object("Roots", -1, -1, 0.0f, -1.0f);
    WithSkeleton(roots, "PlatformPlantRoots", "idle");
    plant["children"].append(roots);
    Start({plant, StandingPlayer(0.0f, 0.0f)});
    GameObject* platform = Find("Blue Platform");
    GameObject* child = Scene::FindObject("Roots", platform);
    ASSERT_NE(child, nullptr);
    const float childWorldY = PlaceOf(child).GlobalPosition().y;

    Light(kBlue);
    int frames = 0;
    float lastY = 0.0f;
    // The platform also stands still before its first step, so zero velocity means the top only
    // once a frame has been counted.
    ASSERT_TRUE(FramesUntil(
        [&] { return frames > 0 && platform->components.GetComponent<Physics>()->GetVelocity().y == 0.0f; },
        600,
        [&] {
            ++frames;
            const float y = PlaceOf(platform).LocalPosition().y;
            EXPECT_GE(y, lastY - 1e-5f) << "never moves down while positive";
            // A single step may carry the platform past the top before the script puts it back,
            // and at speed 1 that is at most kStep units.
            EXPECT_LE(y, 2.0f + kStep + 1e-4f);
            EXPECT_NEAR(PlaceOf(child).GlobalPosition().y, childWorldY, 1e-3f) << "the child keeps its place";
            lastY = y;
        },
        false));
    EXPECT_FLOAT_EQ(PlaceOf(platform).LocalPosition().y, 2.0f) << "held at exactly the top";
    // Frames times the step length is the time taken: 2 units at speed 1 should need about 2
    // seconds.
    EXPECT_NEAR(frames * kStep, 2.0f, 0.1f) << "one unit per second";
    EXPECT_EQ(TrackAnimations(SkeletonOf(platform)).back(), "idle");

    GameplayData::LanternOn(false);
    // Stops at the first frame at or below the rest height, which may lie slightly under it. The
    // three frames after it give the script time to set the exact height and stop the body.
    ASSERT_TRUE(FramesUntil([&] { return PlaceOf(platform).LocalPosition().y <= 0.0f; }, 600, {}, false));
    for (int i = 0; i < 3; ++i) {
        UndrawnFrame();
    }
    EXPECT_FLOAT_EQ(PlaceOf(platform).LocalPosition().y, 0.0f) << "held at exactly the rest height";
    EXPECT_FLOAT_EQ(platform->components.GetComponent<Physics>()->GetVelocity().y, 0.0f);
    EXPECT_NEAR(PlaceOf(child).GlobalPosition().y, childWorldY, 1e-3f);
}

TEST_F(PlantEngineTest, ACurtainOpensOnlyForItsColourAndClosesAfter) {
    Json::Value curtain = Object("Pink Curtain", 1, kPink, 0.5f, 0.0f);
    WithBox(curtain, 0.6f, 3.0f);
    WithSkeleton(curtain, "CurtainPlant", "uncurled_idle");
    Json::Value script = NewScript("AI_CurtainPlant");
    script["Positive Type"] = kPink;
    WithScript(curtain, script);
    Start({curtain, StandingPlayer(0.0f, 0.0f)});
    GameObject* plant = Find("Pink Curtain");
    auto* box = plant->components.GetComponent<ColliderBox>();

    // The steps share one scene, so the curtain's state carries over: the wrong colour lit, the
    // right colour unlit, the right colour lit, then dark again to see an opened curtain close.
    const struct {
        bool lit;
        int colour;
        bool open;
    } steps[] = {{true, kBlue, false}, {false, kPink, false}, {true, kPink, true}, {false, kPink, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.lit ? "lit " : "dark ") + std::to_string(step.colour));
        GameplayData::LanternCharged(true, step.colour);
        GameplayData::LanternOn(step.lit);
        bool blocked = false;
        for (int i = 0; i < 10; ++i) {
            // The frame that switches the curtain still had its contact measured before the switch.
            const bool settled = i >= 2;
            // The callback looks at the player's collision events inside the frame, while they are
            // still there to read.
            UndrawnFrame([&] {
                for (Event* event : EventSystem::Instance().GetEvents(Collision, Find("Ysel"))) {
                    const auto* contact = static_cast<CollisionEvent*>(event);
                    // Once set, blocked stays set for the step. One sideways push in frames 2 to 9
                    // is enough for a closed curtain, while an open one must give none in all
                    // eight.
                    blocked = blocked || (settled && std::abs(contact->pushOut.x) > 0.0f);
                }
            });
        }
        // The box is marked radiant exactly while the curtain is open.
        EXPECT_EQ(box->CheckRadiant(), step.open);
        EXPECT_EQ(blocked, !step.open) << "a closed curtain pushes the player back";
        const std::vector<std::string> track = TrackAnimations(SkeletonOf(plant));
        ASSERT_FALSE(track.empty());
        EXPECT_TRUE(track.back() == (step.open ? "curled_idle" : "uncurled_idle") ||
                    track.front() == (step.open ? "curled_idle" : "uncurled_idle"));
    }
}

TEST_F(PlantEngineTest, ABouncePlantLaunchesThePlayerWithItsSpeedsOncePerContact) {
    Json::Value spring = Object("Green Bounce", 1, kBlue, 0.0f, -0.5f);
    WithBox(spring, 1.0f, 0.6f);
    WithSkeleton(spring, "BouncePlant", "idle");
    Json::Value script = NewScript("AI_SpikePlant");
    script["X Speed"] = -3.0;
    script["Y Speed"] = 8.0;
    script["Positive Type"] = kBlue;
    WithScript(spring, script);
    Json::Value player = StandingPlayer(0.0f, 0.0f);
    // The launch is a velocity on the player's own body, which StandingPlayer does not provide.
    WithBody(player);
    Start({spring, player});
    GameObject* ysel = Find("Ysel");
    auto* body = ysel->components.GetComponent<Physics>();

    Light(kBlue);
    int launches = 0;
    for (int i = 0; i < 20; ++i) {
        UndrawnFrame([&] {
            // The body's velocity is cleared after every launch seen, so any later vertical speed
            // would be a new launch and raise the count above one.
            if (body->GetVelocity().y != 0.0f) {
                ++launches;
                EXPECT_EQ(body->GetVelocity(), Vector3(-3.0f, 8.0f, 0.0f));
                // Held in place, so the contact lasts: it must not launch again.
                body->SetVelocity(Vector3());
                PlaceOf(ysel).SetPosition(Vector3(0.0f, 0.0f, 0.0f));
            }
        });
    }
    EXPECT_EQ(launches, 1) << "one launch for one contact";
    // The player is put back in place and never lands during these frames, so steering must still
    // be off at the end.
    EXPECT_FALSE(GameplayData::PlayerInputState()) << "no steering until the landing";
    // A negative x scale mirrors the player, matching the launch speed of -3 along x.
    EXPECT_LT(PlaceOf(ysel).LocalScale().x, 0.0f) << "turned to face the launch to the left";
}

} // namespace
