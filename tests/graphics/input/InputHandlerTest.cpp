/*
 * Scripts keyboard, mouse, joystick and window state through a FakeInputSource and checks which
 * actions InputHandler then reports as Up, Pressed or Held. A test changes the fake devices, runs
 * one frame and reads the action states, which carry over from frame to frame. Table tests call
 * InputHandlerInit before a case so that the previous case's presses don't turn a Pressed into a
 * Held. Gamepad tests must update the pad before the handler samples it; the handler finds the pad
 * without being passed it.
 */
#include "graphics/input/InputHandler.h"

#include "graphics/input/Gamepad.h"
#include "tests/support/FakeInputSource.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// An action's numeric value is its position in the states vector.
constexpr int Index(Flag flag) {
    return static_cast<int>(flag);
}

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { InputHandlerInit(); }

    // One rendered frame: samples the devices into the action states.
    void Frame() { InputHandler(states, width, height, x, y); }

    PressState State(Flag flag) const { return states[Index(flag)]; }

    // Attaches joystick 0 (6 axes, 10 buttons) to a fresh gamepad.
    Gamepad& AttachPad() {
        source.joysticks[0] = {std::vector<float>(6, 0.0f), std::vector<unsigned char>(10, 0)};
        // On a repeated call the new Gamepad is built before the assignment destroys the old one,
        // so the old destructor runs while its successor already exists and must not detach it.
        // The stick tests probe 0.66 from both sides as the press threshold.
        pad = std::make_unique<Gamepad>(0.1f, 0.66f);
        return *pad;
    }

    // Samples the gamepad and the devices, as the engine does each frame.
    void PadFrame() {
        pad->Update();
        Frame();
    }

    // Declared before the pad, so it exists before SetUp hooks the mouse callback and is still
    // alive when the pad is destroyed.
    FakeInputSource source;
    std::unique_ptr<Gamepad> pad;
    std::vector<PressState> states = std::vector<PressState>(FlagCount, Up);
    int width = 0;
    int height = 0;
    double x = 0.0;
    double y = 0.0;
};

TEST_F(InputHandlerTest, AKeyGoesPressedThenHeldAndUpOnRelease) {
    struct Case {
        std::vector<bool> down;
        std::vector<PressState> expected;
    };
    // A single frame with the key up is enough to make the next one a new press: down, up, down
    // gives Pressed, Up, Pressed, with no Held.
    const Case cases[] = {
        {{true, true, true}, {Pressed, Held, Held}},
        {{true, true, true, false}, {Pressed, Held, Held, Up}},
        {{true, false, true}, {Pressed, Up, Pressed}},
        {{false, false}, {Up, Up}},
    };
    for (const Case& c : cases) {
        // The first case ends with the key down and Held. Without this reset the second case,
        // which starts with the key down, would begin with Held instead of Pressed.
        InputHandlerInit();
        for (std::size_t frame = 0; frame < c.down.size(); ++frame) {
            source.SetKey(GLFW_KEY_D, c.down[frame]);
            Frame();
            EXPECT_EQ(State(Flag::right), c.expected[frame]) << "frame " << frame;
        }
    }
}

TEST_F(InputHandlerTest, EachKeyDrivesItsActionAlone) {
    struct Case {
        int key;
        Flag flag;
    };
    const Case cases[] = {
        {GLFW_KEY_D, Flag::right},       {GLFW_KEY_A, Flag::left},     {GLFW_KEY_W, Flag::up},
        {GLFW_KEY_S, Flag::down},        {GLFW_KEY_SPACE, Flag::jump}, {GLFW_KEY_E, Flag::interact},
        {GLFW_KEY_ESCAPE, Flag::escape}, {GLFW_KEY_C, Flag::credits},  {GLFW_KEY_ENTER, Flag::start},
        {GLFW_KEY_F1, Flag::cheat1},     {GLFW_KEY_F2, Flag::cheat2},  {GLFW_KEY_F3, Flag::cheat3},
        {GLFW_KEY_F4, Flag::cheat4},     {GLFW_KEY_F5, Flag::cheat5},  {GLFW_KEY_F11, Flag::toggleFullscreen},
        {GLFW_KEY_F6, Flag::debugF6},    {GLFW_KEY_F7, Flag::debugF7},
    };
    for (const Case& c : cases) {
        InputHandlerInit();
        // Assigning the set drops the previous case's key, so exactly one key is down, and the
        // loop below can demand Up from the other flags.
        source.keysDown = {c.key};
        Frame();
        for (int f = 0; f < FlagCount; ++f) {
            EXPECT_EQ(states[f], f == Index(c.flag) ? Pressed : Up) << "key " << c.key << ", flag " << f;
        }
    }
}

