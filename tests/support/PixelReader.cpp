#include "tests/support/PixelReader.h"

#include "graphics/coordinates/Framebuffer.h"

#include <GL/glew.h>
#include <cmath>

namespace rendertest {
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

Rgba ReadPixel(Framebuffer* buffer, int x, int y) {
    if (buffer != nullptr) {
        buffer->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    glFinish();
    unsigned char p[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Near(const Rgba& actual, const Rgba& expected, float tolerance) {
    const bool alphaOk = expected.a < 0.0f || std::fabs(actual.a - expected.a) <= tolerance;
    return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
           std::fabs(actual.b - expected.b) <= tolerance && alphaOk;
}
testing::AssertionResult PixelNear(const Rgba& actual, const Rgba& expected, float tolerance) {
    if (Near(actual, expected, tolerance)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}
} // namespace rendertest
