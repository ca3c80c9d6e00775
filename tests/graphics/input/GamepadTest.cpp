/*
 * Checks a joystick wrapper that attaches to one device, queues the others and compares the last
 * two readings of its axes and buttons. A fake source supplies the devices and the connection
 * events. Values reach the queries through Update, so a test sets a value, calls Update and then
 * asks; a transition needs two updates. The queue and the pointer to the instance that receives
 * events are static, so they are shared by all Gamepad objects.
 */
#include "graphics/input/Gamepad.h"

#include "tests/support/FakeInputSource.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class GamepadTest : public ::testing::Test {
protected:
    FakeInputSource source;

    // A joystick at rest with the given numbers of axes and buttons. Passing 0 for either gives
    // the kind of device that Gamepad refuses.
    static FakeInputSource::Joystick Pad(int axes, int buttons) {
        return {std::vector<float>(axes, 0.0f), std::vector<unsigned char>(buttons, 0)};
    }
};

TEST_F(GamepadTest, WithoutJoystickEveryQueryIsNeutral) {
    // The neutral answer of axisChanged is -2, which lies outside the -1 to 1 of an axis and so
    // cannot be mistaken for a reading. buttonChanged gives 0 here, but -1 for a bad index on an
    // attached joystick. The instance registers itself even with no joystick.
    Gamepad pad(0.1f, 0.66f);
    EXPECT_FALSE(pad);
    EXPECT_EQ(pad.JoyID(), -1);
    EXPECT_FALSE(pad.Update());
    EXPECT_EQ(pad.axis(0), 0.0f);
    EXPECT_EQ(pad.axisChanged(0), -2.0f);
    EXPECT_FALSE(pad.axisTrig(0, false));
    EXPECT_FALSE(pad.axisRel(0, true));
    EXPECT_FALSE(pad.button(0));
    EXPECT_FALSE(pad.buttonTrig(0));
    EXPECT_EQ(pad.buttonChanged(0), 0);
    EXPECT_EQ(Gamepad::single, &pad);
}

TEST_F(GamepadTest, ConstructionAttachesTheFirstPresentJoystickAndQueuesTheOthers) {
    // Joystick 5 is added first, yet 3 is attached: the lower number wins, not the order of
    // insertion.
    source.joysticks[5] = Pad(2, 4);
    source.joysticks[3] = Pad(6, 12);
    Gamepad pad(0.1f, 0.66f);
    EXPECT_EQ(pad.JoyID(), 3);
    EXPECT_EQ(pad.axisCount(), 6);
    EXPECT_EQ(pad.buttonCount(), 12);
    EXPECT_EQ(Gamepad::availablePorts, std::vector<int>{5});
}

TEST_F(GamepadTest, ConnectionEventsQueueJoysticksAndHandOverOnDisconnect) {
    struct Step {
        bool connect;
        int joystick;
        int attached;
        std::vector<int> queued;
    };
    // Joystick 1 attaches at once, 2 and 3 wait. Connecting 3 a second time must not queue it
    // twice, and disconnecting the waiting 2 just removes it. When 1 leaves, 3 takes over; when 3
    // leaves, nothing is attached until 4 arrives. Disconnecting the unknown 7 changes nothing.
    const std::vector<Step> steps{
        {true, 1, 1, {}},  {true, 2, 1, {2}},  {true, 3, 1, {2, 3}}, {true, 3, 1, {2, 3}}, {false, 2, 1, {3}},
        {false, 1, 3, {}}, {false, 3, -1, {}}, {true, 4, 4, {}},     {false, 7, 4, {}},
    };
    Gamepad pad(0.1f, 0.66f);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.connect) {
            source.Connect(step.joystick);
        } else {
            source.Disconnect(step.joystick);
        }
        EXPECT_EQ(pad.JoyID(), step.attached) << "step " << i;
        // The queue is static, so entries left by an earlier Gamepad would show up here.
        EXPECT_EQ(Gamepad::availablePorts, step.queued) << "step " << i;
    }
}