TEST_F(InputHandlerTest, UnboundKeysDriveNothing) {
    // These sit next to bound keys: the keypad Enter is a different GLFW key from the Enter that
    // drives start, and the left arrow does not stand in for A.
    source.keysDown = {GLFW_KEY_Q, GLFW_KEY_F8, GLFW_KEY_F12, GLFW_KEY_LEFT, GLFW_KEY_KP_ENTER};
    Frame();
    for (int f = 0; f < FlagCount; ++f) {
        EXPECT_EQ(states[f], Up) << "flag " << f;
    }
}

TEST_F(InputHandlerTest, LeftMouseButtonFollowsItsEvents) {
    ASSERT_NE(source.mouseCallback, nullptr) << "init hooks the current window";
    struct Step {
        std::vector<int> actions; // delivered before the frame
        PressState expected;
    };
    // The steps form one sequence with no reset between them, so a step depends on the state the
    // earlier ones left. After press, release, press the button is still down, so the following
    // frame is Held; after press, release it is up, so the click shows as Pressed for one frame
    // and then Up.
    const Step steps[] = {
        {{GLFW_PRESS}, Pressed},
        {{}, Held},
        {{GLFW_RELEASE}, Up},
        {{GLFW_PRESS, GLFW_RELEASE}, Pressed}, // a click within one frame is seen once
        {{}, Up},
        {{GLFW_PRESS, GLFW_RELEASE, GLFW_PRESS}, Pressed},
        {{}, Held},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        for (int action : steps[i].actions) {
            source.Click(GLFW_MOUSE_BUTTON_LEFT, action);
        }
        Frame();
        EXPECT_EQ(State(Flag::mouseLeft), steps[i].expected) << "step " << i;
    }
}

TEST_F(InputHandlerTest, OtherMouseButtonsAndTheSecondMouseFlagStayUp) {
    source.Click(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    source.Click(GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS);
    // Holds down the whole range of key codes to show that no key drives either mouse flag. The
    // Held check on right at the end proves that the keys did reach the handler.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        source.keysDown.insert(key);
    }
    Frame();
    Frame();
    EXPECT_EQ(State(Flag::mouseLeft), Up);
    EXPECT_EQ(State(Flag::mouseSecond), Up);
    EXPECT_EQ(State(Flag::right), Held);
}

