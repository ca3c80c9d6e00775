// Collider outlines and body velocities drawn through the real renderer, pixels read back. World units are
// scaled by 0.1 into device space: one unit is 64 window columns and 36 window rows, the origin at the
// centre (640, 360).
#include "engine/collision/ColliderBox.h"
#include "engine/collision/ColliderCircle.h"
#include "engine/collision/CollisionEngine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEngine.h"
#include "graphics/debug/DebugDraw.h"
#include "graphics/renderer/Renderer.h"
#include "tests/support/PixelReader.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class CollisionDebugDrawTest : public rendertest::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        world_testing::ResetWorld();
        DebugDraw::initDebugDraw(renderer.get());
        DebugDraw::GlobalEnable();
        renderer->SetWorldTransform(Matrix4x4::CreateScale(Vector3(0.1f, 0.1f, 1.0f)));
        collision.Initialize();
        physics.Initialize();
        ready = true;
    }
    void TearDown() override {
        if (ready) {
            world_testing::FreeWorld();
            collision.Shutdown();
            physics.Shutdown();
            DebugDraw::GlobalDisable();
            DebugDraw::destoryDebugDraw();
        }
        RendererFixture::TearDown();
    }

    // The brightest red over a few pixels around (x, y), so that a one-pixel line is found despite rounding.
    float BrightestNear(int x, int y) {
        float brightest = 0.0f;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                brightest = std::max(brightest, TargetPixel(x + dx, y + dy).r);
            }
        }
        return brightest;
    }

    void DrawStartOfFrame() {
        collision.NewFrame();
        RenderFrame();
        DebugDraw::ClearDebugDraw();
    }

    CollisionEngine collision;
    PhysicsEngine physics;
    bool ready = false;
};

TEST_F(CollisionDebugDrawTest, OutlinesAppearWhereCollidersAreOnlyWithTheFlagSet) {
    world_testing::MakeObject("box", {-2.0f, 0.0f, 0.0f}, new ColliderBox(4, 6, 0));
    world_testing::MakeObject("ball", {3.0f, 0.0f, 0.0f}, new ColliderCircle(2.0f));

    DrawStartOfFrame();
    EXPECT_LT(BrightestNear(640 - 4 * 64, 360), 0.1f) << "no outline without the collision debug flag";

    collision.SetDebugDraw(true);
    DrawStartOfFrame();
    // Box: x from -4 to 0, y from -3 to 3.
    EXPECT_GT(BrightestNear(640 - 4 * 64, 360), 0.5f) << "left side of the box";
    EXPECT_GT(BrightestNear(640, 360 + 50), 0.5f) << "right side of the box";
    EXPECT_GT(BrightestNear(640 - 2 * 64, 360 + 3 * 36), 0.5f) << "top of the box";
    EXPECT_LT(BrightestNear(640 - 2 * 64, 360), 0.1f) << "outlines are not filled";
    // Circle: centre x 3, radius 2; its rightmost point is x 5.
    EXPECT_GT(BrightestNear(640 + 5 * 64, 360), 0.5f) << "right of the circle";
    EXPECT_GT(BrightestNear(640 + 3 * 64, 360 + 2 * 36), 0.5f) << "top of the circle";
    EXPECT_LT(BrightestNear(640 + 3 * 64, 360), 0.1f) << "centre of the circle";
}

TEST_F(CollisionDebugDrawTest, ATurnedBoxIsOutlinedTurned) {
    // A 6 x 6 box turned by 45 degrees is a diamond: its right corner lies at x = 3 * sqrt(2).
    world_testing::MakeObject("diamond", {0.0f, 0.0f, 0.0f}, new ColliderBox(6, 6, 0.785398163f));
    collision.SetDebugDraw(true);
    DrawStartOfFrame();
    EXPECT_GT(BrightestNear(640 + 271, 360), 0.5f) << "the diamond's right corner";
    EXPECT_LT(BrightestNear(640 + 3 * 64, 360 + 3 * 36), 0.1f) << "where an unturned box had its corner";
}

TEST_F(CollisionDebugDrawTest, BodyVelocitiesAreDrawnAsArrowsAtTheirOwners) {
    auto* body = new Physics();
    body->SetVelocity({0.0f, 8.0f, 0.0f});
    world_testing::MakeObject("rising", {-5.0f, -4.0f, 0.0f}, body);
    physics.OnUpdate(0.0f);
    RenderFrame();
    DebugDraw::ClearDebugDraw();
    // An upright arrow of half-length 0.25 * 8 = 2 centred on the body.
    EXPECT_GT(BrightestNear(640 - 5 * 64, 360 - 4 * 36 + 36), 0.5f) << "the shaft above the centre";
    EXPECT_LT(BrightestNear(640 - 5 * 64 + 100, 360 - 4 * 36), 0.1f) << "nothing beside it";

    body->SetDebug(false);
    physics.OnUpdate(0.0f);
    RenderFrame();
    DebugDraw::ClearDebugDraw();
    EXPECT_LT(BrightestNear(640 - 5 * 64, 360 - 4 * 36 + 36), 0.1f) << "the body's own flag switches it off";
}

} // namespace
