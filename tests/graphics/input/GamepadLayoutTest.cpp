// A pad that the mapping database knows drives the actions through the standard layout, the raw indices of
// its maker ignored; hot-plugging hands over as for any joystick.

#include "graphics/input/GamepadLayout.h"

#include "graphics/input/Gamepad.h"
#include "graphics/input/InputHandler.h"
#include "tests/support/FakeInputSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs a fake joystick source, a Gamepad and the input handler together, one simulated frame at a
// time. The source is declared before the pad, so the pad is destroyed first. Handler state
// outlives a test, hence the reset in SetUp.
class GamepadLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { InputHandlerInit(); }

    // Plugs in joystick `id` as a known pad at rest, with a raw layout that differs from the standard one.
    void Plug(int id) {
        // Written straight into the source without a connection event, so Plug has to come before
        // MakePad, whose constructor looks for joysticks that are present.
        source.joysticks[id] = {std::vector<float>(8, 0.0f), std::vector<unsigned char>(16, 0)};
        source.layouts[id] = GamepadLayout{};
    }
    // Values up to 0.1 count as rest, and 0.66 is the deflection at which a stick triggers an
    // action.
    void MakePad() { pad = std::make_unique<Gamepad>(0.1f, 0.66f); }

    // The pad is updated first so that the handler sees this frame's values; the other way round,
    // actions would lag by a frame. The handler writes its results into states, which also carries
    // them from frame to frame.
    void Frame() {
        pad->Update();
        InputHandler(states, width, height, x, y);
    }
    PressState State(Flag flag) const { return states[static_cast<int>(flag)]; }

    FakeInputSource source;
    std::unique_ptr<Gamepad> pad;
    // Parentheses and not braces, to get FlagCount entries with the value Up.
    std::vector<PressState> states = std::vector<PressState>(FlagCount, Up);
    int width = 0;
    int height = 0;
    double x = 0.0;
    double y = 0.0;
};

TEST_F(GamepadLayoutTest, EachStandardControlDrivesItsActions) {
    struct Case {
        std::string control;
        int button; // -1: an axis
        int axis;
        float value;
        std::vector<Flag> flags;
    };
    // An empty flag list means that the control must drive nothing. Stick y is negative upwards,
    // so -0.9 is up. The threshold itself counts: 0.66 drives right, 0.5 does not.
    const Case cases[] = {
        {"A", GamepadLayout::A, 0, 0.0f, {Flag::jump, Flag::start}},
        {"B", GamepadLayout::B, 0, 0.0f, {Flag::escape}},
        {"X", GamepadLayout::X, 0, 0.0f, {Flag::interact}},
        {"Y", GamepadLayout::Y, 0, 0.0f, {Flag::credits}},
        {"Start", GamepadLayout::Start, 0, 0.0f, {Flag::start}},
        {"Back", GamepadLayout::Back, 0, 0.0f, {Flag::escape}},
        {"d-pad right", GamepadLayout::DpadRight, 0, 0.0f, {Flag::right}},
        {"d-pad left", GamepadLayout::DpadLeft, 0, 0.0f, {Flag::left}},
        {"d-pad up", GamepadLayout::DpadUp, 0, 0.0f, {Flag::up}},
        {"d-pad down", GamepadLayout::DpadDown, 0, 0.0f, {Flag::down}},
        {"left bumper", GamepadLayout::LeftBumper, 0, 0.0f, {}},
        {"stick right", -1, GamepadLayout::LeftX, 0.9f, {Flag::right}},
        {"stick left", -1, GamepadLayout::LeftX, -0.9f, {Flag::left}},
        {"stick up", -1, GamepadLayout::LeftY, -0.9f, {Flag::up}},
        {"stick down", -1, GamepadLayout::LeftY, 0.9f, {Flag::down}},
        {"stick at the threshold", -1, GamepadLayout::LeftX, 0.66f, {Flag::right}},
        {"stick short of it", -1, GamepadLayout::LeftX, 0.5f, {}},
        {"right stick", -1, GamepadLayout::RightX, 0.9f, {}},
        {"trigger", -1, GamepadLayout::RightTrigger, 1.0f, {}},
    };
    for (const Case& c : cases) {
        // Resets the handler so that a flag held in the previous case cannot turn the expected
        // Pressed into Held.
        InputHandlerInit();
        Plug(0);
        // From the second case on, the new pad is constructed before the assignment destroys the
        // old one, so destroying the old pad must not undo the registration of the new one.
        MakePad();
        if (c.button >= 0) {
            source.layouts[0].buttons[c.button] = 1;
        } else {
            source.layouts[0].axes[c.axis] = c.value;
        }
        // The control stays down for two frames: the first must report Pressed, the second Held.
        // All flags are checked, so an action driven by mistake fails too.
        for (const PressState expected : {Pressed, Held}) {
            Frame();
            for (int f = 0; f < FlagCount; ++f) {
                const bool driven =
                    std::find(c.flags.begin(), c.flags.end(), static_cast<Flag>(f)) != c.flags.end();
                EXPECT_EQ(states[f], driven ? expected : Up) << c.control << ", flag " << f;
            }
        }
    }
}

