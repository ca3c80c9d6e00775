// The demo's Grove through real engine frames: Ysel walks east across the level as a script would move her
// (gravity while in the air, contacts resolved, a walking speed), and the weighted camera keeps her inside
// its dead zone, catches up when she leaves it and stops where the level ends.
#include "engine/camera/WeightedCamera.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The level's bounds and the view: 16 wide, so the camera's x stays between -8 + 8 and 32 - 8.
constexpr float kLowestCameraX = 0.0f;
constexpr float kHighestCameraX = 24.0f;
// Width weight 0.3 of the half view.
constexpr float kDeadZone = 0.3f * 8.0f;
constexpr float kWalkingSpeed = 7.5f;
constexpr float kFloorTop = -3.0f;
constexpr float kHalfHeight = 0.81f; // Ysel's collider is 1.62 high
constexpr float kHalfWidth = 0.325f; // and 0.65 wide
constexpr float kEastWallFace = 32.0f;
// Frames of a slow machine: fewer of them to cross the level, and the follow step must hold at this rate.
constexpr float kDt = 1.0f / 20.0f;

class GroveSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_testing::ResetWorld();
        previous = fs::current_path();
        fs::current_path(VELMORA_SOURCE_DIR);
        engine = std::make_unique<Engine>("game_path.conf");
        engine->Initialize();
        ASSERT_TRUE(engine->GetWindow().IsInitialized()) << "no window: the test needs a display";
        // The project starts in Meadow; a request before the first frame replaces it. A window instead of
        // the full screen keeps the frames cheap on a slow machine.
        SceneManager::LoadSceneByName("Grove");
        Engine::Switch();
        SwitchTo("Grove");
    }
    void TearDown() override {
        if (engine != nullptr) {
            world_testing::FreeWorld();
            engine->Shutdown();
            engine.reset();
        }
        fs::current_path(previous);
        Engine::ResetForTesting();
    }

    void SwitchTo(const char* name) {
        for (int frame = 0; frame < 300 && SceneManager::GetCurrentSceneName() != name; ++frame) {
            engine->StartFrame();
            engine->UpdateFrame(kDt);
            engine->RenderFrame();
            engine->EndFrame();
        }
        ASSERT_EQ(SceneManager::GetCurrentSceneName(), name);
    }

    // One engine frame; between the update and the render phase the test plays Ysel's script.
    void Frame(Physics& body) {
        engine->StartFrame();
        engine->UpdateFrame(kDt);
        bool standing = false;
        for (Event* event : EventSystem::Instance().GetEvents(Collision, body.gameObject)) {
            auto* contact = static_cast<CollisionEvent*>(event);
            standing = standing || contact->side == CollisionSide::Top;
            body.ResolveCollision(kDt, contact);
        }
        if (!standing) {
            SetAToGravity(body);
        }
        const Vector3 velocity = body.GetVelocity();
        body.SetVelocity({kWalkingSpeed, velocity.y, 0.0f});
        engine->RenderFrame();
        engine->EndFrame();
    }

    std::unique_ptr<Engine> engine;
    fs::path previous;
};

TEST_F(GroveSceneTest, TheViewFollowsYselWithItsDeadZoneAndStopsAtTheLevelsEnd) {
    GameObject* ysel = Scene::FindObject("Ysel");
    GameObject* cameraObject = Scene::FindObject("Grove Camera");
    ASSERT_NE(ysel, nullptr);
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->components.GetComponent<WeightedCamera>();
    Physics* body = ysel->components.GetComponent<Physics>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(engine->GetCameraSystem().Cameras(), (std::vector<Camera*>{camera}))
        << "one camera in the scene";

    float previousCameraX = world_testing::PositionOf(cameraObject).x;
    bool caughtUp = false;
    bool landed = false;
    int framesAtTheEnd = 0;
    for (int frame = 0; frame < 600 && framesAtTheEnd < 10; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const float yselX = world_testing::PositionOf(ysel).x;
        const bool wasCatchingUp = camera->IsCatchingUpX();
        Frame(*body);
        const Vector3 view = world_testing::PositionOf(cameraObject);
        const Vector3 at = world_testing::PositionOf(ysel);

        ASSERT_GE(view.x, kLowestCameraX) << "the view's left edge stays inside the level";
        ASSERT_LE(view.x, kHighestCameraX) << "the view's right edge stays inside the level";
        EXPECT_EQ(view.y, 0.0f) << "the level is exactly one view high";
        if (!wasCatchingUp && yselX - previousCameraX < kDeadZone) {
            EXPECT_EQ(view.x, previousCameraX) << "Ysel was inside the dead zone";
        }
        caughtUp = caughtUp || view.x > previousCameraX;
        landed = landed || !body->IsFalling();
        if (landed) {
            // Within one frame of gravity: where the two floor pieces meet she sinks for a frame before
            // the contact lifts her back.
            EXPECT_NEAR(at.y, kFloorTop + kHalfHeight, 1.01f * 9.8f * kDt * kDt) << "she walks on the floor";
        }
        framesAtTheEnd = view.x == kHighestCameraX ? framesAtTheEnd + 1 : 0;
        previousCameraX = view.x;
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(caughtUp) << "the camera followed";
    EXPECT_EQ(framesAtTheEnd, 10) << "the view rests at the level's east end";
    EXPECT_NEAR(world_testing::PositionOf(ysel).x, kEastWallFace - kHalfWidth, 0.4f)
        << "the east wall holds Ysel";
}

} // namespace