TEST_F(InputHandlerTest, InitForgetsEarlierPresses) {
    source.keysDown = {GLFW_KEY_D};
    source.Click(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    Frame();
    Frame();
    ASSERT_EQ(State(Flag::right), Held);
    // Both inputs are still down in the fake source. The key is sampled anew, so it counts as a
    // fresh press, while the mouse button is known from its events alone and stays Up until
    // another press event arrives.
    InputHandlerInit();
    Frame();
    EXPECT_EQ(State(Flag::right), Pressed);
    EXPECT_EQ(State(Flag::mouseLeft), Up);
}

TEST_F(InputHandlerTest, CursorIsReportedRelativeToTheWindowCentre) {
    struct Case {
        int width;
        int height;
        double cursorX;
        double cursorY;
        double expectedX;
        double expectedY;
    };
    // The centre uses whole pixels: 1281 / 2 gives 640, so a cursor at 640 reports 0 and not -0.5.
    // The y axis keeps the window's downward direction, as 100.25 - 540 = -439.75 shows for a
    // cursor near the top.
    const Case cases[] = {
        {1280, 720, 640.0, 360.0, 0.0, 0.0},       {1280, 720, 0.0, 0.0, -640.0, -360.0},
        {1280, 720, 1280.0, 720.0, 640.0, 360.0},  {1281, 721, 640.0, 360.0, 0.0, 0.0},
        {1920, 1080, 960.5, 100.25, 0.5, -439.75},
    };
    for (const Case& c : cases) {
        source.width = c.width;
        source.height = c.height;
        source.cursorX = c.cursorX;
        source.cursorY = c.cursorY;
        Frame();
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_DOUBLE_EQ(x, c.expectedX);
        EXPECT_DOUBLE_EQ(y, c.expectedY);
    }
}

TEST_F(InputHandlerTest, WithoutAWindowOutputsAreUntouchedAndAPressLastsOneUpdate) {
    source.keysDown = {GLFW_KEY_D, GLFW_KEY_A};
    Frame();
    source.keysDown = {GLFW_KEY_A};
    Frame();
    ASSERT_EQ(State(Flag::right), Up);
    source.keysDown = {GLFW_KEY_A, GLFW_KEY_D};
    Frame();
    ASSERT_EQ(State(Flag::right), Pressed);

    // Here right is freshly Pressed and left is already Held. Without a window the emptied key set
    // releases neither: right moves on to Held after its one update as Pressed, and left stays
    // Held.
    source.window = false;
    // No window size is negative, so -7 shows whether an output was written.
    width = height = -7;
    x = y = -7.0;
    source.keysDown.clear();
    Frame();
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
    EXPECT_EQ(x, -7.0);
    EXPECT_EQ(y, -7.0);
    EXPECT_EQ(State(Flag::right), Held);
    EXPECT_EQ(State(Flag::left), Held);
}

TEST_F(InputHandlerTest, AShortStatesVectorIsGrownToEveryAction) {
    states.clear();
    source.keysDown = {GLFW_KEY_F7};
    Frame();
    // An assertion that stops the test, because State indexes the vector without a bounds check.
    // The added entries must start as Up, which the mouseSecond check covers.
    ASSERT_EQ(states.size(), static_cast<std::size_t>(FlagCount));
    EXPECT_EQ(State(Flag::debugF7), Pressed);
    EXPECT_EQ(State(Flag::mouseSecond), Up);
}

TEST_F(InputHandlerTest, EachGamepadInputDrivesItsActions) {
    struct Case {
        const char* input;
        // When set, this button is pressed and axis and value are ignored; when empty, the axis is
        // moved to value instead.
        std::optional<int> button;
        int axis;
        float value;
        std::vector<Flag> flags;
    };
    // The vertical stick axis grows downwards: pushing it up goes towards minus.
    const Case cases[] = {
        {"button 0", 0, 0, 0.0f, {Flag::jump, Flag::start}},
        {"button 1", 1, 0, 0.0f, {Flag::escape}},
        {"button 2", 2, 0, 0.0f, {Flag::interact}},
        {"button 3", 3, 0, 0.0f, {Flag::credits}},
        {"button 4", 4, 0, 0.0f, {}},
        {"axis 0 +", std::nullopt, 0, 0.9f, {Flag::right}},
        {"axis 0 -", std::nullopt, 0, -0.9f, {Flag::left}},
        {"axis 1 -", std::nullopt, 1, -0.9f, {Flag::up}},
        {"axis 1 +", std::nullopt, 1, 0.9f, {Flag::down}},
        {"axis 2 +", std::nullopt, 2, 0.9f, {}},
    };
    for (const Case& c : cases) {
        InputHandlerInit();
        // A new joystick starts with its axes at zero and its buttons up, so the input of the
        // previous case does not leak into this one.
        AttachPad();
        if (c.button) {
            source.SetButton(0, *c.button, true);
        } else {
            source.SetAxis(0, c.axis, c.value);
        }
        PadFrame();
        for (int f = 0; f < FlagCount; ++f) {
            const bool driven =
                std::find(c.flags.begin(), c.flags.end(), static_cast<Flag>(f)) != c.flags.end();
            EXPECT_EQ(states[f], driven ? Pressed : Up) << c.input << ", flag " << f;
        }
        // Nothing changes on the devices between the two frames, so the driven actions must go
        // from Pressed to Held.
        PadFrame();
        for (Flag flag : c.flags) {
            EXPECT_EQ(State(flag), Held) << c.input << ", second frame";
        }
    }
}

TEST_F(InputHandlerTest, StickStatesAtAndAroundTheThreshold) {
    struct Case {
        std::vector<float> values;
        Flag flag;
        std::vector<PressState> expected;
    };
    // The threshold belongs to the pressed side: 0.66 presses and 0.65 releases, with the same
    // rule mirrored for negative values. In the last two rows the stick swings from 0.9 to -0.9
    // between frames, which releases right and presses left in the same frame.
    const Case cases[] = {
        {{0.5f, 0.7f, 0.7f, 0.5f}, Flag::right, {Up, Pressed, Held, Up}},
        {{0.66f, 0.66f, 0.65f}, Flag::right, {Pressed, Held, Up}},
        {{0.65f, 0.66f, 1.0f}, Flag::right, {Up, Pressed, Held}},
        {{-0.66f, -0.66f, -0.5f, -0.8f}, Flag::left, {Pressed, Held, Up, Pressed}},
        {{0.9f, -0.9f}, Flag::left, {Up, Pressed}},
        {{0.9f, -0.9f}, Flag::right, {Pressed, Up}},
    };
    for (const Case& c : cases) {
        InputHandlerInit();
        AttachPad();
        for (std::size_t frame = 0; frame < c.values.size(); ++frame) {
            source.SetAxis(0, 0, c.values[frame]);
            PadFrame();
            EXPECT_EQ(State(c.flag), c.expected[frame])
                << "flag " << Index(c.flag) << ", frame " << frame << ", value " << c.values[frame];
        }
    }
}

// A dead zone set beyond the threshold: a stick held between the two stays held.
TEST_F(InputHandlerTest, AStickBetweenTheThresholdAndAWiderDeadZoneStaysHeld) {
    for (const float value : {0.7f, -0.7f}) {
        InputHandlerInit();
        // With the dead zone at 0.8, a value of 0.7 is past the 0.66 threshold yet inside the dead
        // zone. It still gives Pressed and then Held, so the dead zone must neither suppress the
        // press nor end it.
        AttachPad().UpdateDeadzone(0.8f);
        const Flag flag = value > 0 ? Flag::right : Flag::left;
        const PressState expected[] = {Pressed, Held, Held};
        for (int frame = 0; frame < 3; ++frame) {
            source.SetAxis(0, 0, value);
            PadFrame();
            EXPECT_EQ(State(flag), expected[frame]) << "value " << value << ", frame " << frame;
        }
    }
}

TEST_F(InputHandlerTest, GamepadAndKeyboardCombine) {
    struct Case {
        const char* name;
        std::vector<bool> button; // gamepad button 0 per frame
        std::vector<bool> space;  // keyboard space per frame
        std::vector<PressState> expected;
    };
    // Jump is down while the button or the space key is down, and it is Pressed only on the frame
    // where it leaves Up. A second device joining in, or one of two letting go, therefore gives
    // Held and not another Pressed.
    const Case cases[] = {
        {"button joins a held key", {false, true}, {true, true}, {Pressed, Held}},
        {"both in the same frame", {true, true}, {true, true}, {Pressed, Held}},
        {"key joins a held button", {true, true}, {false, true}, {Pressed, Held}},
        {"button released, key held", {true, false}, {true, true}, {Pressed, Held}},
        {"key released, button held", {true, true, true}, {true, true, false}, {Pressed, Held, Held}},
        {"button alone", {true, true, false}, {false, false, false}, {Pressed, Held, Up}},
    };
    for (const Case& c : cases) {
        InputHandlerInit();
        AttachPad();
        // The expected list sets the frame count, so the button and space lists need at least as
        // many entries.
        for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
            source.SetButton(0, 0, c.button[frame]);
            source.SetKey(GLFW_KEY_SPACE, c.space[frame]);
            PadFrame();
            EXPECT_EQ(State(Flag::jump), c.expected[frame]) << c.name << ", frame " << frame;
        }
    }
}

