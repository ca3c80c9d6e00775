#pragma once

#include <gtest/gtest.h>

struct GLFWwindow;

// A hidden window with a current OpenGL 3.3 core context, shared by every test of one fixture.
// Tests that draw derive from it; without a display they fail with a message.
class GLTestContext : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static GLFWwindow* window;
};
