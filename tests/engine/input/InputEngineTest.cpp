/*
 * Drives the global input functions from a fake input source and checks action states, the mouse
 * position in world units, the switch to a gamepad and the hover test. A test sets raw keys,
 * cursor or joystick values on the fake, runs one update through Frame, and reads the outcome back
 * through the InputEngine functions. States such as Pressed and Held depend on the update before,
 * so the number and order of Frame calls matter. The fixture creates the shared engine instance
 * before each of its tests and shuts it down afterwards.
 */
#include "engine/input/InputEngine.h"

#include "engine/transform/Transform.h"
#include "tests/graphics/input/FakeInputSource.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class InputEngineTest : public ::testing::Test {
protected:
    void SetUp() override { InputEngineInit(); }
    void TearDown() override { InputEngineShutdown(); }

    // The default view is 20 world units wide and centred on the origin.
    static void Frame(CameraView view = {20.0f, {0.0f, 0.0f}}) { InputEngineUpdate(view); }

    struct MouseData {
        double x, y, dx, dy;
    };
    // The struct is zeroed first, so a call that writes nothing would read as zero rather than as
    // garbage.
    static MouseData Mouse() {
        MouseData data{};
        InputEngineGetData(data.x, data.y, data.dx, data.dy);
        return data;
    }

    // As a member it exists before SetUp starts the engine and is destroyed only after TearDown
    // has shut it down.
    FakeInputSource source;
};

TEST(InputEngineWithoutInstance, AnswersWithAStandInGamepad) {
    FakeInputSource source;
    // This test does not use the fixture, so it makes sure by itself that no instance exists.
    InputEngineShutdown();
    Gamepad& gamepad = InputEngineGetGamepad();
    EXPECT_FALSE(InputEngineCheckGamepad());
    EXPECT_FLOAT_EQ(gamepad.Deadzone(), 0.1f);
    EXPECT_EQ(&InputEngineGetGamepad(), &gamepad) << "the same stand-in each time";
}

// Releasing the key for one frame is what allows a second Pressed; without it the last frame would
// report Held.
TEST_F(InputEngineTest, FullScreenToggleKeyReportsOnePressThenHeld) {
    const std::vector<bool> down{true, true, true, false, true};
    const std::vector<PressState> expected{Pressed, Held, Held, Up, Pressed};
    for (std::size_t frame = 0; frame < down.size(); ++frame) {
        source.SetKey(GLFW_KEY_F11, down[frame]);
        Frame();
        EXPECT_EQ(InputEngineCheckFlag(Flag::toggleFullscreen), expected[frame]) << "frame " << frame;
        // Ties the action to its numeric value 14, so reordering the flags breaks this line.
        EXPECT_EQ(InputEngineCheckFlag(static_cast<Flag>(14)), expected[frame]);
    }
}

TEST_F(InputEngineTest, EveryActionStartsUpAndOutOfRangeFlagsAreUp) {
    // The loop goes one step past the valid flags at both ends, before any update has run. The
    // second loop repeats the outer values after an update with a key down.
    for (int f = -1; f <= FlagCount; ++f) {
        EXPECT_EQ(InputEngineCheckFlag(static_cast<Flag>(f)), Up) << "flag " << f;
    }
    source.keysDown = {GLFW_KEY_D};
    Frame();
    for (int f : {-1, FlagCount, 1000}) {
        EXPECT_EQ(InputEngineCheckFlag(static_cast<Flag>(f)), Up) << "flag " << f;
    }
}

TEST_F(InputEngineTest, WithoutAnInstanceEverythingIsNeutral) {
    // TearDown will call shutdown again, so a second shutdown must do no harm.
    InputEngineShutdown();
    source.keysDown = {GLFW_KEY_SPACE};
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::jump), Up);
    EXPECT_FALSE(InputEngineCheckGamepad());
    const MouseData mouse = Mouse();
    EXPECT_EQ(mouse.x, 0.0);
    EXPECT_EQ(mouse.dy, 0.0);
}

TEST_F(InputEngineTest, CursorMapsThroughTheCameraView) {
    struct Case {
        CameraView view;
        int width;
        int height;
        double cursorX;
        double cursorY;
        double expectedX;
        double expectedY;
    };
    // Half the view width is 10, and half the height follows the window's shape: 10 * 720 / 1280 =
    // 5.625. Both are divided by 1.011 and added to the camera centre. Cursor y grows downwards
    // while world y grows upwards, so the top edge gives +5.625. In the last case 20 * 1080 / 1920
    // = 11.25.
    const Case cases[] = {
        {{20.0f, {0.0f, 0.0f}}, 1280, 720, 1280.0, 360.0, 10.0 / 1.011, 0.0},
        {{20.0f, {0.0f, 0.0f}}, 1280, 720, 640.0, 360.0, 0.0, 0.0},
        {{20.0f, {5.0f, -3.0f}}, 1280, 720, 0.0, 0.0, 5.0 - 10.0 / 1.011, -3.0 + 5.625 / 1.011},
        {{20.0f, {0.0f, 0.0f}}, 1280, 720, 640.0, 720.0, 0.0, -5.625 / 1.011},
        {{40.0f, {1.0f, 2.0f}}, 1920, 1080, 1920.0, 1080.0, 1.0 + 20.0 / 1.011, 2.0 - 11.25 / 1.011},
    };
    for (const Case& c : cases) {
        source.width = c.width;
        source.height = c.height;
        source.cursorX = c.cursorX;
        source.cursorY = c.cursorY;
        Frame(c.view);
        const MouseData mouse = Mouse();
        EXPECT_NEAR(mouse.x, c.expectedX, 1e-9) << "cursor " << c.cursorX << ", " << c.cursorY;
        EXPECT_NEAR(mouse.y, c.expectedY, 1e-9) << "cursor " << c.cursorX << ", " << c.cursorY;
    }
}

