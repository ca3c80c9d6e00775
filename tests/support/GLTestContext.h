#pragma once

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

struct GLFWwindow;

// A hidden window with a current OpenGL 3.3 core context, shared by every test of one fixture.
// Tests that draw derive from it; without a display they fail with a message.
class GLTestContext : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The RGBA bytes of one pixel of the frame buffer bound for reading; (0, 0) is the bottom-left.
    static std::array<std::uint8_t, 4> ReadPixel(int x, int y);

    static GLFWwindow* window;
};