TEST_F(GamepadTest, TakingOverZeroesTheValuesUntilTheNextUpdate) {
    source.joysticks[0] = Pad(2, 2);
    source.Connect(1, Pad(4, 3));
    Gamepad pad(0.1f, 0.66f);
    source.SetAxis(0, 0, 0.9f);
    source.SetButton(0, 1, true);
    ASSERT_TRUE(pad.Update());
    ASSERT_TRUE(pad.button(1));

    // Joystick 1 is already deflected before it takes over. The handover adopts its 4 axes and 3
    // buttons at once but reads no values, so the pressed button of joystick 0 must not show
    // through either.
    source.SetAxis(1, 0, 0.8f);
    source.Disconnect(0);
    EXPECT_EQ(pad.JoyID(), 1);
    EXPECT_EQ(pad.axisCount(), 4);
    EXPECT_EQ(pad.buttonCount(), 3);
    EXPECT_EQ(pad.axis(0), 0.0f);
    EXPECT_FALSE(pad.button(1));

    ASSERT_TRUE(pad.Update());
    EXPECT_FLOAT_EQ(pad.axis(0), 0.8f);
    // The handover left zeros as the previous values, so the first reading of 0.8 counts as
    // crossing the threshold from 0.
    EXPECT_TRUE(pad.axisTrig(0, false));
}

TEST_F(GamepadTest, AxisReportsOnlyValuesBeyondTheDeadZone) {
    struct Case {
        float value;
        float expected;
    };
    // The edge belongs to the dead zone: 0.1 and -0.1 give 0. Beyond it the value passes unscaled,
    // so 0.11 stays 0.11 and does not become 0.01.
    const Case cases[] = {{0.0f, 0.0f},   {0.05f, 0.0f},    {0.1f, 0.0f}, {-0.1f, 0.0f},
                          {0.11f, 0.11f}, {-0.11f, -0.11f}, {0.5f, 0.5f}, {-1.0f, -1.0f}};
    source.joysticks[0] = Pad(1, 1);
    Gamepad pad(0.1f, 0.66f);
    for (const Case& c : cases) {
        source.SetAxis(0, 0, c.value);
        pad.Update();
        EXPECT_EQ(pad.axis(0), c.expected) << "value " << c.value;
    }
}

TEST_F(GamepadTest, AxisCrossingsAtAndAroundTheThreshold) {
    struct Case {
        float before;
        float now;
        bool negative;
        bool trig;
        bool rel;
    };
    // Reaching the threshold counts as a trigger, so 0.65 to 0.66 triggers and 0.66 to 0.65
    // releases, while staying at 0.66 does neither. With the negative flag the same rule applies
    // at -0.66, and a deflection to the opposite side is ignored, as the last two rows show.
    const Case cases[] = {
        {0.0f, 0.66f, false, true, false},   {0.65f, 0.66f, false, true, false},
        {0.66f, 0.66f, false, false, false}, {0.0f, 0.65f, false, false, false},
        {0.66f, 0.65f, false, false, true},  {0.9f, 0.0f, false, false, true},
        {0.0f, -0.66f, true, true, false},   {-0.66f, -0.9f, true, false, false},
        {-0.66f, -0.65f, true, false, true}, {0.0f, -0.9f, false, false, false},
        {0.0f, 0.9f, true, false, false},
    };
    source.joysticks[0] = Pad(1, 1);
    Gamepad pad(0.1f, 0.66f);
    for (const Case& c : cases) {
        source.SetAxis(0, 0, c.before);
        // Two updates per case: the first makes the starting value the previous reading, the
        // second brings in the new one. What the earlier case left behind is pushed out.
        pad.Update();
        source.SetAxis(0, 0, c.now);
        pad.Update();
        EXPECT_EQ(pad.axisTrig(0, c.negative), c.trig)
            << c.before << " -> " << c.now << " neg " << c.negative;
        EXPECT_EQ(pad.axisRel(0, c.negative), c.rel) << c.before << " -> " << c.now << " neg " << c.negative;
    }
}

TEST_F(GamepadTest, AxisChangedReportsNewValuesOnly) {
    source.joysticks[0] = Pad(1, 1);
    Gamepad pad(0.1f, 0.66f);
    source.SetAxis(0, 0, 0.3f);
    pad.Update();
    EXPECT_FLOAT_EQ(pad.axisChanged(0), 0.3f);
    // An update without a new value replaces the previous reading by the same 0.3, so there is no
    // change left to report.
    pad.Update();
    EXPECT_EQ(pad.axisChanged(0), -2.0f);
}