TEST_F(InputEngineTest, DeltaIsTheMovementOfTheLastUpdate) {
    source.cursorX = 1280.0;
    Frame();
    source.cursorX = 640.0;
    source.cursorY = 0.0;
    Frame();
    MouseData mouse = Mouse();
    EXPECT_NEAR(mouse.dx, -10.0 / 1.011, 1e-9);
    EXPECT_NEAR(mouse.dy, 5.625 / 1.011, 1e-9);
    // Nothing moved since the previous update, so the delta falls back to zero instead of keeping
    // or adding up the old movement.
    Frame();
    mouse = Mouse();
    EXPECT_EQ(mouse.dx, 0.0);
    EXPECT_EQ(mouse.dy, 0.0);
}

TEST_F(InputEngineTest, WithoutAWindowOrWidthTheMouseStaysWhereItWas) {
    source.cursorX = 1280.0;
    Frame();
    const double before = Mouse().x;
    // Covers a missing window and a window of zero size. Dividing by a zero width or height would
    // yield NaN or infinity, so the update must keep the last position and report no movement.
    for (bool window : {false, true}) {
        source.window = window;
        source.width = 0;
        source.height = 0;
        Frame();
        const MouseData mouse = Mouse();
        EXPECT_EQ(mouse.x, before) << "window " << window;
        EXPECT_EQ(mouse.y, 0.0);
        EXPECT_EQ(mouse.dx, 0.0);
        EXPECT_FALSE(std::isnan(mouse.y));
    }
}

TEST_F(InputEngineTest, AnAttachedJoystickDrivesActionsAndFreezesTheMouse) {
    source.cursorX = 1280.0;
    Frame();
    const MouseData before = Mouse();

    source.Connect(0);
    ASSERT_TRUE(InputEngineCheckGamepad());
    EXPECT_EQ(InputEngineGetGamepad().JoyID(), 0);
    source.SetButton(0, 2, true);
    // The cursor jumps across the whole window while the joystick is attached. Position and delta
    // must both stay as they were; the delta is frozen too, not set to zero.
    source.cursorX = 0.0;
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::interact), Pressed);
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::interact), Held);
    const MouseData after = Mouse();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.dx, before.dx);

    source.Disconnect(0);
    EXPECT_FALSE(InputEngineCheckGamepad());
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::interact), Up);
    // Once the joystick is gone the next update reads the cursor again and lands on the left edge,
    // where it was moved in the meantime.
    EXPECT_NEAR(Mouse().x, -10.0 / 1.011, 1e-9);
}

TEST_F(InputEngineTest, TheGamepadUsesItsDeadZoneAndThreshold) {
    EXPECT_FLOAT_EQ(InputEngineGetGamepad().Deadzone(), 0.1f);
    source.Connect(0);
    // 0.65 is far outside the dead zone of 0.1 and still no press: the threshold for an action is
    // separate and lies between 0.65 and 0.66.
    source.SetAxis(0, 0, 0.65f);
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::right), Up);
    source.SetAxis(0, 0, 0.66f);
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::right), Pressed);
}

TEST_F(InputEngineTest, ReinitialisingStartsFromUp) {
    source.keysDown = {GLFW_KEY_ESCAPE};
    Frame();
    ASSERT_EQ(InputEngineCheckFlag(Flag::escape), Pressed);
    // The key stays down throughout. The new instance has no memory of it, so the next update
    // reports Pressed where the old one would have reported Held.
    InputEngineInit();
    EXPECT_EQ(InputEngineCheckFlag(Flag::escape), Up);
    Frame();
    EXPECT_EQ(InputEngineCheckFlag(Flag::escape), Pressed);
}

TEST_F(InputEngineTest, MouseHoverTestsTheRectangleOfTheLocalPositionAndScale) {
    Frame({20.0f, {3.0f, 4.0f}}); // the cursor sits at the window centre: the mouse is at (3, 4)
    struct Case {
        Vector3 position;
        Vector3 scale;
        bool expected;
    };
    // The rectangle reaches half the scale to each side of the position, edges included: centre 4
    // with width 2 covers 3 to 5 and holds the mouse at 3, while centre 4.5 starts at 3.5 and
    // misses. Depth plays no part, a negative width acts like a positive one, and a zero scale is
    // hit only at its exact point.
    const Case cases[] = {
        {{3.0f, 4.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},  {{4.0f, 4.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, true},
        {{2.0f, 3.0f, 9.0f}, {2.0f, 2.0f, 1.0f}, true},  {{4.5f, 4.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, false},
        {{3.0f, 5.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, true},  {{3.0f, 5.25f, 0.0f}, {1.0f, 2.0f, 1.0f}, false},
        {{3.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},  {{3.5f, 4.0f, 0.0f}, {0.0f, 8.0f, 1.0f}, false},
        {{4.0f, 4.0f, 0.0f}, {-2.0f, 2.0f, 1.0f}, true}, {{-3.0f, -4.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        Transform transform(c.position, c.scale, Vector3{});
        EXPECT_EQ(InputEngineCheckMouseHover(&transform), c.expected)
            << "centre " << c.position.x << ", " << c.position.y << " size " << c.scale.x << " x "
            << c.scale.y;
    }
    EXPECT_FALSE(InputEngineCheckMouseHover(nullptr));
}

} // namespace
