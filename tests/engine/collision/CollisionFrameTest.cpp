// Bodies, contacts and events through real engine frames: physics moves before collision looks, events of
// a frame are readable until the next frame starts, and nothing moves in a frame of dt 0.
#include "engine/collision/ColliderBox.h"
#include "engine/collision/CollisionEvent.h"
#include "engine/core/Engine.h"
#include "engine/events/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/registry/ComponentRegister.h"
#include "engine/scene/SceneManager.h"
#include "graphics/window/WindowManager.h"
#include "tests/engine/physics/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests here run on an initialized engine with a real window, and place their objects in the
// world through the world_testing helpers.
class CollisionFrameTest : public world_testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine.Initialize();
        ASSERT_TRUE(engine.GetWindow().IsInitialized()) << "no window: the test needs a display";
    }
    void TearDown() override {
        // The base tear-down runs while the engine is still initialized. The static reset comes
        // last, since Engine keeps switches in static members that would carry over into the next
        // test.
        WorldTest::TearDown();
        engine.Shutdown();
        Engine::ResetForTesting();
    }
    // Runs one whole frame. Tests that look at events or positions between the steps call the four
    // steps themselves.
    void Frame(float dt) {
        engine.StartFrame();
        engine.UpdateFrame(dt);
        engine.RenderFrame();
        engine.EndFrame();
    }
    Engine engine;
};

TEST_F(CollisionFrameTest, AFallingBodyTouchesTheFloorInTheFrameItArrives) {
    EXPECT_TRUE(Engine::GetCompRegister().HasSystemFor(Physics::GetType()));
    EXPECT_TRUE(Engine::GetCompRegister().HasSystemFor(ColliderBox::GetType()));
    auto* body = new Physics();
    body->SetVelocity({0.0f, -6.0f, 0.0f});
    // Both boxes are 1 high, so they touch when their centres are 0.5 + 0.5 = 1 apart in y.
    // Starting at 1.05 leaves the gap of 0.05.
    GameObject* crate =
        world_testing::MakeObject("crate", {0.0f, 1.05f, 0.0f}, body, new ColliderBox(1, 1, 0));
    GameObject* floor = world_testing::MakeObject("floor", {0.0f, 0.0f, 0.0f}, new ColliderBox(10, 1, 0));
    EventSystem& events = EventSystem::Instance();

    // Frame 1: 0.05 apart before the step; physics moves the crate 0.1 down, so collision sees it 0.05 deep.
    engine.StartFrame();
    engine.UpdateFrame(1.0f / 60.0f);
    ASSERT_EQ(events.GetEvents(Collision, crate).size(), 1u);
    ASSERT_EQ(events.GetEvents(Collision, floor).size(), 1u);
    auto* landing = static_cast<CollisionEvent*>(events.GetEvents(Collision, crate)[0]);
    EXPECT_EQ(landing->side, CollisionSide::Top);
    EXPECT_NEAR(landing->pushOut.y, 0.05f, 1e-4f);
    EXPECT_NEAR(landing->ownSpeed, 6.0f, 1e-5f);
    // The test resolves the landing itself: the push-out of 0.05 lifts the crate from 0.95 to 1.0,
    // and the downward speed is cleared. Frame 2 depends on both.
    body->ResolveCollision(1.0f / 60.0f, landing);
    EXPECT_EQ(body->GetVelocity().y, 0.0f);
    engine.RenderFrame();
    engine.EndFrame();
    EXPECT_EQ(events.GetEvents(Collision, crate).size(), 1u) << "events live until the next frame starts";

    // Frame 2: the events go at its start; resting exactly on the floor is no contact.
    engine.StartFrame();
    EXPECT_TRUE(events.GetEvents(Collision, crate).empty());
    EXPECT_TRUE(events.GetEvents(Collision, floor).empty());
    engine.UpdateFrame(1.0f / 60.0f);
    EXPECT_TRUE(events.GetEvents(Collision, crate).empty());
    engine.RenderFrame();
    engine.EndFrame();
    EXPECT_NEAR(world_testing::PositionOf(crate).y, 1.0f, 1e-4f);
}

TEST_F(CollisionFrameTest, AFrameOfDtZeroNeitherMovesNorCollides) {
    auto* body = new Physics();
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    // The crate already overlaps the floor by 0.1, so the empty event list below shows that no
    // collision is reported at dt 0, not that the boxes are apart.
    GameObject* crate =
        world_testing::MakeObject("crate", {0.0f, 0.9f, 0.0f}, body, new ColliderBox(1, 1, 0));
    world_testing::MakeObject("floor", {0.0f, 0.0f, 0.0f}, new ColliderBox(10, 1, 0));
    engine.StartFrame();
    engine.UpdateFrame(0.0f);
    EXPECT_TRUE(EventSystem::Instance().GetEvents(Collision, crate).empty());
    EXPECT_EQ(world_testing::PositionOf(crate).x, 0.0f);
    engine.RenderFrame();
    engine.EndFrame();
    // Speed 1 for 0.5 s gives x = 0.5, so the frame of dt 0 left the velocity intact.
    Frame(0.5f);
    EXPECT_NEAR(world_testing::PositionOf(crate).x, 0.5f, 1e-6f);
}

} // namespace
