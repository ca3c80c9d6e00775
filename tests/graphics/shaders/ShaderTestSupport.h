#pragma once

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderManager.h"
#include "tests/support/GLTestContext.h"

#include <GL/glew.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// Every test gets a fresh manager registered as the programs' source.
class ShaderFixture : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        Shader::setManager(nullptr);
        manager = std::make_unique<ShaderManager>();
    }
    void TearDown() override {
        manager.reset();
        Shader::setManager(nullptr);
        glUseProgram(0);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Binds the target, sets the viewport to it and clears it to the given colour.
    static void BeginPass(Framebuffer& target, float r = 0, float g = 0, float b = 0, float a = 0) {
        target.Bind();
        glViewport(0, 0, target.GetWidth(), target.GetHeight());
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::unique_ptr<ShaderManager> manager;
};

// Pixels compare within two steps of 255, the rounding of an 8-bit target.
inline ::testing::AssertionResult PixelNear(const std::array<std::uint8_t, 4>& actual,
                                            const std::array<int, 4>& expected) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(static_cast<int>(actual[i]) - expected[i]) > 2) {
            return ::testing::AssertionFailure()
                   << "pixel (" << +actual[0] << ", " << +actual[1] << ", " << +actual[2] << ", "
                   << +actual[3] << ") expected (" << expected[0] << ", " << expected[1] << ", "
                   << expected[2] << ", " << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
