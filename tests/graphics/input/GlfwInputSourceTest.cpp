/*
 * Runs the input code against a live GLFW window instead of scripted device states. Installing a
 * null source makes InputSource::Active() give the one that reads the current context's window, so
 * the fixture's context has to be current when it is queried. InputHandlerInit comes before the
 * first InputHandler call, and the key test then polls events and samples them in turn.
 */
#include "graphics/input/InputHandler.h"
#include "graphics/input/InputSource.h"
#include "tests/support/GLTestContext.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using GlfwInputSourceTest = GLTestContext;

// The real source reads the window whose context is current.
TEST_F(GlfwInputSourceTest, ReadsTheCurrentWindow) {
    InputSource::Install(nullptr);
    InputSource& source = InputSource::Active();
    ASSERT_TRUE(source.HasWindow());
    int width = 0;
    int height = 0;
    source.GetDrawableSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_FALSE(source.IsKeyDown(GLFW_KEY_F11));

    InputHandlerInit();
    // Sticky keys make GLFW report a key as pressed at the next query even if it was released
    // before that, so a tap shorter than a frame is not lost.
    EXPECT_EQ(glfwGetInputMode(window, GLFW_STICKY_KEYS), GLFW_TRUE);
    std::vector<PressState> states(FlagCount, Up);
    double x = 0.0;
    double y = 0.0;
    // Cleared so that the sizes checked below must come from InputHandler and not from
    // GetDrawableSize.
    width = height = 0;
    InputHandler(states, width, height, x, y);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    for (int f = 0; f < FlagCount; ++f) {
        EXPECT_EQ(states[f], Up) << "flag " << f;
    }
}

TEST_F(GlfwInputSourceTest, WithoutACurrentContextThereIsNoWindow) {
    glfwMakeContextCurrent(nullptr);
    EXPECT_FALSE(InputSource::Active().HasWindow());
    glfwMakeContextCurrent(window);
}

// A real key tap from the window system: press and release usually arrive within one frame's events.
TEST_F(GlfwInputSourceTest, AKeyTapFromTheWindowSystemIsSeenPressedOnce) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    InputSource::Install(nullptr);
    glfwShowWindow(window);
    InputHandlerInit();
    std::vector<PressState> states(FlagCount, Up);
    int width = 0;
    int height = 0;
    double x = 0.0;
    double y = 0.0;
    auto frame = [&] {
        glfwPollEvents();
        InputHandler(states, width, height, x, y);
        return states[static_cast<int>(Flag::toggleFullscreen)];
    };
    frame();
    const std::string command = "xdotool key --window " +
                                std::to_string(static_cast<unsigned long>(glfwGetX11Window(window))) + " F11";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<PressState> seen;
    // Recording starts at the first state other than Up and stops at the next Up, so a quick tap
    // gives {Pressed, Up} and a slower one {Pressed, Held, Up}. With waits of at most 10 ms, 200
    // rounds bound the loop to about two seconds.
    for (int i = 0; i < 200 && (seen.empty() || seen.back() != Up); ++i) {
        const PressState state = frame();
        if (state != Up || !seen.empty()) {
            seen.push_back(state);
        }
        glfwWaitEventsTimeout(0.01);
    }
    ASSERT_FALSE(seen.empty()) << "the key tap never arrived";
    EXPECT_EQ(seen.front(), Pressed);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Pressed), 1);
    EXPECT_EQ(seen.back(), Up);
    glfwHideWindow(window);
}

} // namespace