TEST_F(GamepadLayoutTest, TheRawIndicesOfAKnownPadDriveNothing) {
    Plug(0);
    MakePad();
    // Raw button 0 and axis 0 would jump and walk right on an unknown pad.
    source.SetButton(0, 0, true);
    source.SetAxis(0, 0, 1.0f);
    Frame();
    EXPECT_EQ(State(Flag::jump), Up);
    EXPECT_EQ(State(Flag::right), Up);

    // Once the database no longer knows it, the raw indices take over; they were down already.
    source.layouts.erase(0);
    Frame();
    // Held, not Pressed: the raw values of the previous frame still count as the earlier state,
    // although the layout was in charge then. Losing the layout therefore causes no sudden jump.
    EXPECT_EQ(State(Flag::jump), Held);
    EXPECT_EQ(State(Flag::right), Held);
}

TEST_F(GamepadLayoutTest, MovingFromStickToDpadKeepsTheActionHeld) {
    Plug(0);
    MakePad();
    struct Step {
        float stick;
        bool dpad;
        PressState expected;
    };
    // In the second step stick and d-pad overlap, so letting go of the stick in the third leaves
    // the action held. Once both are released the flag goes Up, and the d-pad alone then makes a
    // new press.
    const Step steps[] = {
        {0.9f, false, Pressed}, {0.9f, true, Held},    {0.0f, true, Held},
        {0.0f, false, Up},      {0.0f, true, Pressed},
    };
    int frame = 0;
    for (const Step& step : steps) {
        source.layouts[0].axes[GamepadLayout::LeftX] = step.stick;
        source.layouts[0].buttons[GamepadLayout::DpadRight] = step.dpad ? 1 : 0;
        Frame();
        EXPECT_EQ(State(Flag::right), step.expected) << "frame " << frame++;
    }
}

TEST_F(GamepadLayoutTest, HotPlugHandsOverToTheQueuedPad) {
    // Built with nothing plugged in, so the pad has to learn of both joysticks through connection
    // events.
    MakePad();
    Frame();
    EXPECT_EQ(State(Flag::jump), Up) << "no pad yet";

    source.Connect(0, {std::vector<float>(8, 0.0f), std::vector<unsigned char>(16, 0)});
    // The layout is added after the connection event has been delivered, so it must be picked up
    // later, by the frame's update, and not at the moment of attaching.
    source.layouts[0] = GamepadLayout{};
    source.Connect(1, {std::vector<float>(8, 0.0f), std::vector<unsigned char>(16, 0)});
    source.layouts[1] = GamepadLayout{};
    source.layouts[0].buttons[GamepadLayout::A] = 1;
    source.layouts[1].buttons[GamepadLayout::X] = 1;
    Frame();
    EXPECT_EQ(State(Flag::jump), Pressed) << "the first pad plugged in drives the actions";
    EXPECT_EQ(State(Flag::interact), Up) << "the second one waits";

    // Joystick 1 has held X since before the handover. Its earlier state is taken as released, so
    // the first frame reports Pressed and the next one Held.
    source.Disconnect(0);
    Frame();
    EXPECT_EQ(State(Flag::jump), Up);
    EXPECT_EQ(State(Flag::interact), Pressed) << "the queued pad took over; its held button is a new press";
    Frame();
    EXPECT_EQ(State(Flag::interact), Held);

    // With the queue empty no pad is left: the held action falls back to Up and no layout remains.
    source.Disconnect(1);
    Frame();
    EXPECT_EQ(State(Flag::interact), Up);
    EXPECT_FALSE(pad->HasLayout());
}

} // namespace