TEST_F(GamepadTest, ButtonTransitions) {
    struct Case {
        bool before;
        bool now;
        bool trig;
        bool rel;
        int changed;
    };
    // The last column has three answers: 1 for just pressed, 0 for just released and -1 for no
    // change, whether the button is held or idle.
    const Case cases[] = {
        {false, true, true, false, 1},
        {true, true, false, false, -1},
        {true, false, false, true, 0},
        {false, false, false, false, -1},
    };
    source.joysticks[0] = Pad(1, 1);
    Gamepad pad(0.1f, 0.66f);
    for (const Case& c : cases) {
        source.SetButton(0, 0, c.before);
        pad.Update();
        source.SetButton(0, 0, c.now);
        pad.Update();
        EXPECT_EQ(pad.button(0), c.now);
        EXPECT_EQ(pad.buttonTrig(0), c.trig) << c.before << " -> " << c.now;
        EXPECT_EQ(pad.buttonRel(0), c.rel) << c.before << " -> " << c.now;
        EXPECT_EQ(pad.buttonChanged(0), c.changed) << c.before << " -> " << c.now;
    }
}

TEST_F(GamepadTest, IndicesBeyondTheLayoutAnswerNeutrally) {
    // The one axis is deflected and the one button is down, so index 0 would give real answers and
    // a wrongly clamped index would be noticed.
    source.joysticks[0] = {{0.9f}, {GLFW_PRESS}};
    Gamepad pad(0.1f, 0.66f);
    pad.Update();
    // One below the range, one past its end and one far outside.
    for (int i : {-1, 1, 40}) {
        EXPECT_EQ(pad.axis(i), 0.0f);
        EXPECT_EQ(pad.axisChanged(i), -2.0f);
        EXPECT_FALSE(pad.axisTrig(i, false));
        EXPECT_FALSE(pad.button(i));
        EXPECT_FALSE(pad.buttonTrig(i));
        EXPECT_EQ(pad.buttonChanged(i), -1);
    }
}

TEST_F(GamepadTest, AJoystickThatCannotBeReadIsIgnoredWithAMessage) {
    struct Case {
        FakeInputSource::Joystick joystick;
        const char* message;
    };
    const Case cases[] = {
        {Pad(0, 4), "GLFW failed to access joystick axes"},
        {Pad(2, 0), "GLFW failed to access joystick buttons"},
    };
    for (const Case& c : cases) {
        // The previous case left joysticks in the source; without clearing, the new pad would find
        // them too.
        source.joysticks.clear();
        source.joysticks[0] = c.joystick;
        source.joysticks[1] = Pad(2, 2);
        ::testing::internal::CaptureStderr();
        // Joystick 0 is tried and refused while the pad is being constructed, so stderr has to be
        // captured before this line.
        Gamepad pad(0.1f, 0.66f);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(pad.JoyID(), 1) << "the next joystick takes over";

        ::testing::internal::CaptureStderr();
        // The refusal must also work for a device that arrives by event: once the good joystick
        // has gone, the bad one is reported and the pad stays empty.
        source.Disconnect(1);
        source.Connect(2, c.joystick);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        EXPECT_FALSE(pad);
        EXPECT_FALSE(pad.Update());
    }
}

TEST_F(GamepadTest, LayoutChangesBetweenUpdatesKeepTheValuesThatRemain) {
    source.joysticks[0] = Pad(1, 1);
    Gamepad pad(0.1f, 0.66f);
    source.SetAxis(0, 0, 0.5f);
    pad.Update();
    // The device grows from 1 axis and 1 button to 2 and 3 without a connection event, so Update
    // itself has to notice the new sizes.
    source.joysticks[0] = {{0.5f, 0.9f}, {0, GLFW_PRESS, GLFW_PRESS}};
    ASSERT_TRUE(pad.Update());
    EXPECT_EQ(pad.axisCount(), 2);
    EXPECT_EQ(pad.buttonCount(), 3);
    // Axis 0 keeps its previous 0.5 and reports no change. The added axis and buttons start from
    // zero, so 0.9 and the pressed button 2 count as new.
    EXPECT_EQ(pad.axisChanged(0), -2.0f);
    EXPECT_TRUE(pad.axisTrig(1, false));
    EXPECT_TRUE(pad.buttonTrig(2));
}

TEST_F(GamepadTest, TheLastConstructedGamepadReceivesEventsUntilItIsDestroyed) {
    Gamepad first(0.1f, 0.66f);
    // The newer instance replaces the first one as receiver. Destroying it clears the pointer and
    // does not hand events back to the first, which therefore stays without a joystick.
    auto second = std::make_unique<Gamepad>(0.1f, 0.66f);
    source.Connect(0);
    EXPECT_EQ(second->JoyID(), 0);
    EXPECT_EQ(first.JoyID(), -1);
    second.reset();
    EXPECT_EQ(Gamepad::single, nullptr);
    source.Connect(1); // must not reach the destroyed instance
    EXPECT_EQ(first.JoyID(), -1);
}

} // namespace