TEST_F(InputHandlerTest, AJoystickWithFewInputsLeavesTheMissingOnesUp) {
    // One axis and one button, set up by hand because AttachPad gives six and ten. Axis 1 and
    // buttons 1 to 3 don't exist here, so their actions must read as Up without indexing past the
    // lists.
    source.joysticks[0] = {{0.9f}, {GLFW_PRESS}};
    pad = std::make_unique<Gamepad>(0.1f, 0.66f);
    PadFrame();
    EXPECT_EQ(State(Flag::right), Pressed);
    EXPECT_EQ(State(Flag::jump), Pressed);
    for (Flag flag : {Flag::up, Flag::down, Flag::escape, Flag::interact, Flag::credits}) {
        EXPECT_EQ(State(flag), Up) << "flag " << Index(flag);
    }
}

TEST_F(InputHandlerTest, UnpluggedOrDestroyedGamepadsReportUp) {
    AttachPad();
    source.SetButton(0, 0, true);
    PadFrame();
    ASSERT_EQ(State(Flag::jump), Pressed);
    source.Disconnect(0);
    PadFrame();
    EXPECT_EQ(State(Flag::jump), Up);

    // The same Gamepad picks the joystick up again. The action went Up while it was unplugged, so
    // the button now counts as a new press and not as Held.
    source.Connect(0);
    source.SetButton(0, 0, true);
    PadFrame();
    ASSERT_EQ(State(Flag::jump), Pressed);
    pad.reset();
    // Frame and not PadFrame, which would dereference the pad that was just reset.
    Frame();
    EXPECT_EQ(State(Flag::jump), Up);
}

TEST(InputFlagStringTest, NamesTheActions) {
    struct Case {
        int flag;
        const char* name;
    };
    // The names run from 0 to 13. The samples from 14 upwards and the negative value get the
    // fallback text, so a new name above 13 has to be reflected here.
    const Case cases[] = {
        {0, "right"},          {1, "left"},           {2, "up"},
        {3, "down"},           {4, "jump"},           {5, "interact"},
        {6, "escape"},         {7, "credits"},        {8, "start"},
        {9, "cheat1"},         {13, "cheat5"},        {14, "invalid input"},
        {17, "invalid input"}, {18, "invalid input"}, {19, "invalid input"},
        {-1, "invalid input"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputFlagString(static_cast<Flag>(c.flag)), c.name) << "flag " << c.flag;
    }
}

} // namespace
